// One run of the app: the engine with its backend, the settings and the scene table.
#pragma once

#include "app/command_line.h"
#include "shell/build_settings.h"

#include <memory>
#include <string>
#include <vector>

namespace mv {
class Backend;
class Engine;
}

namespace moravel {

class App {
public:
    // Builds the engine on `backend` and requests the intro scene.
    App(const AppOptions& options, std::unique_ptr<mv::Backend> backend);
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
