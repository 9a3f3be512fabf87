#include "app/command_line.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace moravel {

namespace {

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/moravel";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/moravel";
    return (std::filesystem::temp_directory_path() / "moravel").string();
}

bool ParseSize(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    char* end = nullptr;
    long a = std::strtol(text.c_str(), &end, 10);
    if (end != text.c_str() + x) return false;
    long b = std::strtol(text.c_str() + x + 1, &end, 10);
    if (*end != '\0' || a <= 0 || b <= 0 || a > 16384 || b > 16384) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

}  // namespace

std::string UsageText() {
    return "usage: moravel [--headless] [--script FILE] [--data-dir DIR] [--server URL]\n"
           "               [--settings FILE] [--content DIR] [--device-language en|pt|es|fr|...]\n"
           "               [--desktop|--touch] [--size WxH] [--dpi N] [--fullscreen]\n"
           "               [--screenshot FILE --frames N]\n";
}

std::optional<AppOptions> ParseCommandLine(int argc, char** argv, std::string& error) {
    AppOptions o;
    o.contentDir = MORAVEL_CONTENT_DIR;
    std::vector<std::string> args(argv + 1, argv + argc);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") o.headless = true;
        else if (a == "--desktop") o.touch = false;
        else if (a == "--touch") o.touch = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--script") { if (!value(o.script)) return std::nullopt; }
        else if (a == "--data-dir") { if (!value(o.dataDir)) return std::nullopt; }
        else if (a == "--server") { if (!value(o.server)) return std::nullopt; }
        else if (a == "--settings") { if (!value(o.settingsFile)) return std::nullopt; }
        else if (a == "--content") { if (!value(o.contentDir)) return std::nullopt; }
        else if (a == "--device-language") { if (!value(o.deviceLanguage)) return std::nullopt; }
        else if (a == "--screenshot") { if (!value(o.screenshot)) return std::nullopt; }
        else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            if (!ParseSize(v, o.width, o.height)) { error = "--size wants WxH, got " + v; return std::nullopt; }
        } else if (a == "--dpi") {
            if (!value(v)) return std::nullopt;
            o.dpi = std::strtof(v.c_str(), nullptr);
            if (o.dpi <= 0) { error = "--dpi wants a positive number"; return std::nullopt; }
        } else if (a == "--frames") {
            if (!value(v)) return std::nullopt;
            o.frames = std::atoi(v.c_str());
        } else {
            error = "unknown argument " + a;
            return std::nullopt;
        }
    }
    if (o.dataDir.empty()) o.dataDir = DefaultDataDir();
    if (o.settingsFile.empty()) o.settingsFile = o.contentDir + "/settings.json";
    return o;
}

}  // namespace moravel
