// The app's command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace moravel {

struct AppOptions {
    bool headless = false;
    std::string script;          // scenario file; empty: interactive
    std::string dataDir;         // preference and credential files
    std::string cacheDir;        // what can be made again: linked shader programs
    std::string server;          // overrides the settings' base URL
    std::string settingsFile;    // build settings (default: content/settings.json)
    std::string contentDir;      // authored content
    std::string deviceLanguage;  // "en", "pt", "es", "fr", ...; empty: the system's
    bool touch = false;          // a touch device (Handheld) instead of a desktop
    int width = 1280, height = 720;
    float dpi = 96.0f;
    int textScale = 0;  // percent, 100..200, stored as the learner's text size; 0: keep the stored one
    bool moreTime = false;  // the timed games run slower (kept as the learner's setting)
    bool fullscreen = false;
    std::string screenshot;  // write a PNG after `frames` frames, then quit
    int frames = 0;
    bool help = false;     // print UsageText() and quit
    bool version = false;  // print the build's version and quit
};

// One option the command line accepts: its name, the placeholder of its value (empty for a
// flag) and what it does. UsageText() lists exactly these.
struct AppOptionEntry {
    const char* name;
    const char* value;
    const char* help;
};
const std::vector<AppOptionEntry>& AppOptionTable();

// Parses argv; on a bad or unknown argument returns nothing and sets `error`.
std::optional<AppOptions> ParseCommandLine(int argc, char** argv, std::string& error);
std::string UsageText();
std::string VersionText();

}  // namespace moravel
