// The organelle quiz: a learning-style questionnaire. Each question deals four statements
// on draggable cards; the learner ranks them into four slots, best fit first. The ranks add
// points to four categories, whose two differences place the learner in one of four styles,
// each paired with an organelle; the answers go to the course server.
#pragma once

#include "activities/banks/question_records.h"
#include "platform/core/object.h"
#include "platform/core/task.h"

#include <glm/glm.hpp>

#include <array>
#include <string>
#include <vector>

namespace mv {
class MeshRenderer;
class TextMesh;
}  // namespace mv

namespace moravel::activities {

class DragDrop;

class Quiz : public mv::Component {
public:
    // Authored references.
    mv::Ref<mv::TextMesh> perguntaTxt;
    std::array<mv::Ref<DragDrop>, 4> options;
    std::array<mv::Ref<mv::GameObject>, 4> slotPlaces;          // slot 0 best fit … slot 3 least
    std::vector<Question> perguntas, perguntasEN, perguntasES;  // same length and order
    mv::Ref<mv::GameObject> btnNext;
    mv::Ref<mv::GameObject> resultPanel;
    std::array<mv::Ref<mv::TextMesh>, 3> resultTxts;
    mv::Ref<mv::MeshRenderer> resultImg;
    std::array<std::string, 4> resultTextures;
    std::array<std::string, 4> resultStringsEN1, resultStringsEN2, resultStringsEN3;
    std::array<std::string, 4> resultStringsPT1, resultStringsPT2, resultStringsPT3;
    std::array<std::string, 4> resultStringsES1, resultStringsES2, resultStringsES3;

    // State.
    int currentQuestion = 0;
    std::array<mv::Ref<DragDrop>, 4> slots;
    std::array<glm::vec3, 4> optionsInitialPos{};
    std::array<int, 4> sums{};
    int classif = 0;
    std::string answers;

    // Texts logged and sent as "result", by style number.
    static const std::array<std::string, 4> kResults;

    void Start() override;
    void ShowQuestion(int id);
    void Next();
    mv::Task SendQuiz();

    // Called by the cards.
    void PickUp(DragDrop& card);
    void Drop(DragDrop& card);
    // From the keyboard: a card not yet ranked goes into the first free slot, so the cards
    // are ranked in the order they are chosen; a ranked card goes back to its place.
    void PlaceOrTakeBack(DragDrop& card);

    // The style of the two differences: x = sums[3] − sums[1], y = sums[2] − sums[0].
    static int Classify(int x, int y);

private:
    void PutInSlot(DragDrop& card, int slot);
    int Language() const;  // "language" preference, Portuguese when absent
    const std::vector<Question>* Questions() const;
    int x_ = 0, y_ = 0;
};

}  // namespace moravel::activities
