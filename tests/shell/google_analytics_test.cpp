// Usage reports: escaped GET queries through the surviving singleton, none without it.
#include "shell/google_analytics.h"
#include "app/scenario_fixture.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/io/http.h"
#include "platform/io/recording_transport.h"

namespace moravel::testing {
namespace {

class AnalyticsTest : public ScenarioTest {
protected:
    // Records what the app sends from its first scene on.
    std::function<void(mv::Engine&)> Record() {
        return [this](mv::Engine& engine) { recorder_ = mv::RecordingTransport::Install(engine.http()); };
    }
    // The usage reports sent since the last call.
    std::vector<mv::SentRequest> Reports() {
        std::vector<mv::SentRequest> reports;
        for (auto& r : recorder_->Take())
            if (r.url.find("GA.php") != std::string::npos) reports.push_back(r);
        return reports;
    }
    std::shared_ptr<mv::RecordingTransport> recorder_;
};

TEST_F(AnalyticsTest, ReportsAreEscapedGetsThatSurviveSceneChanges) {
    App app(Options(), std::make_unique<mv::HeadlessBackend>(), Record());
    auto& engine = app.engine();
    for (int i = 0; i < 160; ++i) engine.Frame();  // past the load of the cell scene
    ASSERT_TRUE(GoogleAnalytics::instance);
    Reports();  // the cell scene's own start-up reports
    LogScreen("João Silva");
    LogEvent("login", "user", "");
    for (int i = 0; i < 3; ++i) engine.Frame();
    auto reports = Reports();
    ASSERT_EQ(reports.size(), 2u);
    std::string base = closedURL_ + "Moravel/webservices/";
    EXPECT_EQ(reports[0].method, "GET");
    EXPECT_EQ(reports[0].url, base + "enviarTelaGA.php?screen=Jo%C3%A3o+Silva");
    EXPECT_EQ(reports[1].url, base + "enviarEventoGA.php?evento=login&paramName=user&paramValue=");
}

TEST_F(AnalyticsTest, WithoutTheSingletonNothingIsSent) {
    App app(Options(), std::make_unique<mv::HeadlessBackend>(), Record());
    auto& engine = app.engine();
    // A cell scene reached without the intro's singleton.
    engine.scenes().DestroyImmediate(GoogleAnalytics::instance->gameObject());
    engine.scenes().LoadScene(5);
    engine.Frame();
    ASSERT_FALSE(GoogleAnalytics::instance);
    LogScreen("Credits_Screen");
    engine.Frame();
    EXPECT_TRUE(Reports().empty());
}

}  // namespace
}  // namespace moravel::testing
