// A class does the peer review against the real course server: three learners answer and
// review each other across restarts of the app, and the first one reaches a final grade
// below the pass mark, sees it with the completion date and the course-progress credit,
// and restarts with the credit kept.
#include "peerreview/peer_review_fixture.h"
#include "scenes/course_server_process.h"

#include "course/manager_cell.h"
#include "peerreview/manager_peer_review.h"
#include "platform/engine.h"
#include "platform/io/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

#include <gmock/gmock.h>

namespace moravel::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::MatchesRegex;

class PeerReviewClass : public PeerReviewTest {
protected:
    void SetUp() override {
        PeerReviewTest::SetUp();
        server_ = std::make_unique<CourseServerProcess>((root_ / "server").string());
        ASSERT_TRUE(server_->ready()) << "see " << server_->log();
        options_.server = server_->BaseURL();
        for (auto [name, email] :
             {std::pair{"Ana", "ana@example.com"}, {"Bruno", "bruno@example.com"}, {"Carla", "carla@example.com"}}) {
            ASSERT_TRUE(server_->SignUp(name, email, "segredo1"));
            ASSERT_TRUE(server_->SetProgress(email, "2#j#80"));  // a passed grade opens the peer review
        }
    }
    void TearDown() override {
        app_.reset();
        server_.reset();
        PeerReviewTest::TearDown();
    }
    std::string Pref(const std::string& prefix) {
        return prefix + std::to_string(engine().prefs().GetInt(prefix + engine().prefs().GetString("idUsuario"), -7));
    }
    std::unique_ptr<CourseServerProcess> server_;
};

TEST_F(PeerReviewClass, ThreeLearnersAnswerReviewAndSeeTheirResult) {
    // Ana answers first; nobody else has answered, so there is nothing to review.
    Start();
    LogIn("ana@example.com");
    EXPECT_TRUE(cell().btnPeer->interactable);
    OpenPeerReview();
    EXPECT_FALSE(Active("peerReviewChecks[0]"));
    EXPECT_TRUE(peer().btnAnswer->interactable);
    EXPECT_FALSE(peer().btnReview->interactable);
    AnswerBothQuestions("Ana");
    EXPECT_EQ(Text("messageTxt"), "Assesment sucessfully sent!");
    EXPECT_THAT(Text("txtCompleted"), MatchesRegex("You completed essay questions on [0-9]{2}/[0-9]{2}/[0-9]{4}\\."));
    EXPECT_TRUE(Active("txtCompleted"));
    EXPECT_TRUE(Active("peerReviewChecks[0]"));
    EXPECT_FALSE(peer().btnAnswer->interactable);
    EXPECT_TRUE(peer().btnReview->interactable);
    EXPECT_EQ(peer().peerReviewPanels[1]->color, glm::vec4(1.0f));
    EXPECT_EQ(Pref("completedEssay"), "completedEssay1");
    Click("buttonCloseMessage");
    Click("btnReview");
    Settle();
    EXPECT_EQ(Text("messageTxt"), "There is no assessments to review at the moment. Please, try again later.");
    EXPECT_FALSE(Active("panelReviewPeerReview"));

    // Bruno answers and reviews Ana's essays with the top level everywhere.
    Restart();
    LogIn("bruno@example.com");
    OpenPeerReview();
    AnswerBothQuestions("Bruno");
    Click("buttonCloseMessage");
    Click("btnReview");
    Settle();
    ASSERT_TRUE(Active("panelReviewPeerReview"));
    int shown = peer().randomQuestionsToReview[0];
    EXPECT_THAT(Text("peerQuestionsToReview[" + std::to_string(shown) + "].respostasColega[0]"),
                HasSubstr("Ana answers part 1 of question " + std::to_string(shown + 1)));
    ReviewBothEssays({2, 2, 2});
    EXPECT_EQ(Text("messageTxt"), "Review sucessfully sent!");
    EXPECT_EQ(Text("txtReviwed"), "You reviewed 1 classmate(s).");
    EXPECT_FALSE(Active("peerReviewChecks[1]"));

    // Ana, back, reviews Bruno; her essays have one review so far.
    Restart();
    LogIn("ana@example.com");
    OpenPeerReview();
    EXPECT_EQ(Text("txtResult"), "Your essay was reviewed 1 time(s).");
    EXPECT_TRUE(peer().btnReview->interactable);
    Click("btnReview");
    Settle();
    ReviewBothEssays({1, 1, 1});
    EXPECT_EQ(Text("txtReviwed"), "You reviewed 1 classmate(s).");

    // Carla answers and reviews Ana (the attempt with the fewest reviews, the oldest),
    // with the lowest level everywhere.
    Restart();
    LogIn("carla@example.com");
    OpenPeerReview();
    AnswerBothQuestions("Carla");
    Click("buttonCloseMessage");
    Click("btnReview");
    Settle();
    int q = peer().randomQuestionsToReview[0];
    EXPECT_THAT(Text("peerQuestionsToReview[" + std::to_string(q) + "].respostasColega[0]"), HasSubstr("Ana answers"));
    ReviewBothEssays({0, 0, 0});

    // Ana reviews Carla: two classmates reviewed opens the result stage, and her two
    // reviews (100 and 0) give a final grade of 50, below the pass mark.
    Restart();
    LogIn("ana@example.com");
    EXPECT_THAT(cell().progressBarText->text, HasSubstr("progress : 3.4%"));
    OpenPeerReview();
    EXPECT_EQ(Text("txtResult"),
              "Your essay was reviewed !\n\nYour final result: 50 (you need score 70.0 or higher. Please try again.)");
    EXPECT_TRUE(Active("btnRestartPeerReview"));
    EXPECT_TRUE(Active("peerReviewChecks[2]"));
    EXPECT_EQ(Text("txtFinal"), "Congratulations, you completed the course.");
    EXPECT_THAT(Text("txtCompleted"), MatchesRegex("You completed essay questions on [0-9]{2}/[0-9]{2}/[0-9]{4}\\."));
    EXPECT_EQ(Pref("gotReviews"), "gotReviews2");
    EXPECT_EQ(engine().prefs().GetFloat("finalGrade" + engine().prefs().GetString("idUsuario")), 50.0f);
    EXPECT_EQ(Pref("FinishedPeerReview"), "FinishedPeerReview1");
    // The course bar counts the completed peer review: (1 + 4 + 1) / 59.
    EXPECT_THAT(cell().progressBarText->text, HasSubstr("progress : 10.2%"));
    Click("btnReview");  // still open: one classmate reviewed so far
    Settle();
    ReviewBothEssays({2, 1, 2});
    EXPECT_EQ(Text("txtReviwed"), "You reviewed 2 classmate(s).");
    EXPECT_TRUE(Active("peerReviewChecks[1]"));
    EXPECT_EQ(peer().peerReviewPanels[2]->color, glm::vec4(1.0f));
    EXPECT_FALSE(peer().btnReview->interactable);

    // The restart opens the answering again and keeps the course credit.
    Click("buttonCloseMessage");
    Click("btnRestartPeerReview");
    Frames(1);
    EXPECT_TRUE(peer().btnAnswer->interactable);
    EXPECT_FALSE(peer().btnReview->interactable);
    EXPECT_FALSE(Active("peerReviewChecks[0]"));
    EXPECT_FALSE(Active("peerReviewChecks[2]"));
    EXPECT_FALSE(Active("btnRestartPeerReview"));
    EXPECT_FALSE(Active("txtCompleted"));
    EXPECT_EQ(peer().peerReviewPanels[1]->color, glm::vec4(0.733f, 0.733f, 0.733f, 1.0f));
    EXPECT_EQ(Text("txtResult"), "Your essay was reviewed 0 time(s).");
    EXPECT_EQ(Text("txtReviwed"), "You reviewed 0 classmate(s).");
    EXPECT_EQ(Pref("reviewed"), "reviewed0");
    EXPECT_EQ(Pref("completedEssay"), "completedEssay0");
    EXPECT_EQ(Pref("FinishedPeerReview"), "FinishedPeerReview1");
    cell().UpdateAllProgress();
    EXPECT_THAT(cell().progressBarText->text, HasSubstr("progress : 10.2%"));
    // Her second attempt is a new one on the server, with no reviews yet.
    AnswerBothQuestions("Ana again");
    EXPECT_EQ(Text("messageTxt"), "Assesment sucessfully sent!");
    Click("buttonCloseMessage");
    OpenPeerReview();
    EXPECT_EQ(Text("txtResult"), "Your essay was reviewed 0 time(s).");
}

}  // namespace
}  // namespace moravel::testing
