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
#include "shell/pref_keys.h"

namespace moravel {

namespace {

constexpr float kPassGrade = 70.0f;
const glm::vec4 kClosedStage{0.733f, 0.733f, 0.733f, 1.0f};
const glm::vec4 kRed{0.69f, 0.0f, 0.125f, 1.0f};  // red that keeps 4.5:1 on the light panel
const glm::vec4 kCompletedGreen{0.0f, 0.5f, 0.0f, 1.0f};

struct Trio {
    std::string en, pt, es;
    const std::string& In(int language, const std::string& fallback) const {
        return ByLanguage(language, en, pt, es, fallback);
    }
};

Trio ReviewsReceived(const std::string& n) {
    return {"Your essay was reviewed " + n + " time(s).", "Suas questões dissertativas foram corrigidas " + n + " vez(es).",
            "Sus evaluaciones se corrigieron " + n + " veces."};
}
Trio ReviewsGiven(const std::string& n) {
    return {"You reviewed " + n + " classmate(s).", "Você avaliou " + n + " colega(s).",
            "Usted ha corregido " + n + " compañero(s) de clase."};
}
const Trio kGradedHead{"Your essay was reviewed !", "Suas questões dissertativas foram corrigidas!",
                       "Sus evaluaciones fueron corregidos."};
const Trio kGradeLead{"\n\nYour final result: ", "\n\nSua nota final: ", "\n\nSu puntuación final: "};
const Trio kBelowPass{" (you need score 70.0 or higher. Please try again.)",
                      " (você precisa de uma nota 70.0 ou maior. Por favor, tente novamente.)",
                      " (que necesita una nota 70.0 o superior. Por favor, inténtelo de nuevo.)"};
const Trio kStepCompleted{"Step completed.", "Etapa concluída.", "Paso completado."};
const Trio kCourseCompleted{"Congratulations, you completed the course.", "Parabéns, você completou o curso.",
                            "Felicitaciones, completó el curso."};
const Trio kEssaysCompleted{"You completed essay questions on ", "Você completou as questões dissertativas em ",
                            "Ha completado las preguntas de ensayo en "};

void SetTrio(const mv::Ref<mv::Label>& label, int language, const Trio& text) {
    if (auto* l = label.get()) l->text = text.In(language, l->text);
}

bool Known(int language) { return language >= LANG_EN && language <= LANG_ES; }

}  // namespace

void ManagerPeerReview::UpdateStages() { StartTask(RequestFinalResult()); }

mv::Task ManagerPeerReview::RequestFinalResult() {
    auto call = CourseClient(engine()).GetPeerStatus(UserId(), Language());
    co_await mv::WaitFor(call);
    auto reply = call.result();
    if (!reply.answered()) co_return;  // silent: reopening the screen tries again

    if (reply) {  // "0": no essays sent yet, nothing changes
        UnlockReviewPanel();  // the essays were sent
        const PeerStatus& status = *reply;
        if (status.fields.size() >= 2) {
            if (!status.reviews) co_return;  // not a status: nothing more changes
            int n = *status.reviews;
            const std::string& g = status.gradeText;
            int language = Language();
            auto& prefs = engine().prefs();
            if (Known(language)) {
                if (auto* l = txtResult.get()) l->color = resultColour_;
                SetTrio(txtResult, language, ReviewsReceived(std::to_string(n)));
                if (n >= 2) {
                    if (auto* l = txtResult.get()) l->text += kGradeLead.In(language, "") + g;
                    FinishPeerReview();
                }
                if (g != "0") {
                    SetText(txtResult, kGradedHead.In(language, "") + kGradeLead.In(language, "") + g);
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
                        if (Known(language)) l->text += kBelowPass.In(language, "");
                    }
                    SetShown(btnRestartPeerReview, true);
                }
            }
            if (status.completionDate) {
                const std::string& date = *status.completionDate;
                if (auto* l = txtCompleted.get(); l && Known(language)) l->text = kEssaysCompleted.In(language, "") + date + ".";
                SetShown(txtCompleted, true);
                prefs.SetInt(PerUserKey(keys::completedEssay), 1);
                prefs.SetString(PerUserKey(keys::completedEssayDate), txtCompleted ? txtCompleted->text : std::string());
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
    int language = Language();
    SetTrio(txtReviwed, language, ReviewsGiven(std::to_string(n)));
    engine().prefs().SetInt(PerUserKey(keys::reviewed), n);
    if (n == 100) SetTrio(txtReviwed, language, kStepCompleted);
    if (n >= 2) UnlockResultPanel();
}

void ManagerPeerReview::FinishPeerReview() {
    SetShown(peerReviewChecks[2], true);
    engine().prefs().SetInt(PerUserKey(keys::FinishedPeerReview), 1);
    if (auto* object = engine().scenes().FindWithTag("ManagerCell"))
        if (auto* cell = object->GetComponent<ManagerCell>()) cell->UpdateAllProgress();
    SetTrio(txtFinal, Language(), kCourseCompleted);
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
    int language = Language();
    if (auto* l = txtResult.get()) l->color = resultColour_;
    SetTrio(txtResult, language, ReviewsReceived("0"));
    SetTrio(txtReviwed, language, ReviewsGiven("0"));
}

}  // namespace moravel
