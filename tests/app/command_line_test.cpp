// The app's command line: every option the parser takes is in --help, and each works.
#include "app/command_line.h"

#include <gmock/gmock.h>

#include <array>
#include <cstdio>
#include <map>
#include <regex>
#include <set>

namespace moravel {
namespace {

using ::testing::HasSubstr;

// Builds what main would receive: the program name first, then the arguments as writable strings.
// The pointers lead into args, so they are collected after the insert, which can move the strings,
// and args lives until the call returns.
std::optional<AppOptions> Parse(std::vector<std::string> args, std::string& error) {
    args.insert(args.begin(), "moravel");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data(), error);
}

// Runs the built program through the shell, with its error output joined to the normal one. The
// arguments reach the shell unquoted. A non-zero exit fails the test that called.
std::string RunApp(const std::string& args) {
    const std::string cmd = std::string(MORAVEL_BINARY_DIR) + "/moravel " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    std::array<char, 4096> buf;
    while (fgets(buf.data(), buf.size(), p)) out += buf.data();
    // Waits for the program to end and gives its status, so the output is read to its end first.
    EXPECT_EQ(pclose(p), 0) << args;
    return out;
}

TEST(CommandLineTest, EveryOptionIsAcceptedAndListedInTheHelp) {
    // A sample value for each kind of placeholder the table uses.
    const std::map<std::string, std::string> samples{
        {"FILE", "a.scenario"}, {"DIR", "/tmp/x"},   {"URL", "http://127.0.0.1:1/"},
        {"CODE", "pt"},         {"WxH", "720x1280"}, {"N", "2"},
        {"PERCENT", "150"}};
    const std::string usage = UsageText();
    for (const auto& entry : AppOptionTable()) {
        std::vector<std::string> args{entry.name};
        // An empty placeholder marks an option that stands alone. The others are also tried
        // without their value, which must be refused.
        if (*entry.value) {
            ASSERT_TRUE(samples.count(entry.value)) << entry.name << " has no sample for " << entry.value;
            args.push_back(samples.at(entry.value));
            std::string error;
            EXPECT_FALSE(Parse({entry.name}, error)) << entry.name << " without its value";
            EXPECT_EQ(error, std::string(entry.name) + " needs a value");
        }
        std::string error;
        EXPECT_TRUE(Parse(args, error)) << entry.name << ": " << error;
        // The two spaces at the end close the entry, so a longer option or placeholder with the
        // same beginning does not match.
        const std::string line =
            std::string("  ") + entry.name + (*entry.value ? std::string(" ") + entry.value : "") + "  ";
        EXPECT_THAT(usage, HasSubstr(line)) << entry.name;
    }
    // The binary prints that text: the options it names are exactly the table's.
    const std::string help = RunApp("--help");
    EXPECT_EQ(help, usage);
    std::set<std::string> listed, table;
    const std::regex option("--[a-z][a-z-]*");
    for (std::sregex_iterator it(help.begin(), help.end(), option), end; it != end; ++it) listed.insert(it->str());
    for (const auto& entry : AppOptionTable()) table.insert(entry.name);
    // Equal sets catch both an option the help names but the table lacks, and one missing from the
    // help.
    EXPECT_EQ(listed, table);
}

TEST(CommandLineTest, ValuesAreApplied) {
    std::string error;
    auto o =
        Parse({"--touch", "--size", "720x1280", "--dpi", "320", "--device-language", "es", "--content", "/c"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->touch);
    EXPECT_EQ(o->width, 720);
    EXPECT_EQ(o->height, 1280);
    EXPECT_FLOAT_EQ(o->dpi, 320.0f);
    EXPECT_EQ(o->deviceLanguage, "es");
    // No settings file was given, so its path follows from --content.
    EXPECT_EQ(o->settingsFile, "/c/settings.json");
    // Without --content the build tree's content is found (nothing is installed beside it).
    auto d = Parse({}, error);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->contentDir, MORAVEL_SOURCE_DIR "/content");
}

TEST(CommandLineTest, BadArgumentsAreRefused) {
    // "0x10" has the right form but no width. 99 and 201 lie just outside the bounds, and "150%"
    // shows that characters after the number are not dropped.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{"--frobnicate"}, "unknown argument --frobnicate"},
        {{"--size", "720"}, "--size wants WxH, got 720"},
        {{"--size", "0x10"}, "--size wants WxH, got 0x10"},
        {{"--dpi", "-3"}, "--dpi wants a positive number"},
        {{"--text-scale", "99"}, "--text-scale wants a percentage from 100 to 200, got 99"},
        {{"--text-scale", "201"}, "--text-scale wants a percentage from 100 to 200, got 201"},
        {{"--text-scale", "150%"}, "--text-scale wants a percentage from 100 to 200, got 150%"},
    };
    for (const auto& [args, message] : cases) {
        std::string error;
        EXPECT_FALSE(Parse(args, error)) << message;
        EXPECT_EQ(error, message);
    }
}

TEST(CommandLineTest, VersionComesFromTheBuild) {
    // The whole output has to match, line end included. The part after + is optional, and -dirty
    // may only follow it, as in 1.2.3+g0a1b-dirty.
    EXPECT_TRUE(std::regex_match(RunApp("--version"),
                                 std::regex("moravel [0-9]+\\.[0-9]+\\.[0-9]+(\\+g[0-9a-f]+(-dirty)?)?\n")));
}

}  // namespace
}  // namespace moravel
