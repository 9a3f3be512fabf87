// The smaller start-up pieces: the bootstrap intro, material fades, best-fit text on tall
// screens, and the cross-app analytics records.
#include "app/scenario_fixture.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/engine.h"
#include "platform/io/device.h"
#include "platform/io/http.h"
#include "platform/io/prefs.h"
#include "platform/io/recording_transport.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/label.h"
#include "shell/cross_app_analytics.h"
#include "shell/fade.h"
#include "shell/skip_intro.h"

#include <httplib.h>

#include <thread>

namespace moravel::testing {
namespace {

// Starts the app on a headless backend, adds one start-up component to the running scene and steps
// frames by hand until its effect is due. Start and RunFor serve most of the tests; the probe test
// goes through a script instead. Time in RunFor is the engine's own, so it does not wait for real
// network traffic. Tests that need a reply run an HTTP server on a second thread, which has to be
// stopped and joined before the test ends.
class StartUpPartsTest : public ScenarioTest {
protected:
    // Runs the first frame before returning, so tests change preferences and add objects in an app
    // that is already under way.
    std::unique_ptr<App> Start(glm::ivec2 screen = {1280, 720}) {
        auto app = std::make_unique<App>(Options(), std::make_unique<mv::HeadlessBackend>(mv::HeadlessConfig{screen}));
        app->engine().Frame();
        return app;
    }
    // Counts from the current engine time, so successive calls add up. The slack stops a rounding
    // error in the summed frame times from adding a frame.
    void RunFor(mv::Engine& engine, double seconds) {
        double end = engine.time().unscaledTimeAsDouble() + seconds;
        while (engine.time().unscaledTimeAsDouble() < end - 1e-9) engine.Frame();
    }
};

TEST_F(StartUpPartsTest, BootstrapStoresTheTrimmedReplyThenChoosesTheScene) {
    httplib::Server server;
    server.set_keep_alive_max_count(1);  // with the short read timeout, lets stop() return at once
    server.set_read_timeout(0, 100000);
    server.Get("/bootstrap", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("  https://school.example/Moravel/webservices/\r\n", "text/plain");
    });
    // Binding comes before the thread starts, because the port number is needed for the address
    // given to the component.
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });

    auto app = Start();
    auto& engine = app->engine();
    engine.prefs().SetInt("language", 2);
    auto& object = engine.scenes().CreateObject("SkipIntroCS");
    object.AddComponent<SkipIntroCS>()->GetServerURL = "http://127.0.0.1:" + std::to_string(port) + "/bootstrap";
    for (int i = 0; i < 600 && engine.prefs().GetString("serverURL").rfind("https://", 0) != 0; ++i) {
        engine.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(engine.prefs().GetString("serverURL"), "https://school.example/Moravel/webservices/");
    RunFor(engine, 0.55);
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 6);
    // stop() makes the listening call return so that join() can finish; destroying a thread that
    // is still joinable would terminate the program.
    server.stop();
    serving.join();
}

TEST_F(StartUpPartsTest, FailedBootstrapKeepsTheBaseUrlAndStillLeadsOn) {
    auto app = Start();
    auto& engine = app->engine();
    std::string before = engine.prefs().GetString("serverURL");
    auto& object = engine.scenes().CreateObject("SkipIntroCS");
    object.AddComponent<SkipIntroCS>()->GetServerURL = closedURL_;
    // One second is well short of the intro's own change at 2.5 s, so arriving in scene 1 is the
    // work of SkipIntroCS.
    RunFor(engine, 1.0);
    EXPECT_EQ(engine.prefs().GetString("serverURL"), before);
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 1);
}

TEST_F(StartUpPartsTest, ProbeAnsweredWithAnErrorStatusShowsTheErrorPanel) {
    httplib::Server server;
    server.set_keep_alive_max_count(1);
    server.set_read_timeout(0, 100000);
    server.Get("/probe", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_content("server trouble", "text/plain");
    });
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    // The settings must be written before Run starts the app, so that the probe goes to this
    // server and meets the 500 reply.
    WriteSettings("{\"probeURL\": \"http://127.0.0.1:" + std::to_string(port) + "/probe\"}");
    // The waits after the restart total 2.6 s, just past the intro's 2.5 s schedule, so the panel
    // is seen first and the scene change after it.
    auto r =
        Run("set-pref language int 1\nrestart\n"
            "wait 0.5\nactive errorPanel\nprint feedbackTxt\nwait 2.1\nscene\n");
    server.stop();
    serving.join();
    EXPECT_EQ(r.status, 0) << r.output;
    // The probe never holds back the change to the cell scene.
    EXPECT_TRUE(HasLines(r.output,
                         {"errorPanel: active", "feedbackTxt: Verifique sua conexão com a internet e tente novamente.",
                          "scene 5 5-Cell_PT"}));
}

TEST_F(StartUpPartsTest, FadeReachesHalfAfterOneSecondAndEndsAtExactlyOne) {
    auto app = Start();
    auto& engine = app->engine();
    auto& object = engine.scenes().CreateObject("Splash");
    auto* renderer = object.AddComponent<mv::MeshRenderer>();
    auto* fade = object.AddComponent<FadeOut>();
    engine.Frame();
    fade->Fade();
    RunFor(engine, 1.0);
    // The fade takes two seconds, so alpha grows by 0.5 per second and the tolerance of 1/60
    // allows for 1/30 s of drift.
    EXPECT_NEAR(fade->alpha, 0.5f, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(renderer->material->color.a, fade->alpha);
    EXPECT_TRUE(fade->doFade);
    RunFor(engine, 1.1);
    // At 2.1 s an unlimited fade would stand at 1.05, so exact equality shows that the value is
    // held at the end.
    EXPECT_EQ(fade->alpha, 1.0f);
    EXPECT_FALSE(fade->doFade);
    EXPECT_EQ(renderer->material->color, glm::vec4(1, 1, 1, 1));
}

// No call to Fade is needed here: adding the component is enough to begin. The second check comes
// at about 2.1 s, still before the intro's 2.5 s schedule, so the load of scene 1 belongs to the
// fade.
TEST_F(StartUpPartsTest, GreyFadeLoadsTheEnglishCellSceneWhenItEnds) {
    auto app = Start();
    auto& engine = app->engine();
    auto& object = engine.scenes().CreateObject("Splash");
    object.AddComponent<mv::MeshRenderer>();
    object.AddComponent<FadeOutWhite>();
    RunFor(engine, 1.0);
    EXPECT_EQ(object.GetComponent<mv::MeshRenderer>()->material->color.r, 0.5f);
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 0);
    RunFor(engine, 1.1);
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 1);
}

TEST_F(StartUpPartsTest, BestFitOnlyAboveElevenHundredPixels) {
    // 1100 is the last height without best fit and 1101 the first with it. Each height gets a
    // fresh app because the screen size is given when the backend is built.
    for (auto [height, expected] : {std::pair{1100, false}, std::pair{1101, true}}) {
        auto app = Start({1600, height});
        auto& engine = app->engine();
        auto& object = engine.scenes().CreateObject("Text");
        auto* label = object.AddComponent<mv::Label>();
        object.AddComponent<iPadRetina>()->UIText = label->ref<mv::Label>();
        engine.Frame();
        EXPECT_EQ(label->bestFit, expected) << "screen height " << height;
    }
}

TEST_F(StartUpPartsTest, CrossAppRecordsOnlyOnALocalNetworkWithMatchingFields) {
    auto app = Start();
    auto& engine = app->engine();
    auto recorder = mv::RecordingTransport::Install(engine.http());
    auto& host = engine.scenes().CreateObject("Sender");
    auto* owner = host.AddComponent<FadeOut>();  // any component owns the task
    std::string base = closedURL_ + "analytics/";

    // The flag goes back on before another frame runs, so the first click stays unsent only if its
    // task reads the flag as it starts.
    engine.device().localNetwork = false;
    owner->StartTask(SendTalvexBannerClick(engine, base, "Banner"));
    engine.device().localNetwork = true;
    // One field name with no value to match it: the lists differ in length, so nothing may be
    // sent.
    owner->StartTask(SendDataToDB(engine, base, "insertUser_3DMoravel.php", {"userId"}, {}));
    owner->StartTask(SendTalvexBannerClick(engine, base, "Credits"));
    engine.Frame();

    std::vector<mv::SentRequest> records;
    // Keeps only requests under the analytics base, since the recorder also takes whatever else
    // the app sends.
    for (auto& r : recorder->Take())
        if (r.url.rfind(base, 0) == 0) records.push_back(r);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].method, "POST");
    EXPECT_EQ(records[0].url, base + "insertTalvexBannerClick.php");
    std::vector<std::string> names;
    for (auto& [name, value] : records[0].fields) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"userId", "deviceModel", "deviceName", "deviceOS", "deviceType",
                                               "nativeLanguage", "fromApp", "fromLink"}));
    // The positions used from here on follow the order of names checked above; "Credits" in the
    // last one shows which of the three tasks got through.
    EXPECT_EQ(records[0].fields[4].second, "Desktop");
    EXPECT_EQ(records[0].fields[5].second, "English");
    EXPECT_EQ(records[0].fields[6].second, "3DMoravel");
    EXPECT_EQ(records[0].fields[7].second, "Credits");
}

}  // namespace
}  // namespace moravel::testing
