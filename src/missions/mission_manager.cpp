/*
 * Carries a mission from its start to the upload of the attempt. NextStep logs the step just
 * finished, advances currentStep, lets the derived mission set up the new step and refreshes hint
 * and progress; at the final step it calls EndMission. LoseLife changes the life count in both
 * directions and leads to GameOver at zero. Both endings can start SendTentativaMissao, which
 * sends the log gathered in strFormatedToSend and then offers either a retry or the way out.
 * Widget references are checked before use, so a scene may leave some of them unset.
 */
#include "missions/mission_manager.h"

#include "course/course_client.h"
#include "missions/step_log.h"
#include "platform/backend/backend.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/core/tween.h"
#include "platform/engine.h"
#include "platform/io/prefs.h"
#include "platform/io/text.h"
#include "platform/io/url_opener.h"
#include "platform/render/camera.h"
#include "platform/ui/bar.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "shell/language.h"
#include "shell/pref_keys.h"
#include "shell/scene_index.h"

namespace moravel {

namespace {

// Indexed by language code: 0 English, 1 Portuguese, 2 Spanish. UploadStatus bounds the code
// before using it, and kRetryText must keep the same order.
const char* kSendingText[] = {"Sending data to server...", "Enviando dados para o servidor...",
                              "El envío de datos al servidor..."};
const char* kRetryText[] = {"No internet connection.\nClick here to send again",
                            "Sem conexão à Internet.\nToque aqui para enviar novamente",
                            "Sin conexión a Internet.\nToque aquí para enviar de nuevo"};

void SetAlpha(mv::Graphic* g, float a) {
    if (g) g->color.a = a;
}

}  // namespace

// [Helpers] -------------------------------------------------------------------------------------

void MissionManager::Show(const mv::Ref<mv::GameObject>& object, bool shown) {
    if (auto* o = object.get()) o->SetActive(shown);
}

// An id outside panelsMessage is ignored, so a step may name a panel its scene does not have.
void MissionManager::ShowPanel(int id, bool shown) {
    if (id >= 0 && id < static_cast<int>(panelsMessage.size())) Show(panelsMessage[id], shown);
}

void MissionManager::ShowHintButton(bool shown) { Show(btnDica, shown); }

// Read from the preferences on each call, with 0 when nothing is stored. The value is not bounded
// here, so callers that index by it check for 0 to 2 themselves.
int MissionManager::language() const { return engine().prefs().GetInt(keys::language, 0); }

// With no stored user the key is just "missao" and the mission number, so players without an id
// share one flag.
std::string MissionManager::CompletionKey() const {
    return "missao" + std::to_string(missionId()) + engine().prefs().GetString(keys::idUsuario);
}

void MissionManager::PlayAt(const std::string& clip) {
    if (!clip.empty()) engine().backend().PlaySound(clip, glm::vec3(0.0f), 1.0f);
}

void MissionManager::PlayCorrect() { PlayAt(correctAudio); }

void MissionManager::MoveCamera(const glm::vec3& position, float seconds, std::function<void()> done) {
    auto* camera = mainCamera.get();
    // Without a camera the callback still runs, at once and inside this call, so a step that waits
    // for the flight to show its quiz or minigame does not get stuck.
    if (!camera) {
        if (done) done();
        return;
    }
    // Poses are in the frame of the camera's parent (a mission may hang it under a rig).
    auto tween =
        engine().tweens().MoveLocal(*camera, position, engine().tweens().Motion(seconds)).SetEase(mv::Ease::InOutQuad);
    if (done) tween.OnComplete(std::move(done));
}

void MissionManager::TurnCamera(const glm::vec3& euler, float seconds) {
    if (auto* camera = mainCamera.get())
        engine().tweens().RotateLocal(*camera, euler, engine().tweens().Motion(seconds)).SetEase(mv::Ease::InOutQuad);
}

// [Start and steps] -----------------------------------------------------------------------------

void MissionManager::Start() {
    startTimeStep = engine().time().time();
    // LoseLife moves the badge and puts it back relative to this position, so it has to be stored
    // before the first life changes.
    if (auto* badge = panelMinusOneLife.get()) initialMinusPosY = badge->transform.localPosition;
    if (auto* label = missionProgessLabel.get(); label && language() >= 0 && language() <= 2)
        label->text = missions::ProgressStartLabel(language());
    if (auto* bar = progressBar.get()) bar->setSize(0.0f);
    if (auto* label = livesLabel.get()) label->text = std::to_string(nLives) + "x";
    // Runs last so that the derived mission finds the timer and the labels already set and can
    // override them.
    StartMission();
}

// Measures from the previous entry: a step timed from 12 s and written at 20 s logs 8 s, and the
// next one counts from 20 s. Hints and answers are reset only after StepEntry has used them.
// Entries are appended, so the order of calls is their order in the upload.
void MissionManager::WriteStepEntry(const std::string& prefix, const std::string& step) {
    float now = engine().time().time();
    finalTimeStep = now - startTimeStep;
    strFormatedToSend += missions::StepEntry(prefix, step.empty() ? std::to_string(currentStep) : step, finalTimeStep,
                                             strAnswers, nDicasUsed);
    nDicasUsed = 0;
    strAnswers.clear();
    startTimeStep = now;
}

void MissionManager::NextStep() {
    if (currentStep >= finalStep()) return;  // the mission has ended: nothing follows
    // Written before currentStep is raised, so the entry carries the number of the step just
    // finished. The prefix applies to one entry and is cleared after it.
    WriteStepEntry(nextEntryPrefix);
    nextEntryPrefix.clear();
    PlayCorrect();
    ++currentStep;
    // EnterStep and UpdateTip can both switch the hint button, and whichever runs second decides
    // its state.
    if (TipAfterEntry()) {
        EnterStep(currentStep);
        UpdateTip();
    } else {
        UpdateTip();
        EnterStep(currentStep);
    }
    if (auto* label = stepLabel.get(); label && currentStep < static_cast<int>(stepTxts.size()))
        label->text = stepTxts[currentStep];
    // Comes after the stepTxts lookup so that the end text replaces any text listed for the final
    // step.
    if (currentStep == finalStep())
        if (auto* label = stepLabel.get()) label->text = endText();
    float fraction = progressFraction();
    if (auto* bar = progressBar.get()) bar->setSize(fraction);
    if (auto* label = missionProgessLabel.get(); label && language() >= 0 && language() <= 2)
        label->text = missions::ProgressLabel(language(), fraction);
    // Stays at the end because the upload reads the log and the progress, and EnterStep for the
    // final step must already have cleared the scene.
    if (currentStep == finalStep()) EndMission();
}

void MissionManager::EndMission() {
    // The flag is stored before the upload starts, so the mission counts as completed even when
    // sending fails.
    engine().prefs().SetInt(CompletionKey(), 1);
    Show(panelEndMission, true);
    if (!engine().prefs().GetString(keys::idUsuario).empty()) StartTask(SendTentativaMissao());
    else OfferBackAndRestart();
}

// [Lives] ---------------------------------------------------------------------------------------

void MissionManager::LoseLife(bool b) {
    auto& tweens = engine().tweens();
    // Tweens of an earlier life change are stopped first; otherwise an old fade or move would work
    // against the new one when two changes come close together.
    tweens.StopAll(gameObject());
    auto* badge = panelMinusOneLife.get();
    if (badge) tweens.StopAll(*badge);
    float move;
    if (b) {
        PlayAt(wrongAudio);
        --nLives;
        if (auto* img = imageMinusOneLife.get()) img->color = {1.0f, 0.5f, 0.5f, 1.0f};
        if (auto* t = textMinusOneLife.get()) t->text = "-1";
        if (badge) badge->transform.localPosition = initialMinusPosY;
        move = -50.0f;
    } else {
        ++nLives;
        PlayAt(winLifeAudio);
        if (auto* img = imageMinusOneLife.get()) img->color = {0.5f, 1.0f, 0.5f, 1.0f};
        if (auto* t = textMinusOneLife.get()) t->text = "+1";
        // A gain starts 20 below the stored position and rises 50, while a loss starts on it and
        // sinks 50. With a stored y of 100, a gain runs from 80 to 130 and a loss from 100 to 50.
        if (badge) badge->transform.localPosition = initialMinusPosY + glm::vec3(0.0f, -20.0f, 0.0f);
        move = 50.0f;
    }
    if (badge)
        tweens.MoveLocalY(*badge, badge->transform.localPosition.y + move, 2.2f)
            .SetEase(mv::Ease::Linear)
            .OnComplete([this] { HideMinusLifePanel(); });
    // An earlier fade may have left these at 0, so they are set again. The values match the start
    // of the fades below, which wait 1 s; a different value would show as a jump. The fades end at
    // 2 s, before the 2.2 s move hides the badge.
    SetAlpha(imageMinusOneLife.get(), 0.5f);
    SetAlpha(imageMinusOneLifeHeart.get(), 1.0f);
    SetAlpha(textMinusOneLife.get(), 1.0f);
    auto& self = gameObject();
    tweens.Value(self, 0.5f, 0.0f, 1.0f, [this](float a) { ChangeColor(a); }).SetDelay(1.0f).SetEase(mv::Ease::Linear);
    tweens.Value(self, 1.0f, 0.0f, 1.0f, [this](float a) { ChangeColor2(a); }).SetDelay(1.0f).SetEase(mv::Ease::Linear);
    tweens.Value(self, 1.0f, 0.0f, 1.0f, [this](float a) { ChangeColor3(a); }).SetDelay(1.0f).SetEase(mv::Ease::Linear);
    Show(panelMinusOneLife, true);
    if (nLives == 0) GameOver();
    if (auto* label = livesLabel.get()) label->text = std::to_string(nLives) + "x";
}

void MissionManager::HideMinusLifePanel() { Show(panelMinusOneLife, false); }
// The three fades have separate setters because the badge image starts at half opacity and the
// heart and text at full.
void MissionManager::ChangeColor(float alpha) { SetAlpha(imageMinusOneLife.get(), alpha); }
void MissionManager::ChangeColor2(float alpha) { SetAlpha(imageMinusOneLifeHeart.get(), alpha); }
void MissionManager::ChangeColor3(float alpha) { SetAlpha(textMinusOneLife.get(), alpha); }

void MissionManager::GameOver() {
    // The upload carries the progress reached so far. The completion flag is left alone, since
    // EndMission is what sets it.
    StartTask(SendTentativaMissao());
    Show(panelGameOver, true);
}

// [Hint] ----------------------------------------------------------------------------------------

void MissionManager::UpdateTip() {
    Show(panelDica, false);
    // Steps beyond the end of thereIsTip leave the hint button as it was, whereas a false entry
    // hides it.
    if (currentStep >= static_cast<int>(thereIsTip.size())) return;
    if (!thereIsTip[currentStep]) {
        ShowHintButton(false);
        return;
    }
    ShowHintButton(true);
    if (auto* t = txtDica.get(); t && currentStep < static_cast<int>(dicas.size())) t->text = dicas[currentStep];
    AdjustTip();
}

void MissionManager::ShowDica() {
    auto* panel = panelDica.get();
    if (!panel) return;
    panel->SetActive(!panel->activeSelf());
    if (panel->activeSelf()) {
        // Only opening counts as a used hint, not closing; the number goes into the next step
        // entry. HintOpened runs after the panel is active and may replace the text.
        ++nDicasUsed;
        HintOpened();
    }
}

// [Panels] --------------------------------------------------------------------------------------

void MissionManager::OpenMessagesPanel(int id) {
    Show(panelCurrentMission, false);
    if (id >= 0 && id < static_cast<int>(panelsMessage.size())) Show(panelsMessage[id], true);
    ShowHintButton(false);
}

void MissionManager::CloseMessagesPanel(int id) {
    Show(panelCurrentMission, true);
    if (id >= 0 && id < static_cast<int>(panelsMessage.size())) Show(panelsMessage[id], false);
    // Called after the panels are switched, so a mission can start its next activity over the
    // restored view.
    AfterMessageClosed(id);
}

void MissionManager::UpdateCam(float size) {
    if (auto* c = cam.get()) c->orthographicSize = size;
}

void MissionManager::Show2Dcam() { Show(area2D, true); }

void MissionManager::PauseGame(bool b) {
    Show(panelPaused, b);
    engine().time().setTimeScale(b ? 0.0f : 1.0f);
}

void MissionManager::OpenQuitPanel(bool b) {
    Show(quitPanel, b);
    if (b) {
        engine().time().setTimeScale(0.0f);
    } else {
        // Cancelling also clears quitMission, which SendTentativaMissao reads after its wait to
        // decide whether to leave the scene.
        quitMission = false;
        engine().time().setTimeScale(1.0f);
    }
}

void MissionManager::LoadCellScene() {
    int cell = CellSceneIndex(language());
    // A negative index means no cell scene was found for the language, and scene 1 is loaded
    // instead.
    engine().scenes().LoadScene(cell < 0 ? 1 : cell);
}

void MissionManager::BackToCourse() {
    // The time scale belongs to the engine, not to the mission, so a pause must be lifted before
    // leaving or the next scene would start frozen. QuitMission and RestartMission do the same.
    engine().time().setTimeScale(1.0f);
    LoadCellScene();
}

void MissionManager::QuitMission() {
    engine().time().setTimeScale(1.0f);
    // Set before the task starts: with a stored user the scene change waits for the upload to
    // finish, whether it succeeds or fails. Without one there is nothing to wait for.
    quitMission = true;
    if (!engine().prefs().GetString(keys::idUsuario).empty()) StartTask(SendTentativaMissao());
    else LoadCellScene();
}

void MissionManager::RestartMission() {
    engine().time().setTimeScale(1.0f);
    engine().scenes().LoadScene(engine().scenes().activeSceneIndex());
}

void MissionManager::WatchVideo(const std::string& url) { engine().urls().Open(url); }

// [Upload] --------------------------------------------------------------------------------------

void MissionManager::ShowSendingButton(bool retry) {
    int lang = language();
    int l = lang >= 0 && lang <= 2 ? lang : 0;
    Show(buttonSending, true);
    // The button doubles as a status line: it can be pressed only when it offers a retry.
    if (auto* b = buttonSending.get())
        if (auto* button = b->GetComponent<mv::Button>()) button->interactable = retry;
    if (auto* t = textButtonSending.get()) t->text = UploadStatus(l, retry);
}

std::string MissionManager::UploadStatus(int language, bool retry) {
    const int l = language >= 0 && language <= 2 ? language : 0;
    return retry ? kRetryText[l] : kSendingText[l];
}

void MissionManager::OfferBackAndRestart() {
    if (auto* b = buttonSending.get())
        if (auto* button = b->GetComponent<mv::Button>()) button->interactable = false;
    Show(buttonSending, false);
    Show(buttonBackCourse, true);
    Show(buttonRestartMission, true);
}

// Runs as a coroutine, so the game goes on while the request is pending. The exit buttons are
// hidden until the outcome is known, and the count includes retries.
mv::Task MissionManager::SendTentativaMissao() {
    ++uploadsStarted_;
    Show(buttonBackCourse, false);
    Show(buttonRestartMission, false);
    ShowSendingButton(false);
    auto& prefs = engine().prefs();
    MissionUpload upload;
    upload.mission = missionId();
    upload.idUsuario = prefs.GetString(keys::idUsuario);
    upload.idTurma = prefs.GetString(keys::idTurma);
    upload.progressoMissao = missions::ProgressField(progressFraction());
    upload.respostasMissao = strFormatedToSend;
    upload.respostasTabuleiro = strAnswersTabuleiro;
    upload.language = language();
    auto call = CourseClient(engine()).SendMissionAttempt(upload);
    co_await mv::WaitFor(call);
    // The refusal "0" is a failed upload for every mission, mission 1 included: the learner
    // gets the retry button instead of being told the attempt was stored.
    bool stored = call.result().ok() && mv::Trim(call.request().body()) != "0";
    if (stored) OfferBackAndRestart();
    else ShowSendingButton(true);
    // Checked after the wait, so quitting while an upload is running also takes effect here, even
    // if that upload failed.
    if (quitMission) LoadCellScene();
}

void MissionManager::SendDataAgain() {
    int lang = language();
    // Disabled before the new task starts so that a second tap cannot start another upload; a
    // failed attempt enables it again through ShowSendingButton(true).
    if (auto* b = buttonSending.get())
        if (auto* button = b->GetComponent<mv::Button>()) button->interactable = false;
    if (auto* t = textButtonSending.get()) t->text = UploadStatus(lang, false);
    if (!engine().prefs().GetString(keys::idUsuario).empty()) StartTask(SendTentativaMissao());
    else OfferBackAndRestart();
}

}  // namespace moravel
