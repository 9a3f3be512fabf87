// The cell scene controller against the real course server, for the exchanges the scenario
// scripts do not reach: the course-info download of a hosting page's login, a progress
// download that fails after a hand-over, and logins and sign-ups without a network.
#include "explorer/explorer_fixture.h"
#include "scenes/course_server_process.h"

#include "course/manager_cell.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/io/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/toggle.h"
#include "shell/pref_keys.h"

#include <chrono>
#include <thread>

namespace moravel::testing {
namespace {

class CellControllerServer : public ExplorerTest {
protected:
    // Call this before Start, which brings the app up with the server address stored in options_.
    // Tests that skip it run against the closed port of the default settings.
    void UseServer() {
        server_ = std::make_unique<CourseServerProcess>((root_ / "server").string());
        ASSERT_TRUE(server_->ready()) << "see " << server_->log();
        options_.server = server_->BaseURL();
    }
    // Stops the app before its server, and leaves the removal of the folder that holds the
    // server's files to the end.
    void TearDown() override {
        app_.reset();
        server_.reset();
        ExplorerTest::TearDown();
    }
    // Runs frames until `done` holds, giving replies real time to arrive.
    bool Until(const std::function<bool()>& done, double seconds = 10.0) {
        // The condition is tested before the clock and before any frame, so one that already holds
        // returns true at once. Otherwise the wait ends with false after the given real time.
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    void LogIn(const std::string& email) {
        cell().loginEmail->SetText(email);
        cell().loginPassword->SetText("segredo1");
        cell().Login();
        // The progress text is the sign that login and download are through. The Portuguese "Ana -
        // progresso" would match as well, but the Spanish "Ana - progreso" would not, so this
        // helper can't serve a Spanish start.
        ASSERT_TRUE(Until([&] { return cell().progressBarText->text.find(" - progress") != std::string::npos; }));
    }
    std::unique_ptr<CourseServerProcess> server_;
};

TEST_F(CellControllerServer, AHostingPagesLoginFetchesTheCourseInfo) {
    UseServer();
    ASSERT_TRUE(server_->SignUp("Ana", "ana@example.com", "segredo1"));
    std::string everyChallenge;
    // Builds "2#d#1@3#d#1@...@13#d#1", twelve records for modules 2 to 13, with no separator in
    // front of the first.
    for (int m = 2; m <= 13; ++m) everyChallenge += (m > 2 ? "@" : "") + std::to_string(m) + "#d#1";
    ASSERT_TRUE(server_->SetProgress("ana@example.com", everyChallenge));
    Start();
    LogIn("ana@example.com");
    // An ordinary login leaves the challenge button visible even with these entries done; it goes
    // away once the course info has arrived.
    EXPECT_TRUE(cell().btnChallenge->activeSelf());
    Manager::instance->WebLogin("ana@example.com");
    // The address is stored by WebLogin itself, before any frame has run. The flags come with the
    // reply and so have to be waited for.
    EXPECT_EQ(engine().prefs().GetString(keys::useremail), "ana@example.com");
    ASSERT_TRUE(Until([&] { return engine().prefs().HasKey(keys::DoneChallenge); }));
    EXPECT_EQ(engine().prefs().GetString(keys::DoneChallenge), "1");
    // No quiz score was ever sent for this account, so only the challenge flag is set.
    EXPECT_EQ(engine().prefs().GetString(keys::DoneOrganeleQuiz), "0");
    EXPECT_FALSE(cell().btnChallenge->activeSelf());
}

TEST_F(CellControllerServer, AFailedDownloadAfterTheHandOverOffersAReload) {
    UseServer();
    ASSERT_TRUE(server_->SignUp("Ana", "ana@example.com", "segredo1"));
    ASSERT_TRUE(server_->SetProgress("ana@example.com", "2#c#1"));
    Start();
    LogIn("ana@example.com");
    // Makes sure the entry was downloaded before the server stops, since the end of the test
    // checks that this same value survives.
    ASSERT_DOUBLE_EQ(Manager::instance->progressoModulos[2].progresso[CONTENT], 1.0);
    cell().selectedIndex = 2;
    // Stands in for a return from the assessment. It has to be set before the scene loads, because
    // the new controller reads it while starting up.
    engine().prefs().SetInt(keys::fromAssessment, 1);
    server_.reset();  // the network goes away while the assessment runs
    engine().scenes().LoadScene(1);
    Frames(2);
    // rfind with position 0 is a prefix test: it can only match at the very start of the text.
    ASSERT_TRUE(Until([&] { return cell().progressBarText->text.rfind("Could not", 0) == 0; }));
    EXPECT_EQ(cell().progressBarText->text, "Could not connect to server, please try again later...");
    // The panel may be hidden, and the lookup finds it either way, so a panel that wasn't opened
    // fails the activeSelf check instead of this one.
    auto* reload = engine().scenes().FindIncludingInactive("reloadPanel");
    ASSERT_NE(reload, nullptr);
    EXPECT_TRUE(reload->activeSelf());
    // The entries keep their values and the logged-in view stays.
    EXPECT_DOUBLE_EQ(Manager::instance->progressoModulos[2].progresso[CONTENT], 1.0);
    EXPECT_TRUE(cell().manager->loggedIn);
    // The flag is used up even though the download failed.
    EXPECT_EQ(engine().prefs().GetInt(keys::fromAssessment), 0);
}

TEST_F(CellControllerServer, WithoutANetworkLoginAndSignUpSaySoAndStayUsable) {
    // Language 2 is Spanish, which is why the error texts below are Spanish.
    Start(2);  // nothing listens on the settings' port
    cell().OpenLoginPanel();
    cell().loginEmail->SetText("ana@example.com");
    cell().loginPassword->SetText("segredo1");
    cell().loginRememberMe->SetIsOn(true);
    cell().Login();
    // The button is locked within the Login call itself, before a frame runs. Its release is what
    // the wait below takes as the end of the request.
    EXPECT_FALSE(cell().loginRequestButton->interactable);
    EXPECT_TRUE(cell().connectingToServerTxt->activeSelf());
    ASSERT_TRUE(Until([&] { return cell().loginRequestButton->interactable; }));
    EXPECT_EQ(cell().loginErrorTxt->text, "sin conexión a internet");
    EXPECT_TRUE(cell().loginErrorTxt->gameObject().activeSelf());
    EXPECT_FALSE(cell().connectingToServerTxt->activeSelf());
    EXPECT_EQ(engine().prefs().GetInt(keys::rememberMe), 0);  // nothing stored on a failure
    EXPECT_FALSE(cell().manager->loggedIn);

    cell().signUpName->SetText("Ana");
    cell().signUpEmail->SetText("ana@example.com");
    cell().signUpPassword->SetText("segredo1");
    cell().signUpPassword2->SetText("segredo1");
    cell().CreateAccount();
    // CreateAccount only shows the term. The request goes out once the term is accepted, so both
    // calls are needed.
    cell().AcceptedTerm();
    EXPECT_FALSE(cell().signUpRequestButton->interactable);
    ASSERT_TRUE(Until([&] { return cell().signUpRequestButton->interactable; }));
    EXPECT_EQ(cell().signUpErrorTxt->text, "sin conexión a internet");
    // The form must be editable again after the failure, so that the user can retry without
    // reopening it.
    EXPECT_TRUE(cell().signUpName->interactable);
}

}  // namespace
}  // namespace moravel::testing
