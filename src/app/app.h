// One run of the app: the engine with its backend, the settings and the scene table.
#pragma once

#include "app/command_line.h"
#include "shell/build_settings.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace mv {
class Backend;
class Engine;
}  // namespace mv

namespace moravel {

class App {
public:
    // Builds the engine on `backend`, runs `beforeFirstScene` on it (a test or the scenario
    // runner wraps the HTTP transport there) and builds the intro scene, whose start-up
    // objects already send their first requests.
    App(const AppOptions& options, std::unique_ptr<mv::Backend> backend,
        const std::function<void(mv::Engine&)>& beforeFirstScene = {});
    ~App();

    mv::Engine& engine() { return *engine_; }
    const BuildSettings& settings() const { return settings_; }
    // Warnings of the start (damaged files set aside, a bad settings file).
    const std::vector<std::string>& warnings() const { return warnings_; }

private:
    BuildSettings settings_;
    std::vector<std::string> warnings_;
    std::unique_ptr<mv::Engine> engine_;
};

// The backend the options ask for: headless, or the desktop window when it is built in.
std::unique_ptr<mv::Backend> CreateBackend(const AppOptions& options, std::string& error);

}  // namespace moravel
