/*
 * Turns the program's arguments into an AppOptions by means of one table that pairs each option's
 * help entry with the function applying it. ParseCommandLine looks every argument up there, takes
 * a value where the entry names one, stops at the first error and finally fills in default
 * folders. AppOptionTable and UsageText read the same table, so a new row is both parsed and
 * listed in the help. Options are applied from left to right, so a repeated one overwrites its
 * earlier value.
 */
#include "app/command_line.h"

#include "build_version.h"
#include "shell/text_size.h"
#include "textkit/fields.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace moravel {

namespace {

// An empty variable counts as unset. With XDG_DATA_HOME=/d the result is /d/moravel; with only
// HOME=/home/u it is /home/u/.local/share/moravel; with neither, a folder under the system's
// temporary one.
std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/moravel";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/moravel";
    return (std::filesystem::temp_directory_path() / "moravel").string();
}

std::string DefaultCacheDir() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return std::string(xdg) + "/moravel";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.cache/moravel";
    return (std::filesystem::temp_directory_path() / "moravel-cache").string();
}

// Leaves w and h untouched on failure, so the defaults survive a bad value.
bool ParseSize(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    char* end = nullptr;
    long a = std::strtol(text.c_str(), &end, 10);
    // The first number must end exactly at the x, so "12 x7" fails here. For "x720" nothing is
    // converted and the pointers still agree; the zero is caught by the range test below.
    if (end != text.c_str() + x) return false;
    long b = std::strtol(text.c_str() + x + 1, &end, 10);
    // The range is tested while the values are still long. Numbers too large for strtol saturate
    // and are refused here too, and "1280x" fails because its height is 0.
    if (*end != '\0' || a <= 0 || b <= 0 || a > 16384 || b > 16384) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

// Applies one option (with its value, empty for a flag); returns an error or "".
using Apply = std::function<std::string(AppOptions&, const std::string&)>;

// Binding the member pointer and leaving two placeholders gives a function of the Apply type, so
// plain text options need no lambda of their own. It accepts any text and cannot fail.
std::string Store(std::string AppOptions::*field, AppOptions& o, const std::string& v) {
    o.*field = v;
    return "";
}

struct Option {
    AppOptionEntry entry;
    Apply apply;
};

// Built once on the first call and never changed, so the pointers ParseCommandLine takes into it
// stay valid.
const std::vector<Option>& Options() {
    using namespace std::placeholders;
    static const std::vector<Option> table{
        {{"--headless", "", "no window: draw nothing (for scenario scripts and tests)"},
         [](AppOptions& o, const std::string&) {
             o.headless = true;
             return std::string();
         }},
        {{"--script", "FILE", "run a scenario script instead of the interactive app"},
         std::bind(Store, &AppOptions::script, _1, _2)},
        {{"--data-dir", "DIR", "where preferences and credentials are kept"},
         std::bind(Store, &AppOptions::dataDir, _1, _2)},
        {{"--server", "URL", "the course server's base URL (instead of the settings' one)"},
         std::bind(Store, &AppOptions::server, _1, _2)},
        {{"--settings", "FILE", "build settings (default: CONTENT/settings.json)"},
         std::bind(Store, &AppOptions::settingsFile, _1, _2)},
        {{"--content", "DIR", "the course content (default: the installed content)"},
         std::bind(Store, &AppOptions::contentDir, _1, _2)},
        {{"--device-language", "CODE", "the device's language: en, pt, es, fr, ... (default: the system's)"},
         std::bind(Store, &AppOptions::deviceLanguage, _1, _2)},
        {{"--desktop", "", "a desktop with a mouse (the default)"},
         [](AppOptions& o, const std::string&) {
             // Shares its field with --touch, so the later of the two on the command line wins.
             o.touch = false;
             return std::string();
         }},
        {{"--touch", "", "a touch device (phone or tablet layout)"},
         [](AppOptions& o, const std::string&) {
             o.touch = true;
             return std::string();
         }},
        {{"--size", "WxH", "window or screen size in pixels (default 1280x720)"},
         [](AppOptions& o, const std::string& v) {
             return ParseSize(v, o.width, o.height) ? std::string() : "--size wants WxH, got " + v;
         }},
        {{"--dpi", "N", "screen dots per inch (default 96)"},
         [](AppOptions& o, const std::string& v) {
             // Text that does not start with a number gives 0, which the test below refuses, as it
             // does NaN.
             o.dpi = std::strtof(v.c_str(), nullptr);
             return o.dpi > 0 ? std::string() : std::string("--dpi wants a positive number");
         }},
        {{"--text-scale", "PERCENT", "text size, 100 to 200 (kept as the learner's setting)"},
         [](AppOptions& o, const std::string& v) {
             const auto percent = textkit::ParseInt(v);
             // The empty result is tested first, as the comparisons read the value, and the range
             // is settled before the narrowing to int.
             if (!percent || *percent < kMinTextScale || *percent > kMaxTextScale)
                 return "--text-scale wants a percentage from 100 to 200, got " + v;
             o.textScale = static_cast<int>(*percent);
             return std::string();
         }},
        {{"--more-time", "", "more time in the timed games (kept as the learner's setting)"},
         [](AppOptions& o, const std::string&) {
             o.moreTime = true;
             return std::string();
         }},
        {{"--fullscreen", "", "fill the screen"},
         [](AppOptions& o, const std::string&) {
             o.fullscreen = true;
             return std::string();
         }},
        {{"--screenshot", "FILE", "write a PNG after --frames frames, then quit"},
         std::bind(Store, &AppOptions::screenshot, _1, _2)},
        {{"--frames", "N", "frames to draw before the screenshot"},
         [](AppOptions& o, const std::string& v) {
             o.frames = std::atoi(v.c_str());
             return std::string();
         }},
        {{"--version", "", "print the version and quit"},
         [](AppOptions& o, const std::string&) {
             o.version = true;
             return std::string();
         }},
        {{"--help", "", "print this text and quit"},
         [](AppOptions& o, const std::string&) {
             o.help = true;
             return std::string();
         }},
    };
    return table;
}

// Where the content is when nothing names it: installed beside the binary
// (BIN/../share/moravel/content), else the source tree's folder the build was made from.
std::string DefaultContentDir() {
    // Any failure, such as a system without /proc, only sets ec and leads to the fallback at the
    // end.
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // For /usr/bin/moravel this is /usr/share/moravel/content; the folder counts only if it
        // holds a settings.json.
        const auto installed = exe.parent_path().parent_path() / "share" / "moravel" / "content";
        if (std::filesystem::is_regular_file(installed / "settings.json", ec)) return installed.string();
    }
    return MORAVEL_CONTENT_DIR;
}

}  // namespace

const std::vector<AppOptionEntry>& AppOptionTable() {
    static const std::vector<AppOptionEntry> entries = [] {
        std::vector<AppOptionEntry> out;
        for (const auto& o : Options()) out.push_back(o.entry);
        return out;
    }();
    return entries;
}

std::string UsageText() {
    std::string text = "usage: moravel [options]\n\n";
    for (const auto& entry : AppOptionTable()) {
        std::string left = std::string("  ") + entry.name + (*entry.value ? std::string(" ") + entry.value : "");
        // Help texts start at column 28 as long as the left part has at most 26 characters; a
        // longer one pushes its help text along but keeps two spaces between. "  --dpi N" has 9
        // characters and gets 19 spaces.
        left.resize(std::max<size_t>(left.size() + 2, 28), ' ');
        text += left + entry.help + "\n";
    }
    return text;
}

std::string VersionText() { return std::string("moravel ") + kBuildVersion + "\n"; }

std::optional<AppOptions> ParseCommandLine(int argc, char** argv, std::string& error) {
    AppOptions o;
    // Skips the program name, so argc must be at least 1.
    std::vector<std::string> args(argv + 1, argv + argc);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const Option* option = nullptr;
        for (const auto& candidate : Options())
            if (a == candidate.entry.name) option = &candidate;
        if (!option) {
            error = "unknown argument " + a;
            return std::nullopt;
        }
        std::string value;
        // An entry with an empty value name is a flag and takes nothing from the arguments.
        if (*option->entry.value) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return std::nullopt;
            }
            // Advances the loop's own index, so the value is not looked up as an option in the
            // next round. It is taken as it stands, even if it begins with dashes.
            value = args[++i];
        }
        error = option->apply(o, value);
        // On success, apply has just left error empty, which is also how the caller finds it after
        // a good parse.
        if (!error.empty()) return std::nullopt;
    }
    // The content folder is settled first because the default settings file lies inside it:
    // --content /c alone gives /c/settings.json.
    if (o.contentDir.empty()) o.contentDir = DefaultContentDir();
    if (o.dataDir.empty()) o.dataDir = DefaultDataDir();
    // No option sets the cache folder, so this assignment needs no test for an earlier value.
    o.cacheDir = DefaultCacheDir();
    if (o.settingsFile.empty()) o.settingsFile = o.contentDir + "/settings.json";
    return o;
}

}  // namespace moravel
