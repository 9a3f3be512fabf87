/*
 * Drives one challenge through a single button whose meaning follows checkButtonState.
 * StartChallenge resets the attempt, then CheckAnswers leads to Check, Redo or Reveal. Check and
 * Redo alternate until all answers are right or the tries run out, when Reveal takes the place of
 * Redo. Both endings hide the button, show the comments and start SendTry, which reads the
 * answers, result and start time left in the shared fields.
 */
#include "activities/challenge/challenge_manager.h"

#include "activities/challenge/answer_key.h"
#include "course/course_client.h"
#include "course/manager.h"
#include "platform/core/time.h"
#include "platform/engine.h"
#include "platform/io/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "shell/pref_keys.h"

#include <cmath>

namespace moravel::activities {

// Null for a language code outside 0 to 2; callers then leave the text on screen as it is. An
// absent preference counts as 0.
const ChallengeCaptions* ChallengeManager::Captions() const {
    const int lang = engine().prefs().GetInt(keys::language, 0);
    return lang >= 0 && lang <= 2 ? &captions[lang] : nullptr;
}

void ChallengeManager::SetCaption(int state) {
    if (const ChallengeCaptions* c = Captions())
        if (auto* label = checkButtonTxt.get()) label->text = c->button[state];
}

void ChallengeManager::ShowComments(bool shown) {
    for (auto& comment : commentObjs)
        if (auto* o = comment.get()) o->SetActive(shown);
}

void ChallengeManager::SetInput(mv::InputField& field, glm::vec4 colour, bool interactable) {
    if (auto* label = field.textComponent.get()) label->color = colour;
    field.interactable = interactable;
}

void ChallengeManager::StartChallenge() {
    startedTime = engine().time().time();
    nTries = 0;
    checkButtonState = 0;
    infoQuestions.clear();
    resposta.clear();
    tempo = 0.0f;
    acertou = "0";
    ShowComments(false);
    for (auto& input : answerInputs)
        if (auto* field = input.get()) {
            field->SetText("");
            SetInput(*field, kNeutral, true);
        }
    SetCaption(0);
    if (auto* button = checkButton.get()) button->gameObject().SetActive(true);
}

// A missing input or an input without a key counts as wrong, so such a challenge can't be solved
// by accident.
bool ChallengeManager::IsCorrectAnswer(int index) const {
    const mv::InputField* field =
        index >= 0 && index < static_cast<int>(answerInputs.size()) ? answerInputs[index].get() : nullptr;
    if (!field || index >= static_cast<int>(correctAnswers.size())) return false;
    return AnswerMatchesKey(field->text(), correctAnswers[index]);
}

std::string ChallengeManager::GetCorrectAnswer(int index) const {
    return index >= 0 && index < static_cast<int>(correctAnswers.size()) ? FirstAcceptedAnswer(correctAnswers[index])
                                                                         : std::string();
}

// The state is the action the button performs now; each action sets the state for the next press.
void ChallengeManager::CheckAnswers() {
    switch (checkButtonState) {
        case 0: Check(); break;
        case 1: Redo(); break;
        case 2: Reveal(); break;
        default: break;
    }
}

void ChallengeManager::Check() {
    // Returning before nTries is raised means that an incomplete form costs no try.
    for (auto& input : answerInputs)
        if (auto* field = input.get(); field && field->text().empty()) return;  // every input first
    nTries += 1;
    resposta.clear();
    bool all = true;
    for (size_t i = 0; i < answerInputs.size(); ++i) {
        mv::InputField* field = answerInputs[i].get();
        if (!field) continue;
        if (i) resposta += ",";
        resposta += field->text();
        const bool right = IsCorrectAnswer(static_cast<int>(i));
        all = all && right;
        // Inputs are locked after a check, so the colours keep matching the text until Redo opens
        // them again.
        SetInput(*field, right ? kCorrect : kWrong, false);
    }
    const ChallengeCaptions* c = Captions();
    mv::Label* feedback = feedbackTxt.get();
    if (all) {
        if (feedback) {
            if (c) feedback->text = c->allCorrect;
            feedback->color = kCorrect;
        }
        if (auto* button = checkButton.get()) button->gameObject().SetActive(false);
        ShowComments(true);
        acertou = "1";
        StartTask(SendTry());
    } else {
        if (feedback) {
            if (c) feedback->text = c->someWrong;
            feedback->color = kWrong;
        }
        checkButtonState = 1;
        SetCaption(1);
        acertou = "0";
    }
    if (feedback) feedback->gameObject().SetActive(true);
    // Runs after the branch above so that it overrides state 1: the third failed check offers the
    // answers instead of another redo. If the third check is all right the button is already
    // hidden, and the state has no effect.
    if (nTries >= kRevealAfter) {
        checkButtonState = 2;
        SetCaption(2);
    }
}

// Right answers stay in place and only wrong ones are emptied. nTries is left alone, since the
// checks add up over the redos towards kRevealAfter.
void ChallengeManager::Redo() {
    checkButtonState = 0;
    SetCaption(0);
    if (auto* feedback = feedbackTxt.get()) feedback->gameObject().SetActive(false);
    for (size_t i = 0; i < answerInputs.size(); ++i)
        if (auto* field = answerInputs[i].get()) {
            if (!IsCorrectAnswer(static_cast<int>(i))) field->SetText("");
            SetInput(*field, kNeutral, true);
        }
}

// resposta is not rebuilt here, so the server gets what the learner typed at the last check and
// not the revealed answers.
void ChallengeManager::Reveal() {
    acertou = "0";
    if (auto* button = checkButton.get()) button->gameObject().SetActive(false);
    if (auto* feedback = feedbackTxt.get()) feedback->gameObject().SetActive(false);
    for (size_t i = 0; i < answerInputs.size(); ++i)
        if (auto* field = answerInputs[i].get()) {
            field->SetText(GetCorrectAnswer(static_cast<int>(i)));
            SetInput(*field, kNeutral, false);
        }
    ShowComments(true);
    StartTask(SendTry());
}

mv::Task ChallengeManager::SendTry() {
    ActivityHost* cell = managerCell.get();
    Manager* record = cell ? cell->Learner() : nullptr;
    if (!record || !record->loggedIn) co_return;  // played without a login: nothing is sent
    tempo = engine().time().time() - startedTime;
    // Question id, answers, result and rounded seconds. Module 2 solved with "sol" and "lua" in 35
    // s gives "648#sol,lua#1#35".
    infoQuestions = std::to_string(moduleId + kQuestionIdBase) + "#" + resposta + "#" + acertou + "#" +
                    std::to_string(static_cast<long>(std::lround(tempo)));
    auto& prefs = engine().prefs();
    // Taken before the wait, because StartChallenge can reset acertou while the request is under
    // way.
    const double solved = acertou == "1" ? 1.0 : 0.0;
    auto call = CourseClient(engine()).SendChallengeAttempt(
        {record->idUsuario, moduleId, prefs.GetString(keys::idTurma), infoQuestions, prefs.GetInt(keys::language, 0)});
    co_await mv::WaitFor(call);
    // Any reply counts: only a transport or HTTP failure leaves the progress alone.
    if (!call.result().answered()) co_return;
    // The scene may have changed during the wait, so the pointers from before it are not reused
    // and both are looked up again.
    cell = managerCell.get();
    record = cell ? cell->Learner() : nullptr;
    if (!cell || !record) co_return;
    const int module = cell->SelectedModule();
    if (module >= 0 && module < static_cast<int>(record->progressoModulos.size()))
        record->progressoModulos[module].progresso[CHALLENGE] = solved;
    cell->updateModuleProgress(module);
    cell->UpdateAllProgress();
}

}  // namespace moravel::activities
