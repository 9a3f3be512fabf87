// The four panel kinds of the assessment game: complete the sentence, memory cards, fill
// the blank and choice buttons.
#include "activities/assessment/game.h"

#include "activities/assessment/hangman_text.h"
#include "bankkit/answer_rules.h"
#include "platform/io/text.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"

namespace moravel {

namespace {

// Only opens the colour tag: the strings built with it append "</color>" themselves, or the orange
// would run on into the rest of the sentence.
const char* const kOrange = "<color=\"#FF7700\">";

void SetText(const mv::Ref<mv::Label>& label, const std::string& text) {
    if (auto* l = label.get()) l->text = text;
}

// The caption of an alternative button: the label of its child "Text".
std::string CaptionOf(const mv::Ref<mv::Button>& button) {
    // A missing button, child or label gives an empty caption. For the two word panels that equals
    // no choice at all, since CheckAnswerMemoryQuestion ignores an empty one.
    auto* b = button.get();
    if (!b) return {};
    auto* child = b->transform().Find("Text");
    auto* label = child ? child->GetComponent<mv::Label>() : nullptr;
    return label ? label->text : std::string();
}

void SetCaption(const mv::Ref<mv::Button>& button, const std::string& text) {
    auto* b = button.get();
    auto* child = b ? b->transform().Find("Text") : nullptr;
    if (auto* label = child ? child->GetComponent<mv::Label>() : nullptr) label->text = text;
}

}  // namespace

// Puts the question into the panel of its type and drops what the learner entered for the one
// before. Where TextsOf has no texts for the language, the memory heading keeps its old text.
void Game::FillPanel(const AssessmentQuestion& q) {
    const std::string head = Numbered(q);
    const AssessmentTexts* t = TextsOf(language());
    switch (q.type) {
        case ASSESSMENT_QUESTION::COMPLETE:
            if (auto* input = complete_answerInput.get()) input->SetTextWithoutNotify("");
            SetText(complete_perguntaTxt, head + lacunaStr + q.questionTxt2);
            break;
        case ASSESSMENT_QUESTION::MEMORY:
            // Without this, CheckAnswerMemoryQuestion would accept the word chosen for the
            // previous question before the learner has touched a button.
            chosenMemoryAlternative.clear();
            if (t) SetText(memory_perguntaTxt, head + t->conceptBlank);
            for (std::size_t i = 0; i < memory_alternativesBtns.size(); ++i) {
                auto* b = memory_alternativesBtns[i].get();
                if (!b) continue;
                // With 4 buttons and 3 alternatives, the last button (i = 3) is switched off. It
                // is switched on again by a later question that has a fourth alternative.
                // Alternatives beyond the last button are not shown.
                const bool offered = i < q.alternatives.size();
                b->gameObject().SetActive(offered);
                if (offered) SetCaption(memory_alternativesBtns[i], q.alternatives[i]);
            }
            break;
        case ASSESSMENT_QUESTION::DRAG:
            chosenMemoryAlternative.clear();
            SetText(drag_perguntaTxt, head + lacunaStr + q.questionTxt2);
            // The bank offers as many words as there are buttons; a shorter list hides the rest.
            for (std::size_t i = 0; i < drag_alternativesBtns.size(); ++i) {
                auto* b = drag_alternativesBtns[i].get();
                if (!b) continue;
                const bool offered = i < q.alternatives.size();
                b->gameObject().SetActive(offered);
                if (offered) SetCaption(drag_alternativesBtns[i], q.alternatives[i]);
            }
            break;
        // The buttons' captions are not written here, and ChooseChoiceAlternative judges whatever
        // caption the pressed button carries.
        case ASSESSMENT_QUESTION::CHOICE: SetText(choice_perguntaTxt, head); break;
        case ASSESSMENT_QUESTION::HANGMAN:
        case ASSESSMENT_QUESTION::NONE: break;
    }
}

// [Complete the sentence] ---------------------------------------------------------------------

void Game::UpdateCompleteInput() {
    // The index is compared first, so Current() is not asked for a question once the last one has
    // passed.
    if (currentQuestion >= nQuestions || Current().type != ASSESSMENT_QUESTION::COMPLETE) return;
    const AssessmentQuestion& q = Current();
    const std::string typed = complete_answerInput ? complete_answerInput->text() : std::string();
    // An emptied field brings the gap marker back. Otherwise the typed word stands in the gap:
    // "casa" gives the numbered text, an orange " casa " and then questionTxt2.
    if (typed.empty()) SetText(complete_perguntaTxt, Numbered(q) + lacunaStr + q.questionTxt2);
    else SetText(complete_perguntaTxt, Numbered(q) + kOrange + " " + typed + " </color>" + q.questionTxt2);
}

void Game::CheckAnswerCompleteQuestion() {
    if (!answering_ || Current().type != ASSESSMENT_QUESTION::COMPLETE) return;
    const std::string typed = complete_answerInput ? complete_answerInput->text() : std::string();
    // An empty field does not count as an answer: nothing is recorded and the question stays open.
    if (typed.empty()) return;
    const bool correct = CompleteAnswerMatches(Current().answer, typed);
    Record(typed, correct, complete_panel.get());
}

// [Memory cards and fill the blank] -----------------------------------------------------------

void Game::ChooseMemoryAlternative(int i) {
    // Choosing only marks a word. Another press replaces it, and nothing is recorded until
    // CheckAnswerMemoryQuestion runs.
    if (!answering_) return;
    const AssessmentQuestion& q = Current();
    if (q.type == ASSESSMENT_QUESTION::MEMORY) {
        if (i < 0 || i >= static_cast<int>(memory_alternativesBtns.size())) return;
        // The choice is kept as the caption's text and not as the index, because the check
        // compares it with the answer's text.
        const std::string caption = CaptionOf(memory_alternativesBtns[i]);
        const AssessmentTexts* t = TextsOf(language());
        if (t) SetText(memory_perguntaTxt, Numbered(q) + t->conceptChosen + caption + "</color>");
        chosenMemoryAlternative = caption;
    } else if (q.type == ASSESSMENT_QUESTION::DRAG) {
        if (i < 0 || i >= static_cast<int>(drag_alternativesBtns.size())) return;
        const std::string caption = CaptionOf(drag_alternativesBtns[i]);
        SetText(drag_perguntaTxt, Numbered(q) + " " + kOrange + caption + "</color> " + q.questionTxt2);
        chosenMemoryAlternative = caption;
    }
}

void Game::CheckAnswerMemoryQuestion() {
    if (!answering_ || chosenMemoryAlternative.empty()) return;
    const AssessmentQuestion& q = Current();
    if (q.type != ASSESSMENT_QUESTION::MEMORY && q.type != ASSESSMENT_QUESTION::DRAG) return;
    // Compared exactly, capitals and spaces included, since the caption was copied from the
    // question's alternatives. Both types share this check, so the panel is looked up by type.
    Record(chosenMemoryAlternative, chosenMemoryAlternative == q.answer, PanelOf(q.type));
}

// [Choice buttons] ----------------------------------------------------------------------------

void Game::ChooseChoiceAlternative(int i) {
    // This type has no separate confirming step: the first accepted press is judged and recorded
    // at once.
    if (!answering_ || Current().type != ASSESSMENT_QUESTION::CHOICE) return;
    if (i < 0 || i >= static_cast<int>(choice_alternativesBtns.size())) return;
    const std::string caption = CaptionOf(choice_alternativesBtns[i]);
    const bool correct = ChoiceAnswerMatches(Current().answer, caption);
    Record(caption, correct, choice_panel.get());
}

}  // namespace moravel
