// Peer review screen: the status refresh each time the screen opens (essays sent, reviews
// received and the final grade, reviews given), the completion of the peer review for
// the course progress, and the restart after a final grade below the pass mark.
#include "peerreview/manager_peer_review.h"

#include "course/course_client.h"
#include "course/manager_cell.h"
#include "course/scene_refs.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/io/prefs.h"
#include "platform/io/text.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "shell/language.h"
#include "shell/learner_texts.h"
#include "shell/pref_keys.h"

namespace moravel {

namespace {

constexpr float kPassGrade = 70.0f;
const glm::vec4 kClosedStage{0.733f, 0.733f, 0.733f, 1.0f};
const glm::vec4 kRed{0.69f, 0.0f, 0.125f, 1.0f};  // red that keeps 4.5:1 on the light panel
const glm::vec4 kCompletedGreen{0.0f, 0.5f, 0.0f, 1.0f};

}  // namespace

void ManagerPeerReview::UpdateStages() { StartTask(RequestFinalResult()); }

mv::Task ManagerPeerReview::RequestFinalResult() {
    auto call = CourseClient(engine()).GetPeerStatus(UserId(), Language());
    co_await mv::WaitFor(call);
    auto reply = call.result();
    if (!reply.answered()) co_return;  // silent: reopening the screen tries again

    if (reply) {              // "0": no essays sent yet, nothing changes
        UnlockReviewPanel();  // the essays were sent
        const PeerStatus& status = *reply;
        if (status.fields.size() >= 2) {
            if (!status.reviews) co_return;  // not a status: nothing more changes
            int n = *status.reviews;
            const std::string& g = status.gradeText;
            auto& prefs = engine().prefs();
            const LearnerTexts* texts = LearnerTexts::For(engine(), Language());  // none: labels stay
            if (texts) {
                if (auto* l = txtResult.get()) l->color = resultColour_;
                SetCount(txtResult, &LearnerTexts::peerReceivedBefore, n, &LearnerTexts::peerReceivedAfter);
                if (n >= 2) {
                    if (auto* l = txtResult.get()) l->text += texts->peerGradeLead + g;
                    FinishPeerReview();
                }
                if (g != "0") {
                    SetText(txtResult, texts->peerGradedHead + texts->peerGradeLead + g);
                    FinishPeerReview();
                }
            }
            prefs.SetInt(PerUserKey(keys::gotReviews), n);
            if (n == 2) {
                const auto& grade = status.grade;
                if (!grade) co_return;
                prefs.SetFloat(PerUserKey(keys::finalGrade), static_cast<float>(*grade));
                if (*grade < kPassGrade) {
                    if (auto* l = txtResult.get()) {
                        l->color = kRed;
                        if (texts) l->text += texts->peerBelowPass;
                    }
                    SetShown(btnRestartPeerReview, true);
                }
            }
            if (status.completionDate) {
                const std::string& date = *status.completionDate;
                if (auto* l = txtCompleted.get(); l && texts) l->text = texts->peerEssaysCompleted + date + ".";
                SetShown(txtCompleted, true);
                prefs.SetInt(PerUserKey(keys::completedEssay), 1);
                prefs.SetString(PerUserKey(keys::completedEssayDate),
                                txtCompleted ? txtCompleted->text : std::string());
            }
        }
    }
    StartTask(GetNCorrigidas());
}

mv::Task ManagerPeerReview::GetNCorrigidas() {
    auto call = CourseClient(engine()).GetReviewsGiven(UserId());
    co_await mv::WaitFor(call);
    auto reply = call.result();
    if (!reply) co_return;  // a failure or "0" (none given yet) changes nothing
    int n = *reply;
    SetCount(txtReviwed, &LearnerTexts::peerReviewedBefore, n, &LearnerTexts::peerReviewedAfter);
    engine().prefs().SetInt(PerUserKey(keys::reviewed), n);
    if (n == 100) SetTextByLanguage(txtReviwed, engine(), Language(), &LearnerTexts::peerStepCompleted);
    if (n >= 2) UnlockResultPanel();
}

void ManagerPeerReview::FinishPeerReview() {
    SetShown(peerReviewChecks[2], true);
    engine().prefs().SetInt(PerUserKey(keys::FinishedPeerReview), 1);
    if (auto* object = engine().scenes().FindWithTag("ManagerCell"))
        if (auto* cell = object->GetComponent<ManagerCell>()) cell->UpdateAllProgress();
    SetTextByLanguage(txtFinal, engine(), Language(), &LearnerTexts::peerCourseCompleted);
    if (auto* l = txtFinal.get()) l->color = kCompletedGreen;
}

// A fresh attempt on this device; the server learns of it when the next answers arrive.
// The course-progress credit of a completed peer review stays.
void ManagerPeerReview::RestartPeerReview() {
    SetInteractable(btnAnswer, true);
    for (int stage : {1, 2})
        if (auto* image = peerReviewPanels[stage].get()) image->color = kClosedStage;
    SetInteractable(btnReview, false);
    for (auto& check : peerReviewChecks) SetShown(check, false);
    SetShown(btnRestartPeerReview, false);
    auto& prefs = engine().prefs();
    prefs.SetInt(PerUserKey(keys::completedEssay), 0);
    prefs.SetInt(PerUserKey(keys::reviewed), 0);
    prefs.SetInt(PerUserKey(keys::gotReviews), 0);
    prefs.SetFloat(PerUserKey(keys::finalGrade), 0.0f);
    SetShown(txtCompleted, false);
    if (auto* l = txtResult.get()) l->color = resultColour_;
    SetCount(txtResult, &LearnerTexts::peerReceivedBefore, 0, &LearnerTexts::peerReceivedAfter);
    SetCount(txtReviwed, &LearnerTexts::peerReviewedBefore, 0, &LearnerTexts::peerReviewedAfter);
}

}  // namespace moravel
