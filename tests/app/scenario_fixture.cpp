/*
 * Gives a test its own temporary folder and runs a scenario script in-process, with its output
 * captured as text. SetUp creates the folder and writes default settings whose addresses use a
 * loopback port, Options turns those paths into app options, and Run passes them with the script
 * to a runner. HasLines then checks the captured text.
 */
#include "app/scenario_fixture.h"

#include "platform/backend/headless/headless_backend.h"
#include "support/loopback.h"

#include <unistd.h>

#include <fstream>
#include <random>
#include <sstream>

namespace moravel::testing {

void ScenarioTest::SetUp() {
    std::random_device rd;
    // The process id and a random number together keep test processes that run at the same time
    // out of each other's folders.
    root_ = std::filesystem::temp_directory_path() /
            ("moravel-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
    dataDir_ = root_ / "data";
    std::filesystem::create_directories(dataDir_);
    closedURL_ = "http://127.0.0.1:" + std::to_string(testsupport::UnusedLoopbackPort()) + "/";
    settingsFile_ = WriteSettings("{\"serverURL\": \"" + closedURL_ + "Moravel/webservices/\", \"probeURL\": \"" +
                                  closedURL_ + "\", \"analyticsBaseURL\": \"" + closedURL_ + "analytics/\"}");
}

void ScenarioTest::TearDown() {
    // The error_code overload reports a failed removal through ec instead of throwing out of the
    // teardown.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

std::string ScenarioTest::WriteSettings(const std::string& json) {
    auto path = root_ / "settings.json";
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(path) << json;
    return path.string();
}

AppOptions ScenarioTest::Options() const {
    AppOptions o;
    o.headless = true;
    o.dataDir = dataDir_.string();
    o.contentDir = MORAVEL_SOURCE_DIR "/content";
    o.settingsFile = settingsFile_;
    o.deviceLanguage = "en";
    return o;
}

ScenarioResult ScenarioTest::Run(const std::string& script, AppOptions options) {
    std::ostringstream out;
    ScenarioRunner runner(
        options,
        [options] {
            return std::make_unique<mv::HeadlessBackend>(
                mv::HeadlessConfig{glm::ivec2(options.width, options.height), options.dpi});
        },
        out);
    ScenarioResult result;
    result.status = runner.RunText(script);
    result.output = out.str();
    return result;
}

::testing::AssertionResult HasLines(const std::string& output, std::initializer_list<std::string> lines) {
    size_t at = 0;
    for (const auto& line : lines) {
        auto found = output.find(line, at);
        if (found == std::string::npos)
            return ::testing::AssertionFailure() << "missing \"" << line << "\" (in order) in:\n" << output;
        // The search resumes behind the match, so listing the same text twice needs two separate
        // occurrences.
        at = found + line.size();
    }
    return ::testing::AssertionSuccess();
}

}  // namespace moravel::testing
