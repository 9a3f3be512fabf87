/*
 * Drives the peer review screen the way a learner would, clicking named objects and filling
 * fields, while real HTTP replies arrive in the background. Until is the base wait, alternating
 * frames with short real sleeps. Settle builds on it, and the learner's steps finish their
 * requests with Settle, so that a test reads the screen after the replies took effect. A test logs
 * in and opens the screen before it answers, and ReviewBothEssays needs the review panel open
 * already.
 */
#include "peerreview/peer_review_fixture.h"

#include "course/manager_cell.h"
#include "peerreview/manager_peer_review.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/io/http.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/toggle.h"

#include <chrono>
#include <thread>

namespace moravel::testing {

ManagerPeerReview& PeerReviewTest::peer() {
    auto* component = Object("ManagerPeerReview").GetComponent<ManagerPeerReview>();
    if (!component) throw std::runtime_error("no ManagerPeerReview");
    return *component;
}

std::string PeerReviewTest::Text(const std::string& labelName) {
    auto* label = Object(labelName).GetComponent<mv::Label>();
    return label ? label->text : "<not a label>";
}

bool PeerReviewTest::Active(const std::string& name) { return Object(name).activeInHierarchy(); }

bool PeerReviewTest::Until(const std::function<bool()>& done, double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The condition is tested before the clock, so one that already holds succeeds without running
    // a frame.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void PeerReviewTest::Settle() {
    Frames(2);
    EXPECT_TRUE(Until([&] { return engine().http().inFlight() == 0; }));
    Frames(3);
    // A reply may start the next exchange (the status refresh starts the count).
    EXPECT_TRUE(Until([&] { return engine().http().inFlight() == 0; }));
    Frames(3);
}

void PeerReviewTest::LogIn(const std::string& email, const std::string& password) {
    cell().OpenLoginPanel();
    Frames(1);
    cell().loginEmail->SetText(email);
    cell().loginPassword->SetText(password);
    Click("Login");
    // A failed ASSERT_TRUE returns from this helper alone; the calling test carries on after it.
    ASSERT_TRUE(Until([&] { return cell().progressBarText->text.find(" - progress") != std::string::npos; }));
    Settle();
    cell().CloseLoginPanel();
    Frames(1);
}

void PeerReviewTest::OpenPeerReview() {
    cell().OpenMenu();
    Seconds(0.6);
    Click("btnPeer");
    Settle();
    ASSERT_TRUE(Active("panelPeerReview"));
}

void PeerReviewTest::AnswerBothQuestions(const std::string& prefix) {
    Click("btnAnswer");
    Settle();
    ASSERT_TRUE(Active("panelAnswerPeerReview"));
    for (int position = 0; position < 2; ++position) {
        // The screen shows the questions in the order of randomQuestions. q counts from 0 and the
        // typed text from 1, so index 3 types "of question 4".
        int q = peer().randomQuestions[position];
        ASSERT_TRUE(Active("peerQuestions[" + std::to_string(q) + "]"));
        auto& fields = peer().peerQuestions[q].inputFields;
        for (size_t i = 0; i < fields.size(); ++i)
            fields[i]->SetText(prefix + " answers part " + std::to_string(i + 1) + " of question " +
                               std::to_string(q + 1));
        Seconds(1.0);
        Click("EnviarResposta(" + std::to_string(q) + ")");
    }
    Settle();
}

void PeerReviewTest::ReviewBothEssays(const std::array<int, 3>& levels) {
    for (int position = 0; position < 2; ++position) {
        int q = peer().randomQuestionsToReview[position];
        ASSERT_TRUE(Active("peerQuestionsToReview[" + std::to_string(q) + "]"));
        auto& r = peer().peerQuestionsToReview[q];
        // Each level is the index of a toggle in its rubric row: {2, 1, 0} marks the third, second
        // and first toggles.
        r.rubrica1[levels[0]]->SetIsOn(true);
        r.rubrica2[levels[1]]->SetIsOn(true);
        r.rubrica3[levels[2]]->SetIsOn(true);
        Frames(1);
        Click("EnviarCorrecao(" + std::to_string(q) + ")");
    }
    Settle();
}

}  // namespace moravel::testing
