// The fixing game of one study module in the cell scene: true/false statements from the
// module's bank, one answer each, then the attempt goes to the course server, whose grade
// is shown and, when better, kept as the module's fixing-game progress.
#pragma once

#include "activities/banks/question_records.h"
#include "course/activity_panels.h"
#include "platform/core/object.h"
#include "platform/core/task.h"

#include <array>
#include <string>
#include <vector>

namespace mv {
class Bar;
class Button;
class Label;
}  // namespace mv

namespace moravel::activities {

class FixingGameManager : public FixingGamesPanel {
public:
    mv::Ref<ActivityHost> managerCell;  // the cell scene
    int moduleId = 0;
    mv::Ref<mv::Bar> progressBar;
    mv::Ref<mv::GameObject> PanelObj;
    mv::Ref<mv::Label> perguntaTxt;
    std::string bancoPerguntas;  // the bank's text
    std::string bankName;        // for messages about the bank
    std::vector<QuestionGame> perguntas = std::vector<QuestionGame>(kRecords);
    int nQuestions = 0;
    int currentQuestion = 0;
    std::array<mv::Ref<mv::Button>, 2> truefalseBtn;  // true, false
    std::string audioClick;                           // optional
    mv::Ref<mv::GameObject> resultPanel;
    mv::Ref<mv::Label> resultTxt;
    std::string infoQuestions;
    float startedQuestionTime = 0.0f;
    bool bancoPerguntasCarregado = false;

    static constexpr int kRecords = 40;
    // Off-screen offsets of the sliding panels, in canvas units from their rest place.
    static constexpr float kOffscreen = 1400.0f;
    static constexpr float kSlideSeconds = 0.3f;

    void StartFixingGame() override;
    void ShowQuestion(int id);
    void SelectTrueFalse(bool b);
    void Next();
    void ShowNext();
    mv::Task RequestGrade();
    void UpdateProgressBarSize(float f);
    void OpenContent();

private:
    void SetButtons(bool interactable);
    void AnimateBar(float to);
    int Language() const;
};

}  // namespace moravel::activities
