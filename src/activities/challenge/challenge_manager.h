// The challenge of one study module in the cell scene: typed answers checked against answer
// keys, wrong ones marked and redone, the answers revealed after three checks. Solved or
// revealed, the attempt goes to the course server and the module's challenge progress
// becomes 1 (solved) or 0 (revealed).
#pragma once

#include "course/activity_panels.h"
#include "platform/core/object.h"
#include "platform/core/task.h"

#include <glm/glm.hpp>

#include <array>
#include <string>
#include <vector>

namespace mv {
class Button;
class InputField;
class Label;
}  // namespace mv

namespace moravel::activities {

// The captions a challenge shows, in one language.
struct ChallengeCaptions {
    std::array<std::string, 3> button;  // check, redo, show answers
    std::string allCorrect, someWrong;
};

class ChallengeManager : public ChallengePanel {
public:
    mv::Ref<ActivityHost> managerCell;  // the cell scene
    int moduleId = 0;
    std::vector<mv::Ref<mv::GameObject>> commentObjs;
    mv::Ref<mv::Label> feedbackTxt;
    mv::Ref<mv::Button> checkButton;
    mv::Ref<mv::Label> checkButtonTxt;
    std::vector<mv::Ref<mv::InputField>> answerInputs;
    std::vector<std::string> correctAnswers;    // one key per input
    std::array<ChallengeCaptions, 3> captions;  // by language code
    int nTries = 0;
    int checkButtonState = 0;  // 0 check, 1 redo, 2 show answers
    std::string resposta;
    std::string acertou = "0";
    float tempo = 0.0f;
    float startedTime = 0.0f;
    std::string infoQuestions;

    static constexpr glm::vec4 kCorrect{0.0f, 0.5f, 0.0f, 1.0f};
    static constexpr glm::vec4 kWrong{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr glm::vec4 kNeutral{0.0f, 0.0f, 0.0f, 1.0f};
    static constexpr int kQuestionIdBase = 646;  // a challenge's question id is its module + this
    static constexpr int kRevealAfter = 3;       // checks before the answers may be shown

    void StartChallenge() override;
    void CheckAnswers();
    bool IsCorrectAnswer(int index) const;
    std::string GetCorrectAnswer(int index) const;
    mv::Task SendTry();

private:
    void Check();
    void Redo();
    void Reveal();
    void SetCaption(int state);
    void ShowComments(bool shown);
    void SetInput(mv::InputField& field, glm::vec4 colour, bool interactable);
    const ChallengeCaptions* Captions() const;
};

}  // namespace moravel::activities
