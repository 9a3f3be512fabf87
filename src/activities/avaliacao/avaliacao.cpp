/*
 * Runs a quiz of true/false and typed-text questions from opening to score upload. Open resets the
 * state and loads the bank, and ShowQuestion fills the panel. Each answer handler adds to the
 * score and to two comma-ended strings, then calls Next. Next slides the panel out and lets
 * ShowNext bring in the following question, or after the last one shows the result and starts the
 * upload. The index, the score and both strings are shared by all these steps, so Open has to run
 * before any answer.
 */
#include "activities/avaliacao/avaliacao.h"

#include "activities/banks/bank_lines.h"
#include "activities/banks/bank_loaders.h"
#include "activities/challenge/answer_key.h"
#include "course/course_client.h"
#include "platform/backend/backend.h"
#include "platform/core/log.h"
#include "platform/core/tween.h"
#include "platform/engine.h"
#include "platform/io/prefs.h"
#include "platform/ui/bar.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "shell/pref_keys.h"

namespace moravel::activities {

namespace {

constexpr float kSlideSeconds = 0.2f;

// A panel that has not been laid out yet holds its place only in its rectangle: bring the
// transform in step before moving it.
void SetLocalX(mv::GameObject& object, float x) {
    if (auto* rect = object.GetComponent<mv::RectTransform>()) rect->Sync();
    glm::vec3 p = object.transform.localPosition;
    object.transform.localPosition = {x, p.y, p.z};
}

void SetActive(const mv::Ref<mv::GameObject>& object, bool active) {
    if (auto* o = object.get()) o->SetActive(active);
}

}  // namespace

// With no stored preference the language is 1.
int Avaliacao::Language() const { return engine().prefs().GetInt(keys::language, 1); }

const QuestionAval* Avaliacao::Current() const {
    // Null when the index is out of range, which includes an empty bank; the answer handlers use
    // this to ignore input.
    return currentQuestion >= 0 && currentQuestion < static_cast<int>(perguntas.size()) ? &perguntas[currentQuestion]
                                                                                        : nullptr;
}

void Avaliacao::Open(bool preTeste) {
    isPreTeste = preTeste;
    currentQuestion = 0;
    nCorrect = 0;
    answers.clear();
    answers_is_correct.clear();
    auto& tweens = engine().tweens();
    if (auto* panel = PanelObj.get()) {
        // Stopped before the panel is placed, since a slide still running from an earlier round
        // would move it away again.
        tweens.StopAll(*panel);
        SetLocalX(*panel, 0.0f);
    }
    if (auto* result = resultPanel.get()) {
        tweens.StopAll(*result);
        result->SetActive(false);
    }
    if (auto* bar = progressBar.get()) bar->setSize(0.0f);

    // The array holds exactly as many records as the bank has questions.
    const int lang = Language();
    // A language outside 0 to 2 takes bank 1, whereas ShowQuestion then leaves the instruction
    // text as it is.
    const std::string& bank = lang >= 0 && lang <= 2 ? bancoPerguntas[lang] : bancoPerguntas[1];
    perguntas.assign(SplitBankLines(bank).size(), QuestionAval{});
    BankLoad load = LoadAvalBank(bank, perguntas);
    if (load.error) {
        mv::log::Warn("true/false-and-text bank: line " + std::to_string(load.error->line) + ": " +
                      load.error->message);
        // One bad line discards the whole bank, so the call below finds no question, clears the
        // text and hides both sets of controls.
        perguntas.clear();
    }
    ShowQuestion(0);
}

void Avaliacao::ShowQuestion(int id) {
    const int lang = Language();
    const QuestionAval* q = id >= 0 && id < static_cast<int>(perguntas.size()) ? &perguntas[id] : nullptr;
    if (!q) {
        if (auto* label = perguntaTxt.get()) label->text.clear();
        SetActive(TrueFalseControls, false);
        SetActive(WordControls, false);
        return;
    }
    auto* instructions = instructionsTxt.get();
    if (q->type == QTYPE::TRUEFALSE) {
        if (instructions && lang >= 0 && lang <= 2) instructions->text = instructionsStr1[lang];
        SetActive(TrueFalseControls, true);
        SetActive(WordControls, false);
    } else if (q->type == QTYPE::TEXT) {
        if (auto* field = textField.get()) field->SetTextWithoutNotify("");
        if (instructions && lang >= 0 && lang <= 2) instructions->text = instructionsStr2[lang];
        SetActive(TrueFalseControls, false);
        SetActive(WordControls, true);
    }
    // A game question keeps the instruction and controls of the question before it.
    if (auto* label = perguntaTxt.get()) label->text = std::to_string(currentQuestion + 1) + ". " + q->question;
}

void Avaliacao::SelectTrueFalse(bool b) {
    const QuestionAval* q = Current();
    if (!q) return;
    // A question of another type adds no entry to either string and is simply passed.
    if (q->type == QTYPE::TRUEFALSE) {
        if (!audioClick.empty()) engine().backend().PlaySound(audioClick, glm::vec3(0.0f), 1.0f);
        // Both strings grow by one entry per answer, so their positions match: a right "true"
        // followed by a wrong "false" gives "V,F," and "1,0,".
        answers += b ? "V," : "F,";
        if (b == q->isTrue) {
            nCorrect += 1;
            answers_is_correct += "1,";
        } else {
            answers_is_correct += "0,";
        }
    }
    Next();
}

void Avaliacao::FinishQuestionTextType() {
    const QuestionAval* q = Current();
    const mv::InputField* field = textField.get();
    // An empty field is ignored without moving on, so the learner stays on the question.
    if (!q || q->type != QTYPE::TEXT || !field || field->text().empty()) return;
    const std::string typed = field->text();
    // Letter case aside, the typed answer must be one of the accepted ones exactly.
    bool right = false;
    for (const auto& accepted : q->textAnswer) right = right || UpperCase(typed) == UpperCase(accepted);
    answers += typed + ",";
    if (right) {
        nCorrect += 1;
        answers_is_correct += "1,";
    } else {
        answers_is_correct += "0,";
    }
    Next();
}

void Avaliacao::Next() {
    const int count = static_cast<int>(perguntas.size());
    auto& tweens = engine().tweens();
    // With 10 questions, indexes 0 to 8 lead on to another question and index 9 ends the quiz.
    if (currentQuestion < count - 1) {
        // The question is changed only when the slide has finished, so the text does not switch in
        // view. Without a panel there is nothing to wait for.
        if (auto* panel = PanelObj.get())
            tweens.MoveLocalX(*panel, -kOffscreen, tweens.Motion(kSlideSeconds))
                .SetEase(mv::Ease::InQuad)
                .OnComplete([this] { ShowNext(); });
        else ShowNext();
    } else {
        if (auto* label = scoreTxt.get()) label->text = std::to_string(nCorrect) + " de " + std::to_string(count);
        SetActive(TrueFalseControls, false);
        SetActive(WordControls, false);
        if (auto* result = resultPanel.get()) {
            result->SetActive(true);
            // Brought in step before it is moved, for the same reason as in SetLocalX. The panel
            // then starts at kOffscreen and drops to 0.
            if (auto* rect = result->GetComponent<mv::RectTransform>()) rect->Sync();
            glm::vec3 p = result->transform.localPosition;
            result->transform.localPosition = {0.0f, kOffscreen, p.z};
            tweens.MoveLocalY(*result, 0.0f, tweens.Motion(0.8f)).SetEase(mv::Ease::OutBounce);
        }
        // Sent whether or not there is a result panel, and only after the last answer has been
        // added to the strings.
        StartTask(SendAvaliacao());
    }
    // The last of 10 questions gives (9 + 1) / 10 = 1, a full bar. An empty bank also counts as
    // full, which avoids dividing by zero.
    const float to = count > 0 ? static_cast<float>(currentQuestion + 1) / static_cast<float>(count) : 1.0f;
    // Starting from the bar's present size avoids a jump if it had not yet reached its last
    // target.
    const float from = progressBar ? progressBar->size() : 0.0f;
    tweens
        .Value(gameObject(), from, to, kSlideSeconds,
               [this](float v) {
                   if (auto* bar = progressBar.get()) bar->setSize(v);
               })
        .SetEase(mv::Ease::InOutQuad);
}

void Avaliacao::ShowNext() {
    // Must precede ShowQuestion, which numbers the heading from this index.
    currentQuestion += 1;
    ShowQuestion(currentQuestion);
    if (auto* panel = PanelObj.get()) {
        // The old question left towards -kOffscreen, so the new one starts on the opposite side
        // and the movement carries on in one direction.
        SetLocalX(*panel, kOffscreen);
        engine().tweens().MoveLocalX(*panel, 0.0f, engine().tweens().Motion(kSlideSeconds)).SetEase(mv::Ease::OutQuad);
    }
}

// The reply is not read; nothing is shown either way.
mv::Task Avaliacao::SendAvaliacao() {
    // Both strings go out as built, closing commas included, together with the number of right
    // answers and the pre-test flag given to Open.
    auto call = CourseClient(engine()).SendAvaliacaoScore(
        {engine().prefs().GetString(keys::useremail), answers, answers_is_correct, nCorrect, isPreTeste});
    // The task is suspended here until the call is done, so the result panel goes on moving
    // meanwhile.
    co_await mv::WaitFor(call);
    if (!call.result().ok()) mv::log::Info("true/false assessment: the score upload did not go through");
}

}  // namespace moravel::activities
