// Build settings: the shipped file, a partial file, a damaged one.
#include "shell/build_settings.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace moravel {
namespace {

// Loads BuildSettings from the shipped file, a partial one, a damaged one and a path that does not
// exist, and compares each result with a default-constructed BuildSettings. Write supplies the two
// temporary files: it puts the process id in the name, so test processes running side by side do
// not overwrite each other. Its stream is a temporary that closes at the end of the statement, so
// the text is on disk before Load gets the path.
std::string Write(const std::string& name, const std::string& text) {
    auto path = std::filesystem::temp_directory_path() / (name + std::to_string(::getpid()) + ".json");
    std::ofstream(path) << text;
    return path.string();
}

TEST(BuildSettingsTest, ShippedFileHoldsTheDocumentedDefaults) {
    std::string error;
    auto shipped = BuildSettings::Load(MORAVEL_SOURCE_DIR "/content/settings.json", &error);
    BuildSettings defaults;
    EXPECT_TRUE(error.empty()) << error;
    EXPECT_EQ(shipped.serverURL, defaults.serverURL);
    EXPECT_EQ(shipped.probeURL, defaults.probeURL);
    EXPECT_EQ(shipped.analyticsBaseURL, defaults.analyticsBaseURL);
    EXPECT_EQ(shipped.fennorAppleStorePT, defaults.fennorAppleStorePT);
    // Script names are appended straight to this base URL, so the closing slash has to be part of
    // it.
    EXPECT_EQ(shipped.serverURL.back(), '/');
}

TEST(BuildSettingsTest, MissingKeysKeepTheirDefaultsAndADamagedFileIsReported) {
    std::string error;
    auto partial = BuildSettings::Load(
        Write("partial", R"({"serverURL": "https://school.example/Moravel/webservices/", "probeURL": 7})"), &error);
    EXPECT_TRUE(error.empty());
    EXPECT_EQ(partial.serverURL, "https://school.example/Moravel/webservices/");
    EXPECT_EQ(partial.probeURL, BuildSettings{}.probeURL) << "a value of the wrong type is ignored";

    auto damaged = BuildSettings::Load(Write("damaged", "{\"serverURL\": "), &error);
    EXPECT_NE(error.find("not a JSON object"), std::string::npos);
    EXPECT_EQ(damaged.serverURL, BuildSettings{}.serverURL);

    // The damaged file's message is still in the string and would fail the check that a missing
    // file is no error.
    error.clear();
    auto missing = BuildSettings::Load("/nonexistent/settings.json", &error);
    EXPECT_TRUE(error.empty());
    EXPECT_EQ(missing.serverURL, BuildSettings{}.serverURL);
}

}  // namespace
}  // namespace moravel
