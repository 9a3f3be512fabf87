// What the two cell-cycle missions add to the shared mission controller: the begin button
// and its first heading, the quizzes' wrong answers, the message panels left through
// StartCurrentStep, and the board game at the end.
#pragma once

#include "missions/mission_manager.h"

namespace moravel {

class CycleMissionManager : public MissionManager {
public:
    mv::Ref<mv::GameObject> panelContent;
    mv::Ref<mv::GameObject> btnBegin;
    mv::Ref<mv::GameObject> quiz1, quiz2;
    mv::Ref<mv::GameObject> wrongClickCollider;
    int currentDicaLegendas = 0;

    void ClickBtnBegin();
    void QuizAnswer(int id, bool correct);
    // Leaves a message panel: writes the "video" entry where the step has one and opens
    // the step's activity, without advancing.
    virtual void StartCurrentStep() = 0;
    void ShowQuiz2();
    void ShowMinigameTabuleiro();
    void FinishTabuleiroGame();
    // Opens the course content panel of the related module (the content buttons).
    void OpenContent(bool b);

    float progressFactor() const override;
    std::string endText() const override { return "Fim da missão " + std::to_string(missionId()); }

protected:
    void StartMission() override;
    // The heading that the begin button puts in the step label.
    virtual std::string BeginHeading(int language) const = 0;
};

}  // namespace moravel
