// What the peer review screen sends, as the professor sees it: a class does the peer review
// through the app against the real course server, then the professor area is checked in
// headless Chromium (tests/server/browser/peer_review_area.mjs). Skipped without Chromium
// or Node.
#include "peerreview/peer_review_fixture.h"
#include "scenes/course_server_process.h"

#include "course/manager_cell.h"
#include "platform/ui/input_field.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace moravel::testing {
namespace {

namespace fs = std::filesystem;

const std::string kServerBin = MORAVEL_BINARY_DIR "/moravel-server";
const std::string kBrowserDir = MORAVEL_SOURCE_DIR "/tests/server/browser";

// Command output ends in a newline, which would spoil a path or an argument and make an empty
// result look non-empty.
std::string Chomp(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
}

class PeerReviewProfessorArea : public PeerReviewTest {
protected:
    // The app goes first, so that it is not left running against a server that has stopped.
    void TearDown() override {
        app_.reset();
        server_.reset();
        PeerReviewTest::TearDown();
    }
    void LogInToClass(const std::string& email) {
        cell().OpenLoginPanel();
        Frames(1);
        // LogIn opens the panel again but fills in just the e-mail and password, so the class code
        // typed here has to outlast that second opening.
        cell().loginClassCode->SetText(code_);
        LogIn(email);
    }
    std::unique_ptr<CourseServerProcess> server_;
    std::string code_;
};

TEST_F(PeerReviewProfessorArea, ShowsTheClassEssaysReviewsAndGrades) {
    const char* chromium = std::getenv("MORAVEL_CHROMIUM");
    // The environment variable wins over the search of the path. With neither, the string stays
    // empty and the test is skipped.
    std::string browser = chromium ? chromium : Chomp(RunCommand("command -v chromium || command -v chromium-browser"));
    if (browser.empty() || Chomp(RunCommand("command -v node")).empty()) GTEST_SKIP() << "no chromium or node";
    // The install runs when the module's folder is absent, so later runs need no network. A failed
    // install skips the test instead of failing it.
    if (!fs::exists(kBrowserDir + "/node_modules/playwright-core")) {
        int status = 0;
        RunCommand("cd " + ShellQuote(kBrowserDir) + " && npm ci --no-audit --no-fund --loglevel=error 2>&1", &status);
        if (status != 0) GTEST_SKIP() << "playwright-core could not be installed";
    }

    fs::path folder = root_ / "server";
    server_ = std::make_unique<CourseServerProcess>(folder.string());
    ASSERT_TRUE(server_->ready()) << "see " << server_->log();
    // The command-line tool works on the database file in the server's own folder, so the
    // professor and class it creates are the ones the server serves.
    std::string db = ShellQuote("sqlite:" + (folder / "course.sqlite").string());
    int status = 0;
    RunCommand("printf 'rosa-pass-1\\n' | " + ShellQuote(kServerBin) + " create-professor --db " + db +
                   " --email rosa@school.test --name 'Prof. Rosa'",
               &status);
    ASSERT_EQ(status, 0);
    // The command prints the class code, which the learners then type at login.
    code_ = Chomp(RunCommand(ShellQuote(kServerBin) + " create-class --db " + db +
                             " --name 'Biologia Celular' --professor rosa@school.test"));
    ASSERT_FALSE(code_.empty());
    for (auto [name, email] :
         {std::pair{"Ana", "ana@school.test"}, {"Bruno", "bruno@school.test"}, {"Carla", "carla@school.test"}}) {
        ASSERT_TRUE(server_->SignUp(name, email, "segredo1"));
        ASSERT_TRUE(server_->SetProgress(email, "2#j#90"));
    }
    // The address has to be set before Start, which launches the app with these options.
    options_.server = server_->BaseURL();

    Start();
    LogInToClass("ana@school.test");
    OpenPeerReview();
    AnswerBothQuestions("Ana");
    Restart();
    LogInToClass("bruno@school.test");
    OpenPeerReview();
    AnswerBothQuestions("Bruno");
    Click("buttonCloseMessage");
    Click("btnReview");
    Settle();
    ReviewBothEssays({2, 2, 2});  // Ana's
    Restart();
    LogInToClass("ana@school.test");
    OpenPeerReview();
    Click("btnReview");
    Settle();
    ReviewBothEssays({1, 1, 1});  // Bruno's
    Restart();
    LogInToClass("carla@school.test");
    OpenPeerReview();
    AnswerBothQuestions("Carla");
    Click("buttonCloseMessage");
    Click("btnReview");
    Settle();
    ReviewBothEssays({0, 0, 0});  // Ana's again (the oldest of the least reviewed): the two diverge
    // The app is closed once its work is stored on the server; the browser checks need just the
    // server.
    app_.reset();

    std::string shots = std::getenv("MORAVEL_SCREENSHOT_DIR") ? std::getenv("MORAVEL_SCREENSHOT_DIR") : root_.string();
    // The password is hashed without a trailing newline, since a newline would change the digest.
    std::string md5 = Chomp(RunCommand("printf '%s' rosa-pass-1 | md5sum | cut -d' ' -f1"));
    std::string output = RunCommand(
        "MORAVEL_CHROMIUM=" + ShellQuote(browser) +
            " CLASS_NAME='Biologia Celular' SCREENSHOT_DIR=" + ShellQuote(shots) +
            " PROFESSOR_LINK=" + ShellQuote(server_->BaseURL() + "autenticarUsuario.php?idUsuario=1&senha=" + md5) +
            " node " + ShellQuote(kBrowserDir + "/peer_review_area.mjs") + " 2>&1",
        &status);
    EXPECT_EQ(status, 0) << output;
    // The space before the 0 matters: "10 failed" contains "0 failed" but not " 0 failed".
    EXPECT_NE(output.find(" 0 failed"), std::string::npos) << output;
}

}  // namespace
}  // namespace moravel::testing
