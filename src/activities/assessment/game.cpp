// The question flow of the assessment game: start, loading, showing and advancing, lives,
// the grade request and leaving the scene.
#include "activities/assessment/game.h"

#include "activities/assessment/keyboard_keys.h"
#include "activities/banks/bank_loaders.h"
#include "activities/banks/shuffle.h"
#include "course/course_client.h"
#include "course/manager.h"
#include "platform/backend/backend.h"
#include "platform/core/random.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/core/tween.h"
#include "platform/engine.h"
#include "platform/io/prefs.h"
#include "platform/io/text.h"
#include "platform/ui/bar.h"
#include "platform/ui/label.h"
#include "platform/ui/text_mesh.h"
#include "shell/pref_keys.h"
#include "shell/scene_index.h"

#include <cmath>

namespace moravel {

int Game::language() const { return engine().prefs().GetInt(keys::language, 0); }

// Null for a code outside 0 to 2, which keeps the array index in range; callers then leave their
// labels as they are.
const AssessmentTexts* Game::TextsOf(int code) const { return code >= 0 && code <= 2 ? &texts[code] : nullptr; }

std::string Game::Numbered(const AssessmentQuestion& q) const {
    return std::to_string(currentQuestion + 1) + ". " + q.questionTxt1;
}

mv::GameObject* Game::PanelOf(ASSESSMENT_QUESTION kind) const {
    switch (kind) {
        case ASSESSMENT_QUESTION::COMPLETE: return complete_panel.get();
        case ASSESSMENT_QUESTION::MEMORY: return memory_panel.get();
        case ASSESSMENT_QUESTION::DRAG: return drag_panel.get();
        case ASSESSMENT_QUESTION::CHOICE: return choice_panel.get();
        case ASSESSMENT_QUESTION::HANGMAN: return panelHangManGame.get();
        case ASSESSMENT_QUESTION::NONE: break;
    }
    return nullptr;
}

void Game::Play(const std::string& clip) {
    if (!clip.empty()) engine().backend().PlaySound(clip, transform().position(), 1.0f);
}

// After the last question `currentQuestion` equals `nQuestions`, and with no bank both are 0, so
// this check must come before Current() indexes the records.
std::string Game::CurrentId() const { return currentQuestion < nQuestions ? Current().id : std::string(); }

std::string Game::CurrentAlternatives() const {
    std::string out;
    if (currentQuestion >= nQuestions) return out;
    for (const auto& a : Current().alternatives) out += (out.empty() ? "" : "|") + a;
    return out;
}

// [Start and loading] -------------------------------------------------------------------------

void Game::Start() {
    // The authored icon size and key colour are saved before the bank loads, because loading shows
    // the first question at once, and a hangman question restores both values.
    if (!lives.empty() && lives[0]) lifeInitialSize = lives[0]->transform.localScale;
    if (!keyboardKeys.empty() && keyboardKeys[0]) keyOriginalColor = keyboardKeys[0]->color();
    auto* record = engine().scenes().FindWithTag("Manager");
    manager = mv::Ref<Manager>(record ? record->GetComponent<Manager>() : nullptr);
    if (!manager) return;
    if (auto* t = titleTxt.get()) t->text = manager->currentModuleName;
    LoadBancoPerguntas();
}

void Game::LoadBancoPerguntas() {
    const int code = language();
    // Code 1 takes the PT list and 2 the ES list; any other code, including the default 0, falls
    // back to the base list.
    const auto& banks = code == 1 ? bancoPerguntasPT : code == 2 ? bancoPerguntasES : bancoPerguntas;
    const int module = manager ? manager->currentModuleId : 0;
    // Zeroed first, so a module outside the list, an unreadable file and a bank error all reach
    // the "no questions" message below.
    nQuestions = 0;
    std::optional<std::string> text;
    std::string path;
    if (module >= 0 && module < static_cast<int>(banks.size())) {
        path = banks[module];
        text = ReadBankFile(path);
    }
    if (text) {
        auto load = LoadAssessmentBank(*text, assessmentQuestions, engine().random());
        if (load.ok()) nQuestions = load.nQuestions;
        else LogBankError(path, *load.error);
    }
    if (nQuestions == 0) {
        // An authoring error: no question is shown; say so rather than leave a blank screen.
        if (auto* t = instructionsTxt.get(); t && TextsOf(code)) t->text = TextsOf(code)->noQuestions;
        return;
    }
    // Must run before the first question is shown. Only the first `nQuestions` records are mixed,
    // so unused slots after them can't move into play.
    shuffleQuestions(assessmentQuestions);
    ShowQuestion(0);
}

void Game::shuffle(std::vector<std::string>& arr) { Shuffle(arr, engine().random()); }

void Game::shuffleQuestions(std::vector<AssessmentQuestion>& arr) { ShuffleFirst(arr, nQuestions, engine().random()); }

// [Showing and advancing] ---------------------------------------------------------------------

void Game::ShowQuestion(int number) {
    // The clock starts before the panel slides in, so the recorded seconds include that animation.
    startedQuestionTime = engine().time().realtimeSinceStartup();
    const AssessmentQuestion& q = assessmentQuestions[number];
    if (q.type == ASSESSMENT_QUESTION::NONE) {
        answering_ = false;
        return;
    }
    if (auto* t = instructionsTxt.get(); t && TextsOf(language()))
        t->text = TextsOf(language())->instructions[static_cast<int>(q.type)];
    auto& tweens = engine().tweens();
    if (q.type == ASSESSMENT_QUESTION::HANGMAN) {
        if (auto* board = panelHangManGame.get()) {
            glm::vec3 p = board->transform.position();
            // The hangman board moves in world units, from 19.5 to the centre, while the other
            // panels below move in local units from 800.
            board->transform.setPosition({19.5f, p.y, p.z});
            tweens.MoveX(*board, 0.0f, tweens.Motion(0.3f)).SetEase(mv::Ease::OutQuad);
        }
        ShowHangman(q);
    } else if (auto* panel = PanelOf(q.type)) {
        panel->SetActive(true);
        panel->transform.localPosition.x = 800.0f;
        tweens.MoveLocalX(*panel, 0.0f, tweens.Motion(0.3f)).SetEase(mv::Ease::OutQuad);
        FillPanel(q);
    }
    // Set last, once the panel holds the new question; until then the hangman check refuses an
    // answer.
    answering_ = true;
}

void Game::ShowNextAssessmentQuestion() {
    currentQuestion += 1;
    auto& tweens = engine().tweens();
    const float from = progressBar ? progressBar->size() : 0.0f;
    auto bar = [this](float v) { UpdateProgressBarSize(v); };
    if (currentQuestion < nQuestions) {
        // The hangman board isn't in this list, as it has already slid aside to -19.5 when its
        // question ended.
        for (auto* panel : {complete_panel.get(), memory_panel.get(), drag_panel.get(), choice_panel.get()})
            if (panel) panel->SetActive(false);
        ShowQuestion(currentQuestion);
        // The bar shows the questions already finished: with 5 questions, moving on to the second
        // sets `currentQuestion` to 1 and the bar to 0.2.
        tweens
            .Value(gameObject(), from, static_cast<float>(currentQuestion) / static_cast<float>(nQuestions), 0.3f, bar)
            .SetEase(mv::Ease::OutExpo);
    } else {
        tweens.Value(gameObject(), from, 1.0f, 0.3f, bar).SetEase(mv::Ease::OutExpo);
        if (auto* result = resultPanel.get()) {
            result->SetActive(true);
            tweens.MoveLocalX(*result, 0.0f, tweens.Motion(0.3f)).SetEase(mv::Ease::OutQuad);
        }
        // The request comes only here because `infoQuestions` is complete once the last entry has
        // been added.
        StartTask(RequestGrade());
    }
}

void Game::UpdateProgressBarSize(float f) {
    if (auto* bar = progressBar.get()) bar->setSize(f);
}

// [Lives] -------------------------------------------------------------------------------------

void Game::RemoveLife() {
    Play(wrongAudio);
    // With no lives left the sound still plays, but the count can't go below 0.
    if (nLives < 1) return;
    nLives -= 1;
    // Icons go from the end of the list: with 3 lives, the first mistake makes `nLives` 2 and
    // removes lives[2].
    if (nLives < static_cast<int>(lives.size()) && lives[nLives]) {
        mv::GameObject& icon = *lives[nLives];
        // The icon first eases to scale 1, then its LifeAnimation shrinks it to 0. It stays
        // active, so ShowHangman only has to restore the scale.
        engine().tweens().Scale(icon, glm::vec3(1.0f), 0.2f).SetEase(mv::Ease::InOutQuad).OnComplete([&icon] {
            if (auto* anim = icon.GetComponent<LifeAnimation>()) anim->Scale();
        });
    }
    if (nLives == 0) ShowEndQuestionButtons(true);
}

void LifeAnimation::Scale() { engine().tweens().Scale(gameObject(), glm::vec3(0.0f), 0.2f).SetEase(mv::Ease::InQuad); }

// [Recording] ---------------------------------------------------------------------------------

int Game::SecondsOnQuestion() const {
    // Rounded to the nearest second, so 12.6 becomes 13.
    return static_cast<int>(std::lround(engine().time().realtimeSinceStartup() - startedQuestionTime));
}

void Game::AppendEntryStart() {
    // "@" separates entries, so the first has none. This relies on `currentQuestion`, hence an
    // entry must be written before ShowNextAssessmentQuestion advances it.
    if (currentQuestion != 0) infoQuestions += "@";
    infoQuestions += Current().id + "#";
}

// One entry per judged question; the panel slides out and the next question follows.
void Game::Record(const std::string& answer, bool correct, mv::GameObject* panel) {
    // Cleared first, so the question counts as answered while its panel is still sliding out.
    answering_ = false;
    AppendEntryStart();
    // After the id come the answer, 1 or 0 for correct, a fixed 0 where hangman writes its lost
    // lives, and the seconds. A right answer "ribosome" to question "q7" in 12 seconds gives
    // "q7#ribosome#1#0#12".
    infoQuestions += answer + "#";
    infoQuestions += correct ? "1#" : "0#";
    infoQuestions += "0#";
    infoQuestions += std::to_string(SecondsOnQuestion());
    // Without a panel there is no slide whose completion could advance the game, so it advances
    // directly.
    if (!panel) return ShowNextAssessmentQuestion();
    engine()
        .tweens()
        .MoveLocalX(*panel, -800.0f, engine().tweens().Motion(0.3f))
        .SetEase(mv::Ease::InQuad)
        .OnComplete([this, panel] {
            panel->SetActive(false);  // out of sight also after the last question
            ShowNextAssessmentQuestion();
        });
}

// [The grade] ---------------------------------------------------------------------------------

mv::Task Game::RequestGrade() {
    const int code = language();
    if (auto* g = grade.get(); g && TextsOf(code)) g->text = TextsOf(code)->gradePending;
    // The values are gathered before the wait, and the module id is later read from `attempt`, so
    // the grade is credited to the module that was sent even if the manager's current one changes
    // meanwhile.
    AttemptUpload attempt{manager ? manager->idUsuario : std::string(), manager ? manager->currentModuleId : 0,
                          engine().prefs().GetString(keys::idTurma), infoQuestions, code};
    auto call = CourseClient(engine()).SendAssessmentAttempt(attempt);
    co_await mv::WaitFor(call);
    auto reply = call.result();
    auto* g = grade.get();
    // A refusal is handled before the general failure test, because it replaces the pending text
    // with an error while a missing reply leaves it.
    if (reply.refused()) {
        if (g && TextsOf(code)) g->text = TextsOf(code)->gradeError;
        co_return;
    }
    if (!reply) co_return;  // no reply: the pending text stays, the progress is unchanged
    if (g) g->text = reply->text;
    // A reply without a grade is still shown as text but doesn't touch the learner's progress.
    if (!reply->grade || !manager) co_return;
    const int module = attempt.idModulo;
    if (module < 0 || module >= static_cast<int>(manager->progressoModulos.size())) co_return;
    // A reference into the manager's record, so the assignment updates it in place. It only rises:
    // a stored 80 stays after a 70 and becomes 90 after a 90.
    double& best = manager->progressoModulos[module].progresso[ASSESSMENT];
    if (best < *reply->grade) best = *reply->grade;
}

// [Leaving] -----------------------------------------------------------------------------------

void Game::QuitAssessment() {
    // Switched on before the scene load is asked for, so the learner sees the loading sign first.
    if (auto* loading = loadingTxtCloseBtn.get()) loading->SetActive(true);
    // The cell scene of the stored language; another code loads nothing.
    if (const int cell = CellSceneIndex(language()); cell >= 0) engine().scenes().LoadScene(cell);
}

void Game::CalculateFinalScore() {
    if (auto* restart = btnRestartGame.get()) restart->SetActive(true);
    if (auto* next = btnNextQuestion.get()) next->SetActive(false);
    // Leaves the label unchanged and avoids dividing by zero in the average.
    if (scoring.empty()) return;
    double sum = 0.0;
    for (std::size_t i = 0; i < scoring.size(); ++i) {
        const int mistakes = i < questionNMistakes.size() ? questionNMistakes[i] : 0;
        // Each item adds 100 less its mistakes, plus 100 times its score: 10 mistakes and a score
        // of 0.5 give 90 + 50 = 140. An item without a mistakes entry counts as 0 mistakes.
        sum += (100.0 - mistakes) + 100.0 * scoring[i];
    }
    if (auto* label = lbScore.get()) label->text = mv::FormatFixed(sum / static_cast<double>(scoring.size()), 1);
}

}  // namespace moravel
