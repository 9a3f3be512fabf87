// The peer review screen of the cell scene: three stages side by side (answer the two
// essays the server chose, review a classmate's two essays with the rubric, see the
// result), the four answering and reviewing exchanges, and the status refresh each time
// the screen opens. Answering, reviewing and the stage changes are in
// manager_peer_review.cpp; the status refresh, completion and restart in
// manager_peer_review_status.cpp.
//
// Every scene reference may be left empty by the builder; the controller then skips what
// it would have shown. What the learner types is kept as a draft per user in the
// preference store, so it survives a failed upload and a restart of the app.
#pragma once

#include "platform/core/object.h"
#include "platform/core/task.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace mv {
class Button;
class Image;
class InputField;
class Label;
class Toggle;
}  // namespace mv

namespace moravel {

struct LearnerTexts;

// One essay question: its panel (with the authored question text) and one input field per
// part of the answer.
struct PeerQuestion {
    mv::Ref<mv::GameObject> panelQuestion;
    std::vector<mv::Ref<mv::InputField>> inputFields;
};

// One essay under review: its panel, the texts that receive the classmate's answer parts,
// and one row of three toggles per rubric criterion (the level is the first toggle on).
struct PeerQuestionToReview {
    mv::Ref<mv::GameObject> panelQuestion;
    std::vector<mv::Ref<mv::Label>> respostasColega;
    std::array<mv::Ref<mv::Toggle>, 3> rubrica1, rubrica2, rubrica3;
};

class ManagerPeerReview : public mv::Component {
public:
    // Lays a review page out again once a classmate's essay fills it (set by the scene).
    std::function<void(int question)> layOutReview;
    // [Screen] -----------------------------------------------------------------------------
    std::string idAvaliacao;
    std::string rubricas;
    mv::Ref<mv::GameObject> buttonSendAnswerAgain;
    mv::Ref<mv::GameObject> buttonSendReviewAgain;
    mv::Ref<mv::GameObject> btnRestartPeerReview;
    std::string correctSound;  // clip below the content folder
    mv::Ref<mv::Label> messageTxt;
    mv::Ref<mv::GameObject> panelMessage;
    mv::Ref<mv::GameObject> buttonCloseMessage;
    mv::Ref<mv::GameObject> panelPeerReview;
    std::array<mv::Ref<mv::Image>, 3> peerReviewPanels;
    std::array<mv::Ref<mv::GameObject>, 3> peerReviewChecks;
    mv::Ref<mv::Button> btnAnswer, btnReview;
    mv::Ref<mv::Label> txtCompleted;
    mv::Ref<mv::Label> txtReviwed;
    mv::Ref<mv::Label> txtResult;
    mv::Ref<mv::Label> txtFinal;
    mv::Ref<mv::GameObject> panelAnswerPeerReview;
    mv::Ref<mv::GameObject> panelReviewPeerReview;
    std::vector<PeerQuestion> peerQuestions;  // by question index
    std::array<int, 2> randomQuestions{0, 1};
    int currentQuestion = 0;
    std::vector<PeerQuestionToReview> peerQuestionsToReview;  // by question index
    std::array<int, 2> randomQuestionsToReview{0, 1};
    int currentQuestionReview = 0;
    std::string formatedAnswer;
    float startedTime = 0.0f;
    float finalInterval = 0.0f;

    // [Hooks] ------------------------------------------------------------------------------
    void Start() override;
    void Update() override;

    // [Screen and stages] ------------------------------------------------------------------
    void ShowPanelPeerReview(bool b);
    void ShowPanelAnswerPeerReview(bool b);
    void ShowPanelReviewPeerReview(bool b);
    void ShowMessagePanel(bool b);
    void UnlockReviewPanel();
    void UnlockResultPanel();

    // [Answering] --------------------------------------------------------------------------
    mv::Task RequestFinalAssessment();
    void StartFinalAssessment();
    void EnviarResposta(int id);
    mv::Task SendAnswersToDB();
    void TryToSendAnswersAgain();

    // [Reviewing] --------------------------------------------------------------------------
    mv::Task RequestAssessmentToReview();
    void EnviarCorrecao(int id);
    mv::Task SendReviewToDB();
    void TryToSendReviewAgain();

    // [Status, completion and restart] -----------------------------------------------------
    void UpdateStages();
    mv::Task RequestFinalResult();
    mv::Task GetNCorrigidas();
    void FinishPeerReview();
    void RestartPeerReview();

    // The placeholder an untouched answer field shows, in each language; such a field
    // cannot be sent.
    bool IsUntouchedAnswer(const std::string& text) const;
    std::string UntouchedAnswer(int language) const;

private:
    // The stored language code (-1 resolved by the device language); the messages leave
    // their labels unchanged for any code outside 0..2.
    int Language() const;
    void SetMessage(std::string LearnerTexts::*message);
    // "Before" n "After" of the stored language; a code outside 0..2 leaves the label.
    void SetCount(const mv::Ref<mv::Label>& label, std::string LearnerTexts::*before, int n,
                  std::string LearnerTexts::*after);
    void ShowMessageParts(bool label, bool closeButton);
    void PlayCorrectSound();
    std::string UserId() const;  // the stored "idUsuario"
    std::string PerUserKey(const char* prefix) const;

    // The draft of every answer field, per user.
    void SaveDraft();
    void RestoreDraft();
    void ClearDraft();

    glm::vec4 resultColour_{0.0f, 0.0f, 0.0f, 1.0f};  // txtResult's authored colour
};

}  // namespace moravel
