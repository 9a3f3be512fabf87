// Start-up: the loading label, the language's cell scene 2.5 s later, the reachability
// probe, and what a reloaded intro must not do.
#include "app/scenario_fixture.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/engine.h"

#include <fstream>

namespace moravel::testing {
namespace {

// Runs the app from its intro scene and follows it to the cell scene. Most tests pass a line
// script to Run and look for expected lines in its output; one steps the engine itself to reach
// exact times. The intro picks up its language when it starts, so scripts set the preference first
// and then restart. Waits are chosen around the 2.5 s schedule, to show on which side of it a
// scene change falls.
class IntroTest : public ScenarioTest {};

// The two waits bracket the schedule: at about 2.4 s the intro must still be active, and at about
// 2.6 s the English cell scene must have replaced it.
TEST_F(IntroTest, NoStoredLanguageLoadsEnglishAfterTwoAndAHalfSeconds) {
    auto r =
        Run("frames 1\n"
            "expect loadingTxt Loading\n"
            "wait 2.4\n"
            "scene\n"
            "wait 0.2\n"
            "scene\n");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(HasLines(r.output, {"scene 0 0-Intro", "scene 1 1-Cell_EN"}));
}

// All fields are text because they are pasted into the script or compared with its output; scene
// holds index and name together, as the scene command prints them.
struct LanguageCase {
    std::string stored;  // set-pref value, empty: none
    std::string device;
    std::string label;
    std::string scene;
};

// GoogleTest finds this by argument lookup and uses it to describe a failing case; without it the
// struct would appear as raw bytes.
void PrintTo(const LanguageCase& c, std::ostream* os) {
    *os << "stored " << (c.stored.empty() ? "none" : c.stored) << ", device " << c.device;
}

class IntroLanguageTest : public ScenarioTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(IntroLanguageTest, LabelAndSceneFollowTheLanguage) {
    const auto& c = GetParam();
    auto options = Options();
    options.deviceLanguage = c.device;
    std::string script;
    // With nothing stored both commands are left out, so the very first start is checked. With "2"
    // the script sets the preference, restarts, and then expects "Cargando" and scene 6.
    if (!c.stored.empty()) script += "set-pref language int " + c.stored + "\nrestart\n";
    script += "expect loadingTxt " + c.label + "\nwait 2.6\nscene\n";
    auto r = Run(script, options);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(HasLines(r.output, {"scene " + c.scene})) << r.output;
}

// The device language differs from the stored one in the rows for 0, 1 and 2, which shows that it
// counts only for -1. With no stored value a Portuguese device still gets English.
INSTANTIATE_TEST_SUITE_P(Languages, IntroLanguageTest,
                         ::testing::Values(LanguageCase{"", "pt", "Loading", "1 1-Cell_EN"},
                                           LanguageCase{"0", "es", "Loading", "1 1-Cell_EN"},
                                           LanguageCase{"1", "en", "Carregando", "5 5-Cell_PT"},
                                           LanguageCase{"2", "en", "Cargando", "6 6-Cell_ES"},
                                           // -1 keeps the authored label and resolves by the device
                                           LanguageCase{"-1", "es", "Loading", "6 6-Cell_ES"},
                                           LanguageCase{"-1", "pt", "Loading", "5 5-Cell_PT"},
                                           LanguageCase{"-1", "fr", "Loading", "1 1-Cell_EN"}));

TEST_F(IntroTest, RestartKeepsEveryPreference) {
    auto r =
        Run("set-pref language int 2\n"
            "set-pref nomeUsuario string João Silva\n"
            "set-pref courseProgressPercentage float 0.25\n"
            "restart\n"
            "pref language\npref nomeUsuario\npref courseProgressPercentage\npref serverURL\n");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(HasLines(r.output,
                         {"pref language = 2", "pref nomeUsuario = João Silva", "pref courseProgressPercentage = 0.25",
                          "pref serverURL = " + closedURL_ + "Moravel/webservices/"}));
}

TEST_F(IntroTest, ProbeFailureShowsTheMessageOfTheLanguage) {
    auto r =
        Run("set-pref language int 2\nrestart\n"
            "expect connectingTxt Conectando al servidor...\n"
            "wait 0.5\n"
            "active errorPanel\n"
            "expect feedbackTxt Comprueba tu conexión a internet y vuelve a intentarlo.\n"
            "set-pref language int 0\nrestart\nwait 0.5\n"
            "expect connectingTxt Connecting to server...\n"
            "expect feedbackTxt Check your internet connection and try again.\n");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(HasLines(r.output, {"errorPanel: active"}));
}

// The preference is changed before the click, so a reloaded intro that wrote its base URL again
// would be caught. The waits add up to 2.7 s from the first start but only 2.2 s from the click,
// so the final scene change can come only from the first schedule.
TEST_F(IntroTest, ReloadedIntroWritesNoBaseUrl) {
    // Restart from the error panel; the first start's schedule still leads on at 2.5 s.
    auto r =
        Run("wait 0.5\n"
            "set-pref serverURL string http://changed.example/\n"
            "click RestartApp\n"
            "scene\n"
            "wait 0.1\n"
            "pref serverURL\n"
            "wait 2.1\n"
            "scene\n");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(
        HasLines(r.output, {"scene 0 0-Intro", "pref serverURL = http://changed.example/", "scene 1 1-Cell_EN"}));
}

TEST_F(IntroTest, ReloadedIntroSchedulesNoSecondLoad) {
    App app(Options(), std::make_unique<mv::HeadlessBackend>());
    auto& engine = app.engine();
    // Takes an absolute engine time, not a duration. The small slack keeps rounding in the summed
    // frame times from costing one more frame.
    auto runUntil = [&](double seconds) {
        while (engine.time().unscaledTimeAsDouble() < seconds - 1e-9) engine.Frame();
    };
    runUntil(1.0);
    engine.scenes().LoadScene(0);  // what the error panel's button does
    runUntil(2.6);
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 1);
    // Moves to a scene that neither schedule leads to, so a second load at 1.0 + 2.5 = 3.5 s would
    // show as a change away from 4.
    engine.scenes().LoadScene(4);
    runUntil(6.0);  // a schedule of the reloaded intro would fire at 3.5 s
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 4);
    EXPECT_EQ(engine.scenes().FindGameObjectsWithTag("Manager").size(), 1u);
}

TEST_F(IntroTest, DamagedPreferenceFileIsSetAsideAndTheAppStarts) {
    std::ofstream(dataDir_ / "prefs.json") << "{\"language\": ";
    auto r = Run("wait 2.6\nscene\n");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(HasLines(r.output, {"warning: ", "scene 1 1-Cell_EN"}));
    bool setAside = false;
    // rfind with position 0 matches only at the start of the name, so any suffix after "damaged"
    // is accepted.
    for (auto& entry : std::filesystem::directory_iterator(dataDir_))
        setAside |= entry.path().filename().string().rfind("prefs.json.damaged", 0) == 0;
    EXPECT_TRUE(setAside);
}

}  // namespace
}  // namespace moravel::testing
