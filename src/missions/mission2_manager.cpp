/*
 * Moves a mission through its steps by switching scene objects on and off and flying the camera.
 * The shared NextStep raises currentStep and calls EnterStep, which clears what the previous step
 * left and sets up the new one. Steps 3, 5 and 7 open on a message panel, and StartCurrentStep
 * then begins their activity. What one case shows is often hidden by a later case, so moving a
 * step means changing both places. Hints follow the same counter through AdjustTip and HintOpened.
 */
#include "missions/mission2_manager.h"

#include "missions/board_game.h"
#include "platform/physics/collider.h"
#include "platform/ui/label.h"
#include "shell/language.h"

namespace moravel {

namespace {

// A reference with no collider behind it is skipped, so the step still goes on when one is missing
// from the scene.
void ColliderOn(const mv::Ref<mv::Collider>& c, bool on) {
    if (auto* collider = c.get()) collider->enabled = on;
}

}  // namespace

// The double modulo keeps negative indexes in range: -1 % 5 is -1, plus 5 is 4, so index -1 gives
// the last tip and 5 gives the first. A language outside 0 to 2 falls back to column 0, English.
// The table is static, so the returned reference stays valid after the call.
const std::string& Mission2Manager::LegendTip(int index, int language) {
    static const std::string tips[5][3] = {
        {"3 and 8 proteins with the same name, responsible for DNA synthesis.",
         "3 e 8 proteínas com o mesmo nome, responsáveis pela síntese do DNA.",
         "3 e 8 proteínas con el mismo nombre, responsables por la síntesis de ADN."},
        {"4 is responsible for uniting or connecting Okazaki fragments in the discontinuous chain.",
         "4 é responsável por unir ou ligar fragmentos de Okazaki na cadeia descontínua.",
         "4 es responsable por unir o conectar los fragmentos de Okazaki en la cadena discontinua."},
        {"6 enzyme responsible for synthesizing various primers along the chain.",
         "6 enzima responsável por sintetizar vários primers ao longo da cadeia.",
         "6 enzima responsable de sintetizar diversos fragmentos de ARN a lo largo de la cadena."},
        {"9 binds to DNA strand  at the replication origin and slides over the molecule, opening the blades, breaking "
         "the hydrogen bonds between the two strands.",
         "9 liga-se à cadeia de DNA na origem de replicação e desliza sobre a molécula, abrindo as hélices, quebrando "
         "as "
         "ligações de hidrogênio entre as duas fitas.",
         "9 se une a la cadena de ADN al comienzo de la replicación y se desliza a lo largo de la molécula, abriendo "
         "las "
         "hélices y rompiendo los enlaces de hidrógeno existentes entre ellas.\n"},
        {"11 work in the two old chains and have the function of avoid the tangling or joining of the tapes during "
         "synthesis.",
         "11 atuam nas duas cadeias antigas e têm como função evitar o enrolamento ou junção das fitas durante a "
         "síntese. ",
         "11 trabajan en las dos cadenas antiguas y tienen la función de evitar que se enreden o que se reunan las "
         "cintas "
         "durante la síntesis."}};
    return tips[((index % 5) + 5) % 5][language < 0 || language > 2 ? 0 : language];
}

// stepLabel is tested before its text is read, so a mission without the label passes on an empty
// string instead of dereferencing null.
std::string Mission2Manager::BeginHeading(int language) const {
    return ByLanguage(
        language,
        "1. About what happens at this moment of the cycle (G1), check the <color=\"#FF4400\">CORRECT</color> "
        "alternative:",
        "1. Sobre o que ocorre nesse momento do ciclo (G1), assinale a alternativa <color=\"#FF4400\">CORRETA:</color>",
        "1. Considerando los eventos que ocurren en la fase G1, señale la opción que considere "
        "<color=\"#FF4400\">CORRECTA:</color>: ",
        stepLabel ? stepLabel->text : std::string());
}

void Mission2Manager::EnterStep(int step) {
    // Entering a step means the one before it was solved, and LoseLife(false) adds a life for
    // that. From the default 3 lives, a run without wrong taps has 4 at step 1 and 12 at step 9;
    // step 10 ends the mission and adds none.
    if (step != 10) LoseLife(false);
    switch (step) {
        case 1:
            Show(btnBegin, false);
            Show(quiz1, false);
            Show(wrongClickCollider, true);
            break;
        case 2:
            Show(wrongClickCollider, false);
            // The minigame appears from the callback, once the camera has arrived, so it does not
            // cover the flight.
            MoveCamera({35.0f, 27.0f, 30.0f}, 4.0f, [this] { ShowGameLegendas(); });
            break;
        case 3:
            Show(area2D, false);
            Show(minigameLegendas, false);
            ShowPanel(3, true);
            Show(panelCurrentMission, false);
            ShowHintButton(false);
            break;
        case 4:
            Show(quiz2, false);
            TurnCamera({20.1777f, -159.8631f, 0.0f}, 4.0f);
            MoveCamera({53.38f, 79.36f, 27.06f}, 4.0f);
            for (auto& c : collidersStep4) ColliderOn(c, true);
            Show(wrongClickCollider, true);
            ShowPanel(3, false);
            Show(panelCurrentMission, true);
            break;
        case 5:
            ShowPanel(5, true);
            Show(panelCurrentMission, false);
            for (auto& c : collidersStep4) ColliderOn(c, false);
            Show(wrongClickCollider, false);
            // When UpdateTip has run before EnterStep, it may have shown the hint button for this
            // step; hiding it here then has the last word while the message panel is open.
            ShowHintButton(false);
            break;
        case 6:
            ShowPanel(5, false);
            Show(panelCurrentMission, true);
            Show(area2D, true);
            Show(minigameCartas1, false);
            Show(minigameCartas2, true);
            ShowHintButton(false);
            break;
        case 7:
            Show(area2D, false);
            Show(minigameCartas2, false);
            ShowPanel(7, true);
            Show(panelCurrentMission, false);
            ShowHintButton(false);
            break;
        case 8:
            Show(area2D, false);
            Show(minigameDrop4, false);
            Show(quiz3, true);
            break;
        case 9:
            Show(area2D, true);
            Show(quiz3, false);
            Show(panelCurrentMission, false);
            if (auto* board = minigameTabuleiro.get()) board->gameObject().SetActive(true);
            break;
        case 10:
            if (auto* board = minigameTabuleiro.get()) board->gameObject().SetActive(false);
            Show(area2D, false);
            break;
        default: break;
    }
}

// Works on currentStep as it stands and does not advance it. Writing the "video" entry first
// closes the time spent on the message panel and restarts the timer, so the entry NextStep writes
// later covers just the activity itself.
void Mission2Manager::StartCurrentStep() {
    switch (currentStep) {
        case 3:
            WriteStepEntry("video");
            MoveCamera({239.0f, 86.0f, 188.0f}, 4.0f, [this] { ShowQuiz2(); });
            break;
        case 5:
            WriteStepEntry("video");
            TurnCamera({13.4432f, -127.6496f, 0.0f}, 4.0f);
            // The turn and the move both get 4 seconds, so the camera faces its target when
            // ShowGameCards runs and brings back panelCurrentMission, which EnterStep hid.
            MoveCamera({239.0f, 86.0f, 188.0f}, 4.0f, [this] { ShowGameCards(); });
            break;
        case 7:
            WriteStepEntry("video");
            Show(panelCurrentMission, true);
            Show(area2D, true);
            Show(minigameDrop4, true);
            break;
        default: break;
    }
}

void Mission2Manager::ShowGameLegendas() {
    Show(area2D, true);
    Show(minigameLegendas, true);
}

void Mission2Manager::ShowGameCards() {
    Show(panelCurrentMission, true);
    Show(area2D, true);
    Show(minigameCartas1, true);
}

// Called from UpdateTip for steps flagged in thereIsTip; on other steps the button keeps its last
// state.
void Mission2Manager::AdjustTip() {
    Show(btnOpenConteudo, currentStep == 0 || currentStep == 3 || currentStep == 5 || currentStep == 6);
}

void Mission2Manager::HintOpened() {
    if (currentStep != 2) return;
    // The index advances before the tip is shown, so a counter at 0 shows tip 1 and a counter at 4
    // wraps to tip 0. This replaces the text UpdateTip put in the label.
    currentDicaLegendas = (currentDicaLegendas + 1) % 5;
    int lang = language();
    if (auto* t = txtDica.get(); t && lang >= 0 && lang <= 2) t->text = LegendTip(currentDicaLegendas, lang);
}

void Mission2Manager::AfterMessageClosed(int id) {
    if (id == 7) ShowMinigameTabuleiro();
}

}  // namespace moravel
