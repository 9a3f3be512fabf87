// The real app on the headless backend with the cell scene loaded, for tests of the peer
// review screen: the learner's steps (open the screen, answer the two essays shown, mark
// the rubric) and waits that give the server's replies real time to arrive.
#pragma once

#include "explorer/explorer_fixture.h"

#include <array>
#include <string>

namespace moravel {
class ManagerPeerReview;
}

namespace moravel::testing {

class PeerReviewTest : public ExplorerTest {
protected:
    ManagerPeerReview& peer();
    std::string Text(const std::string& labelName);
    bool Active(const std::string& name);

    // Runs frames until `done` holds (real time, for replies to arrive).
    bool Until(const std::function<bool()>& done, double seconds = 10.0);
    // Runs frames until no request is in flight, then a few more for the replies' effects.
    void Settle();

    // Logs in through the login panel and waits for the progress download.
    void LogIn(const std::string& email, const std::string& password = "segredo1");
    // Opens the side menu and taps its peer review button; waits for the status refresh.
    void OpenPeerReview();
    // Types into every field of the question shown and sends it, for both questions.
    void AnswerBothQuestions(const std::string& prefix);
    // Marks the rubric of the essay shown with `levels` and sends it, for both essays.
    void ReviewBothEssays(const std::array<int, 3>& levels);
};

}  // namespace moravel::testing
