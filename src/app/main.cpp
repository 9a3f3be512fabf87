// moravel: the app. Interactive with a window, or headless on a scenario script.
#include "app/app.h"
#include "app/command_line.h"
#include "app/scenario_runner.h"
#include "platform/backend/backend.h"
#include "platform/engine.h"

#include <algorithm>
#include <iostream>

// Exits with 2 for a bad command line or a backend that could not be created, 1 for a screenshot
// that could not be written and 0 otherwise, except that a scenario run passes on RunFile's
// result.
int main(int argc, char** argv) {
    using namespace moravel;
    std::string error;
    auto options = ParseCommandLine(argc, argv, error);
    if (!options) {
        std::cerr << "moravel: " << error << "\n" << UsageText();
        return 2;
    }
    if (options->help || options->version) {
        std::cout << (options->help ? UsageText() : VersionText());
        return 0;
    }
    // Tested before the screenshot option, so when both are given the script runs and that option
    // is not looked at here.
    if (!options->script.empty()) {
        AppOptions opts = *options;
        std::string backendError;
        // A failed window backend is reported once, at the first start.
        auto probe = CreateBackend(opts, backendError);
        if (!probe) {
            std::cerr << "moravel: " << backendError << "\n";
            return 2;
        }
        // A unique_ptr cannot be copied, so a shared_ptr holds it to keep the lambda below
        // copyable. The first call moves the probe out and leaves null behind, so later calls
        // create a new backend.
        auto first = std::make_shared<std::unique_ptr<mv::Backend>>(std::move(probe));
        ScenarioRunner runner(
            opts,
            [opts, first]() {
                if (*first) return std::move(*first);
                std::string ignored;
                return CreateBackend(opts, ignored);
            },
            std::cout);
        return runner.RunFile(opts.script);
    }
    auto backend = CreateBackend(*options, error);
    if (!backend) {
        std::cerr << "moravel: " << error << "\n";
        return 2;
    }
    App app(*options, std::move(backend));
    for (auto& w : app.warnings()) std::cerr << "moravel: warning: " << w << "\n";
    if (!options->screenshot.empty()) {
        // With frames left at 0, one frame still runs before the picture is saved.
        for (int i = 0; i < std::max(1, options->frames); ++i) app.engine().Frame();
        if (!app.engine().backend().SaveScreenshot(options->screenshot)) {
            std::cerr << "moravel: could not write " << options->screenshot << "\n";
            return 1;
        }
        return 0;
    }
    app.engine().Run();
    return 0;
}
