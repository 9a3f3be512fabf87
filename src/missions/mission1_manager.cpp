/*
 * Drives the mission as a sequence of numbered steps, each set up by EnterStep when the one before
 * it is left. Boards, quizzes, message panels and minigames report back through small callbacks,
 * which count progress in shared counters and then call NextStep or open the next panel, whose
 * closing carries the mission on. Within the synthesis step a second counter, stepSintese, runs
 * its own sub-steps and ends by opening a message panel. The 2D games share one area and one
 * camera, so each start or finish has to show, hide or reset what the previous user left. Most
 * object references are tested before use, so an absent object skips its own action while the
 * sequence goes on.
 */
#include "missions/mission1_manager.h"

#include "missions/board_game.h"
#include "missions/mission1_actors.h"
#include "missions/mission1_minigames.h"
#include "platform/core/random.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/core/tween.h"
#include "platform/engine.h"
#include "platform/io/prefs.h"
#include "platform/io/url_opener.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "shell/pref_keys.h"
#include "shell/time_setting.h"

namespace moravel {

namespace {

// Common destination of the four empty carriers: ChainAdvance sends the first three here and
// JoinSER the last. It is a local position, so it is read in the space of each carrier's parent.
constexpr glm::vec3 kCarrierAway{13.025f, 12.122f, -34.11f};

// What a fade acts on: a widget's colour, else a 3D object's material.
mv::AlphaTarget* AlphaOf(mv::GameObject& o) {
    // The widget is tried first, so an object with both a Graphic and a mesh fades by its Graphic.
    // With neither, or with a mesh that has no material, the result is null and FadeObject does
    // nothing.
    if (auto* g = o.GetComponent<mv::Graphic>()) return g;
    if (auto* r = o.GetComponent<mv::MeshRenderer>(); r && r->material) return r->material.get();
    return nullptr;
}

}  // namespace

// Rows are sub-steps 1 and 2, columns the languages in the order English, Portuguese, Spanish.
// SinteseTip(2, 0) reads tips[1][0], the English question about the complete ribosome; a value
// outside either range gives an empty string instead of reading past the table.
std::string Mission1Manager::SinteseTip(int subStep, int language) {
    static const char* tips[2][3] = {
        {"The first tRNA to join the messenger RNA codon does it at the AUG triplet.",
         "O primeiro RNA transportador a se associar tem como códon no RNA mensageiro a trinca AUG.",
         "El primer ARNt que se  une tiene como codón en el ARN mensajero el triplete AUG."},
        {"What is missing to the ribosome be complete?", "O que falta para que o ribossomo esteja completo?",
         "¿Lo que falta para que el ribosoma esté completo?"}};
    if (subStep < 1 || subStep > 2 || language < 0 || language > 2) return {};
    return tips[subStep - 1][language];
}

// [Helpers] -------------------------------------------------------------------------------------

void Mission1Manager::ShowAll(const std::vector<mv::Ref<mv::GameObject>>& objects, bool shown) {
    for (auto& o : objects) Show(o, shown);
}

// Switches every collider on the object itself while leaving the object active and visible, so a
// placed piece can stay in view without taking part in contacts.
void Mission1Manager::ColliderOn(const mv::Ref<mv::GameObject>& object, bool on) {
    if (auto* o = object.get())
        for (auto* c : o->GetComponents<mv::Collider>()) c->enabled = on;
}

void Mission1Manager::FadeObject(const mv::Ref<mv::GameObject>& object, float alpha, float seconds, float delay) {
    auto* o = object.get();
    if (!o) return;
    if (auto* target = AlphaOf(*o))
        engine().tweens().Fade(*o, *target, alpha, seconds).SetDelay(delay).SetEase(mv::Ease::InOutQuad);
}

void Mission1Manager::MoveLocal(const mv::Ref<mv::GameObject>& object, glm::vec3 to, float seconds, float delay) {
    if (auto* o = object.get())
        engine().tweens().MoveLocal(*o, to, seconds).SetDelay(delay).SetEase(mv::Ease::InOutQuad);
}

// The stored server address and the relative path are joined with nothing between them, and the
// callers' paths begin with "videos/", so the address has to bring its own trailing slash.
void Mission1Manager::PlayFullScreen(const std::string& video) {
    engine().urls().PlayVideo(engine().prefs().GetString(keys::serverURL) + video);
}

// [Steps] ---------------------------------------------------------------------------------------

void Mission1Manager::StartMission() {
    if (auto* camera = mainCamera.get()) {
        // Starts from the present local position and changes z alone, so the five-second opening
        // move runs straight along that axis wherever the scene placed the camera.
        glm::vec3 to = camera->transform.localPosition;
        to.z = 0.0f;
        engine().tweens().MoveLocal(*camera, to, 5.0f).SetEase(mv::Ease::InOutQuad);
    }
    UpdateTip();
}

void Mission1Manager::AdjustTip() {
    // The clathrin step's hint is longer: a taller panel, lower on the screen.
    if (auto* rect = panelRectDica.get()) {
        // Both shapes are written on each call, so calling this at any other step puts the short
        // panel back after step 13. The x position is read first because the setter takes both
        // coordinates.
        bool tall = currentStep == 13;
        glm::vec2 at = rect->anchoredPosition();
        rect->setAnchoredPosition({at.x, tall ? -101.0f : -74.0f});
        rect->sizeDelta.y = tall ? 95.0f : 45.0f;
    }
}

// StartMinigamePRS and ShowMinigameEnzyme put up panelStartGame with the time scale at zero;
// resuming the game is what takes that panel down.
void Mission1Manager::PauseGame(bool b) {
    MissionManager::PauseGame(b);
    if (!b) Show(panelStartGame, false);
}

void Mission1Manager::WatchVideo(const std::string& url) {
    MissionManager::WatchVideo(url);
    AppendAnswer("Clicou video||");
}

// The case number is the step being left, one less than the argument: EnterStep(4) runs case 3.
// Entering steps 2 and 10 has no case and changes nothing here. When adding an action, place it
// under the number before the step it prepares.
void Mission1Manager::EnterStep(int step) {
    auto& tweens = engine().tweens();
    switch (step - 1) {  // the actions of leaving the previous step
        case 0:
            ShowAll(step0objects, false);
            ShowAll(step1objects, true);
            Show(dragAndDrop1, true);
            Show(whiteBG, true);
            Show(DNAimg, true);
            break;
        case 2:
            // The pan and the zoom from 5 to 0.86 run only while the 2D camera is active in the
            // scene. They are undone later in two places: case 7 resets the position, and
            // StartMinigamePRS resets the rotation and the size.
            if (auto* c = cam.get(); c && c->gameObject().activeInHierarchy()) {
                FadeObject(DNAimg, 0.0f, 1.0f, 0.0f);
                tweens.MoveLocal(c->gameObject(), {-1.78f, 1.227f, 0.0f}, 1.0f).SetEase(mv::Ease::InOutQuad);
                tweens.Value(gameObject(), 5.0f, 0.86f, 1.0f, [this](float s) { UpdateCam(s); })
                    .SetEase(mv::Ease::InOutQuad);
            }
            Show(dragAndDrop1, false);
            Show(dragAndDrop2, true);
            break;
        case 3:
            Show(dragAndDrop2, false);
            Show(area2D, false);
            MoveCamera({19.17f, -6.77f, 17.72f}, 3.0f);
            TurnCamera({0.0f, 351.63f, 0.0f}, 3.0f);
            MoveLocal(RNA, {11.36f, 10.392f, -19.747f}, 3.0f, 0.1f);
            ShowAll(step1objects, false);
            ShowAll(step3objects, true);
            break;
        case 4:
            // This collider is present for step 5 alone: it is shown on entry here and hidden
            // again by the next case. The Golgi step does the same with its own collider in cases
            // 10 and 11.
            Show(wrongClickColliderRibossom, true);
            MoveCamera({16.447f, -4.56f, 30.664f}, 3.0f);
            TurnCamera({0.0f, 30.0f, 0.0f}, 3.0f);
            break;
        case 5:
            Show(wrongClickColliderRibossom, false);
            LoseLife(false);
            ShowAll(step3objects, false);
            MoveCamera({18.115f, -5.33f, 31.565f}, 3.0f);
            TurnCamera({0.0f, 30.0f, 0.0f}, 3.0f);
            ColliderOn(RNA, false);
            if (auto* rna = RNA.get()) {
                // Scale, turn and move share a 0.1 s delay and a 3 s length, so they stay together
                // and end at 3.1 s. The two fades below start at 3 s and last 1 s, replacing RNA
                // with RNA2 just as the motion settles.
                tweens.Scale(*rna, {0.0347409f, 0.8767133f, 0.206034f}, 3.0f)
                    .SetDelay(0.1f)
                    .SetEase(mv::Ease::InOutQuad);
                tweens.RotateLocal(*rna, {0.0f, 30.0f, 271.5f}, 3.0f).SetDelay(0.1f).SetEase(mv::Ease::InOutQuad);
            }
            MoveLocal(RNA, {12.25f, 11.626f, -33.658f}, 3.0f, 0.1f);
            FadeObject(RNA, 0.0f, 1.0f, 3.0f);
            FadeObject(RNA2, 1.0f, 1.0f, 3.0f);
            for (auto* aa : {&aaMET, &aaLYS, &aaPRO, &aaSER}) Show(*aa, true);
            for (auto& marker : EPA) Show(marker, true);
            break;
        case 6:
            ShowAll(trailSintese, false);
            // This tween uses Move, not the MoveLocal of ChainAdvance, so the target is a world
            // position. FinishSintese and JoinSER have by now made RNA2 and the amino-acid chain
            // children of this subunit, so they travel with it.
            if (auto* large = subunidadeMaior.get())
                tweens.Move(*large, {11.337f, 11.442f, -34.083f}, 3.0f).SetEase(mv::Ease::InOutQuad);
            MoveCamera({18.115f, -5.33f, 31.565f}, 3.0f);
            TurnCamera({0.0f, 30.0f, 0.0f}, 3.0f);
            ColliderOn(RNA, false);
            MoveLocal(RNA, {12.313f, 11.769f, -33.674f}, 3.0f, 0.1f);
            if (auto* rna = RNA.get())
                tweens.RotateLocal(*rna, {0.0f, 30.0f, 270.0f}, 3.0f).SetDelay(0.1f).SetEase(mv::Ease::InOutQuad);
            break;
        case 7:
            // Takes back the pan made on entering step 3. StartMinigamePRS resets the rotation and
            // the size but not the position, so without this line the signal-recognition game
            // would be seen off centre.
            if (auto* c = cam.get()) c->gameObject().transform.localPosition = glm::vec3(0.0f);
            break;
        case 8:
            LoseLife(false);
            Show(minigameDragPRS, false);
            Show(area2D, false);
            OpenMessage4Panel(true);
            break;
        case 10:
            Show(wrongClickColliderGolgi, true);
            LoseLife(false);
            // Quiz2Answer does nothing but call NextStep, so the quiz panel is closed here.
            Show(panelQuiz2, false);
            MoveCamera({-36.97f, 22.49f, 9.49f}, 2.0f);
            TurnCamera({0.0f, 43.53441f, 0.0f}, 2.0f);
            break;
        case 11:
            Show(wrongClickColliderGolgi, false);
            LoseLife(false);
            // The message waits for the camera move to end. Closing it starts the enzyme game
            // through AfterMessageClosed, so that game depends on this callback.
            MoveCamera({-28.76f, 24.98f, 25.12f}, 2.0f, [this] { OpenMessagesPanel5(); });
            TurnCamera({8.047f, 16.09097f, 342.682f}, 2.0f);
            break;
        case 12:
            LoseLife(false);
            OpenMessagesPanel(6);
            break;
        case 13:
            if (auto* g = minigameClatrina.get()) g->gameObject().SetActive(false);
            Show(area2D, false);
            break;
        case 14:
            if (auto* board = minigameTabuleiro.get()) board->gameObject().SetActive(false);
            Show(area2D, false);
            break;
        default: break;
    }
}

// Continues the mission after a numbered message: 5 leads to the enzyme game, 6 to the clathrin
// game and 7 to the board. Other ids need no follow-up. Id 7 is the one opened by
// OpenMessagesPanel8, despite that method's name.
void Mission1Manager::AfterMessageClosed(int id) {
    if (id == 5) ShowMinigameEnzyme();
    else if (id == 6) ShowMinigameClatrina();
    else if (id == 7) ShowMinigameTabuleiro();
}

// [Protein synthesis] ---------------------------------------------------------------------------

void Mission1Manager::NextStepSintese() {
    // The entry is written before the counter goes up, so it names the sub-step just finished: at
    // step 6 with stepSintese 2 it reads "6_2", and the switch below then runs case 3.
    WriteStepEntry("", std::to_string(currentStep) + "_" + std::to_string(stepSintese));
    ++stepSintese;
    PlayCorrect();
    Show(panelDica, false);
    switch (stepSintese) {
        case 1:
            // The language is checked here as well as in SinteseTip, because the empty string
            // returned for an unknown language would otherwise wipe the text already on the label.
            if (auto* t = txtDica.get(); t && language() >= 0 && language() <= 2) t->text = SinteseTip(1, language());
            ColliderOn(subunidadeMenor, false);
            Show(DragAreaSubunidade, false);
            break;
        case 2:
            if (auto* t = txtDica.get(); t && language() >= 0 && language() <= 2) t->text = SinteseTip(2, language());
            Show(DragAreaSubunidadeMaior, true);
            break;
        // SinteseTip has texts for sub-steps 1 and 2 only, so the hint button goes away from here
        // on.
        case 3: ShowHintButton(false); break;
        case 4:
            // Sub-steps 4 to 6 repeat one pattern: MET is joined to LYS, LYS to PRO, then PRO to
            // SER. Since each join makes the older piece a child of the newer, moving LYS or PRO
            // also moves everything joined before it. The last call alone passes a second
            // callback, which ends the synthesis.
            ChainAdvance(MET, {12.1977f, 11.83625f, -33.63259f}, aaMET, {12.2143f, 11.705f, -33.6603f},
                         [this] { JoinLYS(); }, {});
            break;
        case 5:
            ChainAdvance(LYS, {12.1304f, 11.83495f, -33.59339f}, aaLYS, {12.1484f, 11.705f, -33.6171f},
                         [this] { JoinPRO(); }, {});
            break;
        case 6:
            ChainAdvance(
                PRO, {12.0558f, 11.83245f, -33.55239f}, aaPRO, {12.063f, 11.705f, -33.5731f}, [this] { JoinSER(); },
                [this] { FinishSintese(); });
            break;
        default: break;
    }
}

// The chain grows by one: the previous amino acid leaves its carrier for the next site, the
// empty carrier drifts away and the ribosome moves one codon on.
void Mission1Manager::ChainAdvance(const mv::Ref<mv::GameObject>& aminoAcid, glm::vec3 site,
                                   const mv::Ref<mv::GameObject>& carrier, glm::vec3 ribosome,
                                   std::function<void()> joined, std::function<void()> ribosomeArrived) {
    auto& tweens = engine().tweens();
    if (auto* aa = aminoAcid.get()) {
        // Detached, the site coordinates are those of the ribosome's parent space.
        auto* space = subunidadeMaior.get() ? subunidadeMaior->transform.parent() : nullptr;
        // The amino acid goes under the subunit's parent, not the subunit itself, so the
        // ribosome's own move does not drag it off its site. Both targets are then in the same
        // space. Without the subunit the parent is null.
        aa->transform.SetParent(space, true);
        // Timeline from the call: the amino acid moves from 0.2 to 1.2 s, the carrier leaves from
        // 1 to 5 s, and the ribosome moves from 1 to 3 s. The join therefore comes before
        // ribosomeArrived, an order the last sub-step relies on. If the amino acid is gone, joined
        // is not called.
        tweens.MoveLocal(*aa, site, 1.0f).SetDelay(0.2f).SetEase(mv::Ease::InOutQuad).OnComplete(std::move(joined));
    }
    MoveLocal(carrier, kCarrierAway, 4.0f, 1.0f);
    if (auto* large = subunidadeMaior.get()) {
        auto t = tweens.MoveLocal(*large, ribosome, 2.0f).SetDelay(1.0f).SetEase(mv::Ease::InOutQuad);
        // Sub-steps 4 and 5 pass an empty function, so it is tested before being attached to the
        // tween.
        if (ribosomeArrived) t.OnComplete(std::move(ribosomeArrived));
    }
}

void Mission1Manager::JoinLYS() {
    if (MET && LYS) MET->transform.SetParent(LYS.get(), true);
}

void Mission1Manager::JoinPRO() {
    if (LYS && PRO) LYS->transform.SetParent(PRO.get(), true);
}

void Mission1Manager::JoinSER() {
    // The final join has no later ChainAdvance to clear its carrier, so it sends aaSER away
    // itself. SER is moved under the large subunit in the same call, before the carrier's 1 s
    // delay runs out, so the finished chain stays with the ribosome.
    if (PRO && SER) PRO->transform.SetParent(SER.get(), true);
    MoveLocal(aaSER, kCarrierAway, 4.0f, 1.0f);
    if (SER && subunidadeMaior) SER->transform.SetParent(subunidadeMaior.get(), true);
}

void Mission1Manager::FinishSintese() {
    LoseLife(false);
    // Attached now so that the strand follows the large subunit when the next step moves it.
    if (RNA2 && subunidadeMaior) RNA2->transform.SetParent(subunidadeMaior.get(), true);
    OpenMessage2Panel(true);
}

// [Message panels] ------------------------------------------------------------------------------

void Mission1Manager::OpenMessagePanel(bool b) {
    Show(panelCurrentMission, !b);
    Show(panelMessage, b);
    if (b) {
        WriteStepEntry();
        // Closing the panel moves the mission on at step 3 alone, the step of the second label
        // board; at any other step it just closes. The prefix is set before NextStep so that it is
        // in place when the step changes.
        ShowHintButton(false);
    } else if (currentStep == 3) {
        nextEntryPrefix = "video";
        NextStep();
    }
}

void Mission1Manager::OpenMessage2Panel(bool b) {
    Show(panelCurrentMission, !b);
    Show(panelMessage2, b);
    if (b) {
        ShowHintButton(false);
        return;
    }
    nextEntryPrefix = "video";
    NextStep();
    Show(area2D, false);
    // The large subunit is dragged again at step 7, so it needs its collider back and the trail of
    // that step shown. This follows NextStep, whose entry actions hide the synthesis trail.
    ColliderOn(subunidadeMaior, true);
    ShowAll(trailREG, true);
}

void Mission1Manager::OpenMessage3Panel(bool b) {
    Show(panelCurrentMission, !b);
    Show(panelMessage3, b);
    if (b) {
        ShowHintButton(false);
        return;
    }
    // A pan still running on the 2D camera would go on writing its position after the game has
    // reset it, so its tweens are stopped first.
    if (auto* c = cam.get()) engine().tweens().StopAll(c->gameObject());
    Show(dragAndDrop2, false);
    Show(minigameDragPRS, true);
    Show(area2D, true);
    Show(whiteBG, false);
    Show(DNAimg, false);
    Show(dragAndDrop1, false);
    WriteStepEntry();
    // The first spawn is queued here while the step is still the old one, and SpawnRibossom gives
    // up unless currentStep is 8. Its delay lets the NextStep call below happen first; a spawn
    // made directly at this point would end the series.
    StartMinigamePRS();
    NextStep();
}

void Mission1Manager::OpenMessage4Panel(bool b) {
    Show(panelCurrentMission, !b);
    Show(panelMessage4, b);
    if (b) {
        ShowHintButton(false);
        // PlayAnimationGlicosilacao shows the button again in the same call that starts the video,
        // so the learner has to open the video, though nothing here waits for it to end.
        Show(closeButton4, false);  // until the animation has been played
        return;
    }
    WriteStepEntry("animacao");
    Show(panelQuiz1, true);
}

void Mission1Manager::OpenMessage5Panel(bool b) {
    Show(panelCurrentMission, !b);
    Show(panelMessage5, b);
    if (b) return;
    WriteStepEntry();
    // The step changes at once while quiz 2 waits two seconds for the camera. That works because
    // entering step 10 has no actions in EnterStep, so no other camera move competes with this
    // one.
    MoveCamera({21.6f, -7.58f, 46.88f}, 2.0f, [this] { ShowQuiz2(); });
    NextStep();
}

void Mission1Manager::OpenMessage6Panel(bool b) {
    Show(panelCurrentMission, !b);
    Show(panelMessage6, b);
    if (b) ShowHintButton(false);
}

void Mission1Manager::PlayAnimationGlicosilacao() {
    PlayFullScreen("videos/Glicosilacao.mp4");
    AppendAnswer("Clicou video||");
    Show(closeButton4, true);
}

void Mission1Manager::ShowSimulation() {
    PlayFullScreen(currentStep == 8 ? "videos/Tutorial1.mp4" : "videos/Tutorial2.mp4");
}

// [Label boards] --------------------------------------------------------------------------------

void Mission1Manager::CorrectDropedAnswer(bool correct, const std::string& name) {
    if (!correct) {
        AppendAnswer(name + "&ERRADO||");
        LoseLife(true);
        return;
    }
    AppendAnswer(name + "&CORRETO||");
    // The seventh right label leaves the step directly, and the six before it play the
    // correct-answer feedback. Wrong drops leave the counter alone. The test is for equality, so a
    // further right answer could not advance the mission a second time.
    if (++drag1corrects == 7) {
        LoseLife(false);
        NextStep();
    } else {
        PlayCorrect();
    }
}

void Mission1Manager::CorrectDropedAnswer2(bool correct, const std::string& name) {
    if (!correct) {
        AppendAnswer(name + "&ERRADO||");
        LoseLife(true);
        return;
    }
    AppendAnswer(name + "&CORRETO||");
    PlayCorrect();
    // Unlike the first board, the eighth right label opens a message, and the step changes when
    // that message is closed.
    if (++drag2corrects == 8) {
        LoseLife(false);
        OpenMessagePanel(true);
    }
}

// [Signal recognition] --------------------------------------------------------------------------

void Mission1Manager::StartMinigamePRS() {
    Show(panelStartGame, true);
    // The game is set up with the clock stopped behind the start panel, so falls and timers
    // prepared below do not run ahead of the learner.
    engine().time().setTimeScale(0.0f);
    if (auto* c = cam.get()) {
        engine().tweens().StopAll(c->gameObject());
        c->gameObject().transform.setLocalEulerAngles(glm::vec3(0.0f));
        c->orthographicSize = 5.0f;
    }
    const float stretch = TimedStretch();
    if (auto* first = ribossomo1.get()) {
        auto& random = engine().random();
        first->transform.setLocalEulerAngles({0.0f, 0.0f, random.Range(0.0f, 360.0f)});
        // The position has to be set before Begin, which takes the current height as the start of
        // the fall. With the default layout that is 12 units, from 6 to -6, in 7 s when the
        // stretch is 1.
        first->transform.localPosition = {random.Range(layout2D.ribosomeFromX, layout2D.ribosomeToX),
                                          layout2D.ribosomeTopY, 8.0f};
        Fall2D::Of(*first).Begin(layout2D.ribosomeBottomY, 7.0f * stretch);
    }
    Invoke("SpawnRibossom", 2.0f * stretch, [this] { SpawnRibossom(); });
}

// One factor lengthens both the falls and the gaps between spawns, so the crowding stays alike at
// any setting: at 2, the first fall takes 14 s and spawns come 6 s apart.
float Mission1Manager::TimedStretch() { return TimedGameStretch(engine()); }

void Mission1Manager::SpawnRibossom() {
    // Each spawn queues the next, so this test is what ends the series: the call still pending
    // when step 8 is left returns without queuing another.
    if (currentStep != 8) return;
    auto& random = engine().random();
    const float stretch = TimedStretch();
    const std::string& kind = random.Range(0, 2) == 0 ? ribossomoSemFitaPrefab : ribossomoPrefab;
    auto* parent = ribossomo1.get() ? ribossomo1->transform.parent() : nullptr;
    // An empty prefab name or a failed instantiation skips this one ribosome; the next is still
    // queued below. New ones share the parent of ribossomo1, which keeps the layout's local
    // coordinates valid for them.
    if (auto* r = kind.empty() ? nullptr : engine().scenes().Instantiate(kind, parent)) {
        r->transform.localScale = glm::vec3(1.5f);
        r->transform.setLocalEulerAngles({0.0f, 0.0f, random.Range(0.0f, 360.0f)});
        r->transform.localPosition = {random.Range(layout2D.ribosomeFromX, layout2D.ribosomeToX),
                                      layout2D.ribosomeTopY, 8.0f};
        Fall2D::Of(*r).Begin(layout2D.ribosomeBottomY, random.Range(5.0f, 8.0f) * stretch);
    }
    Invoke("SpawnRibossom", 3.0f * stretch, [this] { SpawnRibossom(); });
}

void Mission1Manager::MinijogoPRSCorrect(bool b) {
    if (!b) {
        LoseLife(true);
        return;
    }
    // The fifth catch schedules the step change 2.2 s later, leaving that one time to settle.
    // Testing for equality keeps a sixth catch during the wait from scheduling a second change.
    if (++nRibossomos == 5) Invoke("NextStep", 2.2f, [this] { NextStep(); });
}

// [Quizzes] -------------------------------------------------------------------------------------

void Mission1Manager::Quiz1Answer() {
    Show(panelQuiz1, false);
    MoveCamera({23.829f, -7.58f, 35.939f}, 2.0f, [this] { ShowMessage5(); });
}

void Mission1Manager::ShowMessage5() {
    ShowHintButton(false);
    OpenMessage5Panel(true);
}

void Mission1Manager::ShowQuiz2() { Show(panelQuiz2, true); }

void Mission1Manager::Quiz2Answer() { NextStep(); }

// [Minigames] -----------------------------------------------------------------------------------

void Mission1Manager::OpenMessagesPanel5() { OpenMessagesPanel(5); }
void Mission1Manager::OpenMessagesPanel8() { OpenMessagesPanel(7); }

void Mission1Manager::ShowMinigameEnzyme() {
    Show(panelStartGame, true);
    engine().time().setTimeScale(0.0f);
    Show(dragAndDrop2, false);
    if (auto* c = cam.get()) {
        // As in the signal-recognition game, leftover camera tweens are stopped before the
        // rotation and size are reset, or they could overwrite the values set here.
        engine().tweens().StopAll(c->gameObject());
        c->gameObject().transform.setLocalEulerAngles(glm::vec3(0.0f));
        c->orthographicSize = 5.0f;
    }
    Show(area2D, true);
    if (auto* game = minigameEnzymeP.get()) {
        // The game object is activated before StartGame, the same order as in
        // ShowMinigameClatrina.
        game->gameObject().SetActive(true);
        game->StartGame();
    }
}

void Mission1Manager::FinishEnzymeMinigame() {
    if (auto* game = minigameEnzymeP.get()) game->gameObject().SetActive(false);
    // The shared area is hidden before NextStep, whose entry into step 13 opens message 6; closing
    // that message shows the area again for the clathrin game.
    Show(area2D, false);
    NextStep();
}

void Mission1Manager::ShowMinigameClatrina() {
    Show(area2D, true);
    if (auto* game = minigameClatrina.get()) {
        game->gameObject().SetActive(true);
        game->StartGame();
    }
}

void Mission1Manager::MinijogoClatrinaCorrect(bool b) {
    if (b) PlayCorrect();
    else LoseLife(true);
}

// Does not change the step: it stays at 13 through the camera move and message 7, and
// ShowMinigameTabuleiro makes the change when that message closes.
void Mission1Manager::FinishClatrinaMinigame() {
    LoseLife(false);
    if (auto* game = minigameClatrina.get()) game->gameObject().SetActive(false);
    Show(area2D, false);
    MoveCamera({-39.1f, 32.5f, -245.0f}, 3.0f, [this] { OpenMessagesPanel8(); });
    TurnCamera({8.047f, 16.09097f, 0.0f}, 3.0f);
}

void Mission1Manager::ShowMinigameTabuleiro() {
    // The step changes first because entering step 14 hides the 2D area and the clathrin game.
    // Called last, it would hide the area the board has just been given.
    NextStep();
    Show(dragAndDrop1, false);
    if (auto* game = minigameClatrina.get()) game->gameObject().SetActive(false);
    if (auto* board = minigameTabuleiro.get()) board->gameObject().SetActive(true);
    Show(area2D, true);
}

// The board is not hidden here; case 14 of EnterStep does that together with the 2D area.
void Mission1Manager::FinishTabuleiroGame() { NextStep(); }

}  // namespace moravel
