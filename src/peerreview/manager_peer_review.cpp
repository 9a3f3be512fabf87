// Peer review screen: opening, the stage changes, answering the two essays and reviewing
// a classmate's two essays, with their uploads and messages.
#include "peerreview/manager_peer_review.h"

#include "course/course_client.h"
#include "course/manager_cell.h"
#include "course/scene_refs.h"
#include "peerreview/essay_draft.h"
#include "peerreview/peer_review_strings.h"
#include "platform/backend/backend.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/engine.h"
#include "platform/io/date.h"
#include "platform/io/device.h"
#include "platform/io/prefs.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/toggle.h"
#include "shell/google_analytics.h"
#include "shell/language.h"
#include "shell/learner_texts.h"
#include "shell/pref_keys.h"

#include <chrono>

namespace moravel {

namespace {

const glm::vec4 kOpenStage{1.0f, 1.0f, 1.0f, 1.0f};

// Null when the scene has no object with this tag or the object lacks the component; callers must
// check.
ManagerCell* FindManagerCell(mv::Engine& engine) {
    auto* object = engine.scenes().FindWithTag("ManagerCell");
    return object ? object->GetComponent<ManagerCell>() : nullptr;
}

// The rubric level of a row: the index of its first toggle that is on, -1 when none is.
int RowLevel(const std::array<mv::Ref<mv::Toggle>, 3>& row) {
    for (int i = 0; i < 3; ++i)
        if (auto* t = row[i].get(); t && t->isOn()) return i;
    // Kept apart from 0, which is a real level: EnviarCorrecao refuses a review while any row
    // gives -1.
    return -1;
}

std::array<int, 3> Levels(const PeerQuestionToReview& r) {
    return {RowLevel(r.rubrica1), RowLevel(r.rubrica2), RowLevel(r.rubrica3)};
}

// A classmate's text shown as typed: markup the labels would read as formatting keeps
// its "<" visible (as "‹"), so nothing of it disappears.
std::string AsPlainText(const std::string& text) {
    // Text that holds no markup is returned untouched; otherwise every "<" in it is replaced, not
    // just those that open a tag.
    if (mv::StripRichText(text) == text) return text;
    std::string out;
    for (char c : text) out += c == '<' ? std::string("\u2039") : std::string(1, c);
    return out;
}

// Bounds-checked access: a question index outside the list gives null, which callers treat as
// nothing to show or send.
template <class T>
T* At(std::vector<T>& items, int i) {
    return i >= 0 && i < static_cast<int>(items.size()) ? &items[i] : nullptr;
}

}  // namespace

// [Hooks and helpers] ------------------------------------------------------------------------

void ManagerPeerReview::Start() {
    if (auto* l = txtResult.get()) resultColour_ = l->color;
    // Every change of an answer field goes to the draft at once.
    for (auto& q : peerQuestions)
        for (auto& f : q.inputFields)
            if (auto* field = f.get()) field->onValueChanged.AddListener([this](const std::string&) { SaveDraft(); });
    // The draft is loaded once here and again at each StartFinalAssessment, because the stored
    // user may have changed in between.
    RestoreDraft();
}

// The untouched placeholder goes away when the learner starts writing in its field.
void ManagerPeerReview::Update() {
    // currentQuestion reaches 2 once both essays are handed in, and randomQuestions has only two
    // entries, so the check must come before the lookup.
    if (!panelAnswerPeerReview || !panelAnswerPeerReview->activeInHierarchy() || currentQuestion > 1) return;
    if (auto* q = At(peerQuestions, randomQuestions[currentQuestion]))
        for (auto& f : q->inputFields)
            if (auto* field = f.get(); field && field->isFocused() && IsUntouchedAnswer(field->text()))
                field->SetText("");
}

int ManagerPeerReview::Language() const {
    int stored = engine().prefs().GetInt(keys::language, 0);
    return ResolveLanguage(stored, engine().device().systemLanguage);
}

void ManagerPeerReview::SetMessage(std::string LearnerTexts::*message) {
    SetTextByLanguage(messageTxt, engine(), Language(), message);
}

// The message panel with its label and, when the exchange has ended, its close button.
void ManagerPeerReview::ShowMessageParts(bool label, bool closeButton) {
    // False leaves the label as it is rather than hiding it, whereas closeButton sets its button
    // either way. Uploads pass false for both, so the panel stays without a close button until the
    // exchange ends.
    if (label) SetShown(messageTxt, true);
    SetShown(panelMessage, true);
    SetShown(buttonCloseMessage, closeButton);
}

void ManagerPeerReview::PlayCorrectSound() {
    if (correctSound.empty()) return;
    glm::vec3 at{0.0f};
    // Without a main camera the sound is played at the world origin.
    if (auto* cam = mv::Camera::main(engine())) at = cam->transform().position();
    engine().backend().PlaySound(correctSound, at, 1.0f);
}

std::string ManagerPeerReview::UserId() const { return engine().prefs().GetString(keys::idUsuario); }

std::string ManagerPeerReview::PerUserKey(const char* prefix) const { return keys::PerUser(prefix, UserId()); }

// Outside 0..2 the fields show the English placeholder.
std::string ManagerPeerReview::UntouchedAnswer(int language) const {
    const LearnerTexts* texts = LearnerTexts::For(engine(), language);
    if (!texts) texts = LearnerTexts::For(engine(), LANG_EN);
    return texts->peerUntouchedAnswer;
}

// All three languages are compared because a field or a stored draft may hold the placeholder of a
// language used earlier. The match is exact: one added character makes it an answer.
bool ManagerPeerReview::IsUntouchedAnswer(const std::string& text) const {
    for (int language : {LANG_EN, LANG_PT, LANG_ES})
        if (text == LearnerTexts::For(engine(), language)->peerUntouchedAnswer) return true;
    return false;
}

void ManagerPeerReview::SetCount(const mv::Ref<mv::Label>& label, std::string LearnerTexts::*before, int n,
                                 std::string LearnerTexts::*after) {
    if (const LearnerTexts* texts = LearnerTexts::For(engine(), Language()))
        SetText(label, texts->*before + std::to_string(n) + texts->*after);
}

// [Draft] ------------------------------------------------------------------------------------

void ManagerPeerReview::SaveDraft() {
    // Every question is saved, not just the two chosen ones, and a missing field is stored as an
    // empty text, so positions in the draft match those in peerQuestions. Placeholders are saved
    // as well; RestoreDraft sorts them out.
    EssayDraft draft;
    for (auto& q : peerQuestions) {
        auto& texts = draft.emplace_back();
        for (auto& f : q.inputFields) texts.push_back(f ? f->text() : std::string());
    }
    engine().prefs().SetString(PerUserKey(keys::essayDraft), EncodeEssayDraft(draft));
}

// Each field takes its text from the current user's draft, or the untouched placeholder:
// a learner never sees what another learner typed on this device.
void ManagerPeerReview::RestoreDraft() {
    EssayDraft draft = DecodeEssayDraft(engine().prefs().GetString(PerUserKey(keys::essayDraft)));
    const std::string untouched = UntouchedAnswer(Language());
    for (size_t q = 0; q < peerQuestions.size(); ++q)
        for (size_t i = 0; i < peerQuestions[q].inputFields.size(); ++i)
            if (auto* field = peerQuestions[q].inputFields[i].get()) {
                // A draft may have fewer questions or parts than the screen, so both indices are
                // checked first. A saved placeholder counts as no text and is replaced by the one
                // for the current language.
                bool kept = q < draft.size() && i < draft[q].size() && !IsUntouchedAnswer(draft[q][i]);
                // Set without notifying, because the listener added in Start would call SaveDraft
                // and overwrite the stored draft while later fields are still waiting for their
                // text.
                field->SetTextWithoutNotify(kept ? draft[q][i] : untouched);
            }
}

// Only the stored copy is emptied; the fields keep their text until the next RestoreDraft.
void ManagerPeerReview::ClearDraft() { engine().prefs().SetString(PerUserKey(keys::essayDraft), ""); }

// [Screen and stages] ------------------------------------------------------------------------

void ManagerPeerReview::ShowPanelPeerReview(bool b) {
    if (!b) {
        SetShown(panelPeerReview, false);
        return;
    }
    SetShown(panelPeerReview, true);
    if (auto* cell = FindManagerCell(engine())) {
        cell->CloseMenu();
        cell->OpenPanelMissions(false);
    }
    // Runs on each opening, after the panel is shown, so the stages are brought up to date every
    // time.
    UpdateStages();
}

void ManagerPeerReview::ShowMessagePanel(bool b) { SetShown(panelMessage, b); }

// Moves the screen from stage one to stage two: index 0 of the checks marks answering as done,
// index 1 of the panels is the review stage. The answer button is switched off here, so the essays
// are not sent twice.
void ManagerPeerReview::UnlockReviewPanel() {
    SetShown(peerReviewChecks[0], true);
    SetInteractable(btnAnswer, false);
    if (auto* image = peerReviewPanels[1].get()) image->color = kOpenStage;
    SetInteractable(btnReview, true);
}

// The same step from stage two to stage three. There is no button to enable, since the result
// stage has none among these.
void ManagerPeerReview::UnlockResultPanel() {
    SetShown(peerReviewChecks[1], true);
    SetInteractable(btnReview, false);
    if (auto* image = peerReviewPanels[2].get()) image->color = kOpenStage;
}

// [Answering] --------------------------------------------------------------------------------

void ManagerPeerReview::ShowPanelAnswerPeerReview(bool b) {
    if (!b) {
        SetShown(panelAnswerPeerReview, false);
        return;
    }
    LogScreen("AvaliacaoFinal_parte2_responder");
    // The panel is not opened here: the task opens it through StartFinalAssessment once the
    // exchange has ended.
    StartTask(RequestFinalAssessment());
}

// Asks the server which two essays to answer. Every outcome ends in StartFinalAssessment, so a
// learner without a connection or with a refusal can still write, using the questions already in
// randomQuestions; failures also put up a message.
mv::Task ManagerPeerReview::RequestFinalAssessment() {
    auto call = CourseClient(engine()).GetEssayQuestions(UserId(), Language());
    co_await mv::WaitFor(call);
    auto reply = call.result();
    if (!reply.answered()) {
        SetMessage(&LearnerTexts::noInternet);
        ShowMessageParts(false, true);
        co_await mv::NextFrame{};
        StartFinalAssessment();  // with the questions chosen before
        co_return;
    }
    if (reply.refused()) {
        SetMessage(&LearnerTexts::peerRefused);
        ShowMessageParts(true, true);
        co_await mv::NextFrame{};
        StartFinalAssessment();
        co_return;
    }
    // A reply that names no two known questions keeps the questions chosen before.
    if (reply) {
        auto chosen = ZeroBasedQuestions(reply->numbers, static_cast<int>(peerQuestions.size()));
        if (chosen) randomQuestions = *chosen;
    }
    StartFinalAssessment();
}

// Begins a fresh attempt at the first chosen question, also when the panel is reopened halfway.
// Entries collected so far are dropped, but the typed texts come back from the draft.
void ManagerPeerReview::StartFinalAssessment() {
    currentQuestion = 0;
    formatedAnswer.clear();
    for (auto& q : peerQuestions) SetShown(q.panelQuestion, false);
    RestoreDraft();
    // Game time in seconds; EnviarResposta subtracts it to get the time spent on the first essay.
    startedTime = engine().time().time();
    SetShown(panelAnswerPeerReview, true);
    if (auto* q = At(peerQuestions, randomQuestions[0])) SetShown(q->panelQuestion, true);
}

// Hands in the essay on display and moves to the next, or starts the upload after the second. The
// parameter is ignored: currentQuestion decides which essay is meant.
void ManagerPeerReview::EnviarResposta(int) {
    if (currentQuestion > 1) return;
    auto* q = At(peerQuestions, randomQuestions[currentQuestion]);
    if (!q) return;
    std::vector<std::string> parts;
    for (auto& f : q->inputFields) {
        std::string text = f ? f->text() : std::string();
        // One untouched field refuses the whole essay. Nothing has been changed at this point, so
        // the learner can fill it in and send again.
        if (IsUntouchedAnswer(text)) return;
        parts.push_back(text);
    }
    finalInterval = engine().time().time() - startedTime;
    // The separator goes in front of the second entry only, giving first@second.
    if (currentQuestion == 1) formatedAnswer += "@";
    formatedAnswer += AnswerEntry(randomQuestions[currentQuestion], parts, finalInterval);

    SetShown(q->panelQuestion, false);
    ++currentQuestion;
    if (currentQuestion == 1) {
        // The clock restarts for the second essay, so each entry carries its own duration: opened
        // at 10 s and sent at 70 s gives 60, then sent at 100 s gives 30.
        startedTime = engine().time().time();
        if (auto* next = At(peerQuestions, randomQuestions[1])) SetShown(next->panelQuestion, true);
    } else {
        SetShown(panelAnswerPeerReview, false);
        StartTask(SendAnswersToDB());
    }
}

// Uploads formatedAnswer, which stays in the member, so a retry sends the same text with the same
// durations. The completion flag is set and the draft cleared only after the server accepts; a
// failure leaves both alone.
mv::Task ManagerPeerReview::SendAnswersToDB() {
    // Hidden while the upload runs, so a second one cannot be started with it; it returns as soon
    // as a reply or a failure is known.
    SetShown(buttonSendAnswerAgain, false);
    ShowMessageParts(false, false);
    SetMessage(&LearnerTexts::peerSendingAnswers);

    auto call = CourseClient(engine()).SendEssayAnswers(UserId(), engine().prefs().GetString(keys::idTurma), Language(),
                                                        formatedAnswer);
    co_await mv::WaitFor(call);
    auto reply = call.result();
    // No answer at all is told apart from an answer that is not a success: the first shows the
    // connection message, the second the refusal. Both offer the retry and the close button.
    if (!reply.answered()) {
        SetMessage(&LearnerTexts::noInternet);
        SetShown(buttonSendAnswerAgain, true);
        ShowMessageParts(false, true);
        co_return;
    }
    SetShown(buttonSendAnswerAgain, true);
    if (!reply) {
        SetMessage(&LearnerTexts::peerRefused);
        ShowMessageParts(true, true);
        co_return;
    }

    // Read once, so that the date order and the sentence around it agree. The fifth of March
    // starts 03/05 in English and 05/03 otherwise.
    int language = Language();
    SetMessage(&LearnerTexts::peerAnswersAccepted);
    std::string date =
        mv::FormatLocalDate(std::chrono::system_clock::now(), language == LANG_EN ? "MM/dd/yyyy" : "dd/MM/yyyy");
    SetTextByLanguage(txtCompleted, engine(), language, &LearnerTexts::peerEssaysCompleted, "", date + ".");
    SetShown(buttonSendAnswerAgain, false);
    auto& prefs = engine().prefs();
    prefs.SetInt(PerUserKey(keys::completedEssay), 1);
    // The whole sentence is stored, not the bare date, so it must be read after the label has been
    // set. It keeps the language of the moment of sending.
    prefs.SetString(PerUserKey(keys::completedEssayDate), txtCompleted ? txtCompleted->text : std::string());
    ClearDraft();  // sent: the next answering starts from empty fields
    UnlockReviewPanel();
    SetShown(txtCompleted, true);
    PlayCorrectSound();
    SetShown(buttonCloseMessage, true);
}

// Needs no new input: the task reads the answers collected by EnviarResposta.
void ManagerPeerReview::TryToSendAnswersAgain() { StartTask(SendAnswersToDB()); }

// [Reviewing] --------------------------------------------------------------------------------

void ManagerPeerReview::ShowPanelReviewPeerReview(bool b) {
    if (!b) {
        SetShown(panelReviewPeerReview, false);
        return;
    }
    LogScreen("AvaliacaoFinal_parte2_corrigir");
    // As with answering, the task opens the panel, but here only when two essays to review have
    // arrived.
    StartTask(RequestAssessmentToReview());
}

// Fetches a classmate's two essays and fills the review pages. Unlike RequestFinalAssessment it
// stops on every failure with a message, since there is nothing to review without a reply.
mv::Task ManagerPeerReview::RequestAssessmentToReview() {
    currentQuestionReview = 0;
    rubricas.clear();
    auto call = CourseClient(engine()).GetEssayToReview(UserId(), Language());
    co_await mv::WaitFor(call);
    auto reply = call.result();
    if (!reply.answered()) {
        SetMessage(&LearnerTexts::noInternet);
        ShowMessageParts(false, true);
        co_return;
    }
    if (reply.refused()) {
        SetMessage(&LearnerTexts::peerNothingToReview);
        ShowMessageParts(true, true);
        co_return;
    }
    // Must stay ahead of the loop below, which uses each essay's question number as an index into
    // peerQuestionsToReview without another check.
    if (!reply || !ReviewsTwoKnownEssays(*reply, static_cast<int>(peerQuestionsToReview.size()))) {
        // A reply without two essays to review cannot be reviewed: the panel stays closed.
        SetMessage(&LearnerTexts::peerRefused);
        ShowMessageParts(true, true);
        co_return;
    }
    // Kept for SendReviewToDB, which names the reviewed assessment by it.
    idAvaliacao = reply->idAvaliacao;
    for (size_t e = 0; e < 2; ++e) {
        auto& essay = reply->essays[e];
        auto& r = peerQuestionsToReview[essay.question];
        // Runs over the labels rather than the parts, so a label without a part is emptied and
        // shows nothing of the previous classmate's essay.
        for (size_t i = 0; i < r.respostasColega.size(); ++i)
            SetText(r.respostasColega[i], i < essay.parts.size() ? AsPlainText(essay.parts[i]) : std::string());
        // A new classmate gets a fresh rubric.
        for (auto* row : {&r.rubrica1, &r.rubrica2, &r.rubrica3})
            for (auto& t : *row)
                if (auto* toggle = t.get()) toggle->SetIsOnWithoutNotify(false);
        randomQuestionsToReview[e] = essay.question;
        // Called after the labels have their new text, because the layout depends on it.
        if (layOutReview) layOutReview(essay.question);
    }
    // Pages may still be visible from an earlier review, so all are hidden before the first is
    // shown.
    for (auto& r : peerQuestionsToReview) SetShown(r.panelQuestion, false);
    SetShown(panelReviewPeerReview, true);
    SetShown(peerQuestionsToReview[randomQuestionsToReview[0]].panelQuestion, true);
}

// Checks the rubric on display, then shows the second page or sends both. As in EnviarResposta,
// the parameter is ignored and the counter, which ends at 2, blocks further presses.
void ManagerPeerReview::EnviarCorrecao(int) {
    if (currentQuestionReview > 1) return;
    auto* r = At(peerQuestionsToReview, randomQuestionsToReview[currentQuestionReview]);
    if (!r) return;
    // Levels 2, 0 and -1 are refused because of the last one; 2, 0 and 0 pass, as 0 is the first
    // toggle.
    for (int level : Levels(*r))
        if (level < 0) return;  // a criterion left blank

    if (currentQuestionReview == 0) {
        SetShown(r->panelQuestion, false);
        if (auto* next = At(peerQuestionsToReview, randomQuestionsToReview[1])) SetShown(next->panelQuestion, true);
    } else {
        SetShown(r->panelQuestion, false);
        auto* first = At(peerQuestionsToReview, randomQuestionsToReview[0]);
        // Both entries are built here, the first from toggles that kept their state while their
        // page was hidden. rubricas must be complete before the task starts, because the upload
        // reads it.
        rubricas = ReviewEntry(randomQuestionsToReview[0], first ? Levels(*first) : std::array<int, 3>{}) + "@" +
                   ReviewEntry(randomQuestionsToReview[1], Levels(*r));
        StartTask(SendReviewToDB());
        SetShown(panelReviewPeerReview, false);
    }
    ++currentQuestionReview;
}

// Follows the same course as SendAnswersToDB: the retry button is hidden during the upload, and
// idAvaliacao and rubricas stay in members so that a retry repeats the same review.
mv::Task ManagerPeerReview::SendReviewToDB() {
    SetShown(buttonSendReviewAgain, false);
    ShowMessageParts(false, false);
    SetMessage(&LearnerTexts::peerSendingReview);

    auto call = CourseClient(engine()).SendReview(UserId(), idAvaliacao, rubricas);
    co_await mv::WaitFor(call);
    auto reply = call.result();
    if (!reply.answered()) {
        SetMessage(&LearnerTexts::noInternet);
        SetShown(buttonSendReviewAgain, true);
        ShowMessageParts(false, true);
        co_return;
    }
    SetShown(buttonSendReviewAgain, true);
    if (!reply) {
        SetMessage(&LearnerTexts::peerRefused);
        ShowMessageParts(true, true);
        co_return;
    }

    auto& prefs = engine().prefs();
    // Counted only after the server has accepted, so a failed upload followed by a retry adds one,
    // not two. A user without a stored count starts from 0.
    int n = prefs.GetInt(PerUserKey(keys::reviewed), 0) + 1;
    SetMessage(&LearnerTexts::peerReviewAccepted);
    SetCount(txtReviwed, &LearnerTexts::peerReviewedBefore, n, &LearnerTexts::peerReviewedAfter);
    prefs.SetInt(PerUserKey(keys::reviewed), n);
    // The first accepted review gives 1 and leaves the result stage closed; the second gives 2 and
    // opens it.
    if (n > 1) UnlockResultPanel();
    SetShown(buttonSendReviewAgain, false);
    PlayCorrectSound();
    SetShown(buttonCloseMessage, true);
}

// Sends the stored rubric again; the toggles are not read a second time.
void ManagerPeerReview::TryToSendReviewAgain() { StartTask(SendReviewToDB()); }

}  // namespace moravel
