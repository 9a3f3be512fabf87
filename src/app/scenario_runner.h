// Runs a scenario script against the app: one command per line, "#" starts a comment.
// Output goes to `out`, one line per printing command; failures print an error line and
// make Run return 1.
#pragma once

#include "app/command_line.h"

#include <chrono>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace mv {
class Backend;
class Button;
class GameObject;
struct SentRequest;
}

namespace moravel {

class App;
class ScenarioPointer;

class ScenarioRunner {
public:
    using BackendFactory = std::function<std::unique_ptr<mv::Backend>()>;

    ScenarioRunner(AppOptions options, BackendFactory backends, std::ostream& out);
    ~ScenarioRunner();

    int RunFile(const std::string& path);
    int RunText(const std::string& script);

private:
    void Execute(const std::string& line, int lineNumber);
    std::string Readout(const std::string& name);
    mv::Button* FindButtonByCaption(mv::GameObject& root, const std::string& text);
    void Fail(const std::string& message);
    void Frames(int n);
    void SettleRequests();
    void StartApp();
    void Restart();

    AppOptions options_;
    BackendFactory backends_;
    std::ostream& out_;
    std::unique_ptr<App> app_;
    bool failed_ = false;
    int lineNumber_ = 0;
    std::vector<mv::SentRequest> TakeRequests();

    std::unique_ptr<ScenarioPointer> pointer_;
    std::vector<mv::SentRequest> sent_;  // requests of runs ended by a restart
    static constexpr std::chrono::milliseconds kRequestPatience{3000};
    std::chrono::milliseconds patience_{kRequestPatience};
    size_t settledInFlight_ = 0;
};

}  // namespace moravel
