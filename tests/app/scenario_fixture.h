// Runs scenario scripts in-process against a fresh data folder, for tests of any part of
// the app. The settings point the probe and the server at a closed local port unless a
// test says otherwise.
#pragma once

#include "app/app.h"
#include "app/command_line.h"
#include "app/scenario_runner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace moravel::testing {

struct ScenarioResult {
    int status = 0;
    std::string output;
};

class ScenarioTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Options for a headless run on this test's data folder.
    AppOptions Options() const;
    ScenarioResult Run(const std::string& script, AppOptions options);
    ScenarioResult Run(const std::string& script) { return Run(script, Options()); }
    // Writes a settings file beside the data folder and returns its path.
    std::string WriteSettings(const std::string& json);

    std::filesystem::path root_;
    std::filesystem::path dataDir_;
    std::string settingsFile_;
    std::string closedURL_;  // http://127.0.0.1:<a port nobody listens on>/
};

// Output lines must contain `needle` in this order.
::testing::AssertionResult HasLines(const std::string& output, std::initializer_list<std::string> lines);

}  // namespace moravel::testing
