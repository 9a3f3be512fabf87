/*
 * Runs a round of true/false statements and has the course server grade it. SelectTrueFalse
 * records the answer and locks the buttons, Next slides the panel away, and ShowNext advances
 * currentQuestion and calls ShowQuestion, which unlocks the buttons and restarts the clock. After
 * the last statement Next brings in the result panel and starts RequestGrade with the collected
 * infoQuestions. StartFixingGame must come first, as it sets nQuestions, the bound the other steps
 * test.
 */
#include "activities/fixing/fixing_game_manager.h"

#include "activities/banks/bank_loaders.h"
#include "activities/banks/shuffle.h"
#include "course/course_client.h"
#include "course/manager.h"
#include "platform/backend/backend.h"
#include "platform/core/time.h"
#include "platform/core/tween.h"
#include "platform/engine.h"
#include "platform/io/prefs.h"
#include "platform/io/text.h"
#include "platform/ui/bar.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "shell/pref_keys.h"

#include <cmath>

namespace moravel::activities {

namespace {

// The rest place of a sliding panel is its local x = 0.
// A panel that has not been laid out yet holds its place only in its rectangle: bring the
// transform in step before moving it.
void SetLocalX(mv::GameObject& object, float x) {
    if (auto* rect = object.GetComponent<mv::RectTransform>()) rect->Sync();
    glm::vec3 p = object.transform.localPosition;
    object.transform.localPosition = {x, p.y, p.z};
}

}  // namespace

int FixingGameManager::Language() const { return engine().prefs().GetInt(keys::language, 0); }

// The first call loads and shuffles the bank, then shows the first statement. Later calls only
// reset the round, so the statements keep the order drawn the first time.
void FixingGameManager::StartFixingGame() {
    if (!bancoPerguntasCarregado) {
        BankLoad load = LoadFixingBank(bancoPerguntas, perguntas);
        if (load.error) LogBankError(bankName, *load.error);
        nQuestions = load.nQuestions;
        // Only the loaded records are shuffled; any beyond nQuestions were not filled from the
        // bank and must not move into the played range.
        ShuffleFirst(perguntas, nQuestions, engine().random());
        // Set even after a bank error, so a broken bank is parsed and logged once and later starts
        // show no statement.
        bancoPerguntasCarregado = true;
        ShowQuestion(0);
        return;
    }
    if (auto* label = resultTxt.get()) {
        const int lang = Language();
        if (lang == 0) label->text = "calculating...";
        else if (lang == 1 || lang == 2) label->text = "calculando...";
    }
    infoQuestions.clear();
    // Running tweens must stop before the bar and panels are put back, or they would go on moving
    // them from the old round.
    engine().tweens().StopAll(gameObject());
    UpdateProgressBarSize(0.0f);
    if (auto* panel = resultPanel.get()) {
        engine().tweens().StopAll(*panel);
        SetLocalX(*panel, kOffscreen);
    }
    if (auto* panel = PanelObj.get()) {
        engine().tweens().StopAll(*panel);
        SetLocalX(*panel, 0.0f);
    }
    currentQuestion = 0;
    ShowQuestion(0);
}

// The clock restarts here, so the seconds of an answer count from the moment its statement is set,
// slide-in included.
void FixingGameManager::ShowQuestion(int id) {
    startedQuestionTime = engine().time().time();
    // A bank that did not load shows no statement and takes no answer.
    const bool shown = id >= 0 && id < nQuestions;
    if (auto* label = perguntaTxt.get())
        label->text = shown ? std::to_string(currentQuestion + 1) + ". " + perguntas[id].question : std::string();
    SetButtons(shown);
}

void FixingGameManager::SetButtons(bool interactable) {
    for (auto& button : truefalseBtn)
        if (auto* b = button.get()) b->interactable = interactable;
}

void FixingGameManager::SelectTrueFalse(bool b) {
    if (currentQuestion < 0 || currentQuestion >= nQuestions) return;
    // The first button's state serves as the lock for both. It is released by ShowQuestion, so a
    // second press while the panel slides out can't record another answer.
    if (auto* first = truefalseBtn[0].get(); first && !first->interactable) return;
    SetButtons(false);
    if (!audioClick.empty()) engine().backend().PlaySound(audioClick, glm::vec3(0.0f), 1.0f);
    const QuestionGame& q = perguntas[currentQuestion];
    if (currentQuestion != 0) infoQuestions += "@";
    const int seconds = static_cast<int>(std::lround(engine().time().time() - startedQuestionTime));
    // One entry is id, V or F, right or wrong, a fixed 0 and seconds, with "@" between entries. Id
    // 7 answered true and rightly in 12 s, then id 9 answered false and wrongly in 5 s, gives
    // "7#V#1#0#12@9#F#0#0#5".
    infoQuestions += q.id + "#" + (b ? "V#" : "F#") + (b == q.isTrue ? "1#" : "0#") + "0#" + std::to_string(seconds);
    Next();
}

// With 5 statements, indexes 0 to 3 lead to ShowNext and index 4 ends the round. currentQuestion
// only advances once the panel is out of sight, so the text doesn't change in view; without a
// panel it advances at once.
void FixingGameManager::Next() {
    auto& tweens = engine().tweens();
    mv::GameObject* panel = PanelObj.get();
    if (currentQuestion < nQuestions - 1) {
        if (panel)
            tweens.MoveLocalX(*panel, -kOffscreen, tweens.Motion(kSlideSeconds))
                .SetEase(mv::Ease::InQuad)
                .OnComplete([this] { ShowNext(); });
        else ShowNext();
        return;
    }
    AnimateBar(1.0f);
    if (panel) tweens.MoveLocalX(*panel, -kOffscreen, tweens.Motion(kSlideSeconds)).SetEase(mv::Ease::InQuad);
    if (auto* result = resultPanel.get()) {
        if (auto* rect = result->GetComponent<mv::RectTransform>()) rect->Sync();
        tweens.MoveLocalX(*result, 0.0f, tweens.Motion(kSlideSeconds)).SetEase(mv::Ease::OutQuad);
    }
    StartTask(RequestGrade());
}

void FixingGameManager::ShowNext() {
    currentQuestion += 1;
    // The share of statements answered: moving on to index 2 of 5 gives 0.4. nQuestions is at
    // least 2 here, because Next comes this way only when another statement follows.
    AnimateBar(static_cast<float>(currentQuestion) / static_cast<float>(nQuestions));
    ShowQuestion(currentQuestion);
    if (auto* panel = PanelObj.get()) {
        engine().tweens().StopAll(*panel);
        // The panel left towards negative x and is moved to the opposite side, so the next
        // statement enters from there.
        SetLocalX(*panel, kOffscreen);
        engine().tweens().MoveLocalX(*panel, 0.0f, engine().tweens().Motion(kSlideSeconds)).SetEase(mv::Ease::OutQuad);
    }
}

// Starts from the bar's present size to avoid a jump. The tween belongs to this game object, which
// is why StartFixingGame stops the tweens of gameObject() before emptying the bar.
void FixingGameManager::AnimateBar(float to) {
    const float from = progressBar ? progressBar->size() : 0.0f;
    engine()
        .tweens()
        .Value(gameObject(), from, to, kSlideSeconds, [this](float v) { UpdateProgressBarSize(v); })
        .SetEase(mv::Ease::OutExpo);
}

void FixingGameManager::UpdateProgressBarSize(float f) {
    if (auto* bar = progressBar.get()) bar->setSize(f);
}

mv::Task FixingGameManager::RequestGrade() {
    ActivityHost* cell = managerCell.get();
    Manager* record = cell ? cell->Learner() : nullptr;
    if (!record) co_return;
    auto& prefs = engine().prefs();
    auto call = CourseClient(engine()).SendFixingGamesAttempt(
        {record->idUsuario, moduleId, prefs.GetString(keys::idTurma), infoQuestions, prefs.GetInt(keys::language, 0)});
    co_await mv::WaitFor(call);
    auto reply = call.result();
    if (!reply) {
        // A transport or HTTP failure changes nothing; the server's refusal is said in Portuguese.
        if (reply.refused())
            if (auto* label = resultTxt.get()) label->text = "erro, tente de novo";
        co_return;
    }
    if (!reply->grade) co_return;  // a grade that does not read changes nothing
    // Looked up again because the scene may have changed while the request was waiting.
    cell = managerCell.get();
    record = cell ? cell->Learner() : nullptr;
    if (!cell || !record) co_return;
    const int module = cell->SelectedModule();
    if (module >= 0 && module < static_cast<int>(record->progressoModulos.size())) {
        double& entry = record->progressoModulos[module].progresso[FIXING_GAMES];
        // The best grade is kept: with 0.8 stored, a reply of 0.5 changes nothing here, though its
        // text is still shown below.
        if (entry < *reply->grade) entry = *reply->grade;
    }
    cell->updateModuleProgress(module);
    cell->UpdateAllProgress();
    if (auto* label = resultTxt.get()) label->text = mv::Trim(reply->text);
}

void FixingGameManager::OpenContent() {
    ActivityHost* cell = managerCell.get();
    if (!cell) return;
    // The module is selected first because OpenContent takes no module argument.
    cell->SetSelectedModule(moduleId);
    cell->OpenContent();
}

}  // namespace moravel::activities
