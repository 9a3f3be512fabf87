/*
 * Moves a cycle mission between its panels and steps. The begin button opens the first quiz, a
 * right quiz answer advances through NextStep and a wrong one costs a life, and the board game
 * takes one NextStep on entry and another when it finishes.
 */
#include "missions/cycle_mission_manager.h"

#include "missions/board_game.h"

#include "platform/ui/label.h"

namespace moravel {

float CycleMissionManager::progressFactor() const { return missionId() == 2 ? 0.1f : 0.16666667f; }

void CycleMissionManager::StartMission() {
    UpdateTip();
    if (auto* label = stepLabel.get(); label && !stepTxts.empty()) label->text = stepTxts[0];
    ShowHintButton(false);
}

void CycleMissionManager::ClickBtnBegin() {
    Show(btnBegin, false);
    Show(quiz1, true);
    if (auto* label = stepLabel.get()) label->text = BeginHeading(language());
}

void CycleMissionManager::QuizAnswer(int id, bool correct) {
    if (correct) {
        NextStep();
        return;
    }
    // Reached by wrong answers alone; ids 1 and 2 also offer the hint, the others just cost the
    // life.
    if (id == 1 || id == 2) ShowHintButton(true);
    LoseLife(true);
}

void CycleMissionManager::ShowQuiz2() {
    Show(panelCurrentMission, true);
    Show(quiz2, true);
}

void CycleMissionManager::ShowMinigameTabuleiro() {
    NextStep();
    if (auto* board = minigameTabuleiro.get()) board->gameObject().SetActive(true);
    Show(area2D, true);
}

void CycleMissionManager::FinishTabuleiroGame() { NextStep(); }

void CycleMissionManager::OpenContent(bool b) { Show(panelContent, b); }

}  // namespace moravel
