/*
 * Runs a mission that alternates quizzes, tap targets and message panels, and finishes with a drag
 * minigame and a board. EnterStep prepares the scene when the shared NextStep advances, while
 * StartCurrentStep starts the activity behind a message panel in steps 2 to 4. Step 4 has two
 * stages, told apart by aux, which is kept between calls.
 */
#include "missions/mission3_manager.h"

#include "missions/board_game.h"
#include "platform/physics/collider.h"
#include "platform/ui/label.h"

namespace moravel {

namespace {

void CollidersOn(const std::vector<mv::Ref<mv::Collider>>& colliders, bool on) {
    for (auto& c : colliders)
        if (auto* collider = c.get()) collider->enabled = on;
}

}  // namespace

std::string Mission3Manager::BeginHeading(int) const {
    // The mission's first question is asked in the one authored wording, whatever the language.
    return "1. Sobre o que ocorre nesse momento do ciclo, assinale a alternativa <color=\"#FF4400\">CORRETA:</color>";
}

void Mission3Manager::StartMission() {
    CycleMissionManager::StartMission();
    // The same pose is used again in StartCurrentStep for step 2, when the camera returns from the
    // close view of step 1; change both together.
    MoveCamera({38.0f, 110.0f, 155.0f}, 4.0f);
}

void Mission3Manager::EnterStep(int step) {
    // Each step entered before the last one adds a life, as a reward for solving the step before
    // it.
    if (step != 6) LoseLife(false);
    switch (step) {
        case 1:
            ShowHintButton(false);
            Show(panelCurrentMission, false);
            CollidersOn(collidersStep0, false);
            Show(wrongClickCollider, false);
            // This stays last in the case: without a camera MoveCamera calls ShowQuiz1 at once,
            // and that shows panelCurrentMission again, which a later hide would undo.
            MoveCamera({72.01f, 6.03f, 64.68f}, 4.0f, [this] { ShowQuiz1(); });
            break;
        case 2:
            Show(quiz1, false);
            ShowPanel(2, true);
            Show(panelCurrentMission, false);
            ShowHintButton(false);
            break;
        case 3:
            ShowPanel(2, false);
            Show(panelCurrentMission, true);
            ShowQuiz2();
            CollidersOn(collidersStep3, false);
            Show(wrongClickCollider, false);
            break;
        case 4:
            Show(quiz2, false);
            ShowPanel(3, true);
            Show(panelCurrentMission, false);
            ShowHintButton(false);
            break;
        case 5:
            Show(minigameDrop1, false);
            ShowPanel(3, false);
            ShowPanel(4, false);
            Show(panelCurrentMission, false);
            ShowHintButton(false);
            Show(area2D, true);
            if (auto* board = minigameTabuleiro.get()) board->gameObject().SetActive(true);
            break;
        case 6:
            if (auto* board = minigameTabuleiro.get()) board->gameObject().SetActive(false);
            Show(area2D, false);
            break;
        default: break;
    }
}

void Mission3Manager::StartCurrentStep() {
    switch (currentStep) {
        case 2:
            WriteStepEntry("video");
            Show(panelCurrentMission, true);
            MoveCamera({38.0f, 110.0f, 155.0f}, 4.0f);
            CollidersOn(collidersStep3, true);
            Show(wrongClickCollider, true);
            break;
        case 3:
            WriteStepEntry("video");
            ShowHintButton(true);
            break;
        case 4:
            // The first call in step 4 finds aux at 0 and opens panel 4; the increment below makes
            // it 1, so the next call starts the minigame. Further calls show the minigame again,
            // because aux does not go back to 0 here.
            if (aux == 0) {
                ShowPanel(4, true);
            } else {
                Show(area2D, true);
                Show(minigameDrop1, true);
                Show(panelCurrentMission, true);
            }
            ++aux;
            break;
        default: break;
    }
}

void Mission3Manager::ShowQuiz1() {
    Show(panelCurrentMission, true);
    Show(quiz1, true);
}

void Mission3Manager::ShowMessage3() { ShowPanel(3, true); }

// currentStep is already the new step when UpdateTip calls this, so each button belongs to the
// step being entered.
void Mission3Manager::AdjustTip() {
    Show(btnOpenREL, currentStep == 1);
    Show(btnOpenMemb, currentStep == 2);
}

void Mission3Manager::AfterMessageClosed(int id) {
    if (id == 7) ShowMinigameTabuleiro();
}

}  // namespace moravel
