// Runs every tests/scenarios/explorer_*.scenario in-process on the headless backend and
// compares its output with the FILE.expected beside it.
#include "app/scenario_fixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace moravel::testing {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> ExplorerScenarios() {
    std::vector<std::string> names;
    for (auto& entry : fs::directory_iterator(MORAVEL_SOURCE_DIR "/tests/scenarios")) {
        const std::string name = entry.path().filename().string();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The .expected files drop out because their last extension differs.
        if (name.rfind("explorer_", 0) == 0 && entry.path().extension() == ".scenario")
            names.push_back(entry.path().stem().string());
    }
    // Directory order is unspecified; sorting keeps the order of the tests the same everywhere.
    std::sort(names.begin(), names.end());
    return names;
}

// A file that cannot be opened reads as an empty string, with no error of its own.
std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class ExplorerScenario : public ScenarioTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(ExplorerScenario, PrintsWhatItExpects) {
    const fs::path script = fs::path(MORAVEL_SOURCE_DIR "/tests/scenarios") / (GetParam() + ".scenario");
    ScenarioResult result = Run(Read(script));
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(result.output, Read(script.string() + ".expected"));
}

// The file stem becomes the test's name, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Scripts, ExplorerScenario, ::testing::ValuesIn(ExplorerScenarios()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace moravel::testing
