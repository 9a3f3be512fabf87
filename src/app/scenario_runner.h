// Runs a scenario script against the app: one command per line, "#" starts a comment.
// Output goes to `out`, one line per printing command; failures print an error line and
// make Run return 1.
#pragma once

#include "app/command_line.h"

#include <chrono>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mv {
class Backend;
class GameObject;
class RecordingTransport;
struct SentRequest;
}  // namespace mv

namespace moravel {

class App;
class ScenarioPointer;
class ScriptedBackend;

class ScenarioRunner {
public:
    using BackendFactory = std::function<std::unique_ptr<mv::Backend>()>;

    ScenarioRunner(AppOptions options, BackendFactory backends, std::ostream& out);
    ~ScenarioRunner();

    int RunFile(const std::string& path);
    int RunText(const std::string& script);

private:
    // One command: its name in scripts and the handler that gets the rest of the line.
    using Handler = void (ScenarioRunner::*)(const std::string& args);
    struct Command {
        std::string_view name;
        Handler run;
    };
    static const std::vector<Command>& Commands();

    void Execute(const std::string& line, int lineNumber);
    void Fail(const std::string& message);
    // "line N: " for error lines.
    std::string Where() const;
    void Frames(int n);
    void SettleRequests();
    void StartApp();
    void Restart();
    std::vector<mv::SentRequest> TakeRequests();

    // [Names] An object by name or alias (an error line when missing).
    mv::GameObject* Object(const std::string& name);
    // What a pointer command acts on: among objects that share NAME, the first that is
    // active, has an enabled collider and shows on screen (a spawned copy that can still be
    // caught), reached by the pointer when `pressed`; else Object(name).
    mv::GameObject* Target(const std::string& name, bool pressed = true);
    mv::GameObject* Reachable(const std::string& name, bool pressed = true);  // nothing when none is
    // What print and expect show for NAME or NAME.FIELD; nothing (after an error line) for
    // a field that the object does not have.
    std::optional<std::string> Value(const std::string& name);

    // [Commands] one handler each, in scenario_commands.cpp.
    void Wait(const std::string& args);
    void WaitFor(const std::string& args);
    void RunFrames(const std::string& args);
    void PrintScene(const std::string& args);
    void Click(const std::string& args);
    void Choose(const std::string& args);
    void Tap(const std::string& args);
    void Press(const std::string& args);
    void Move(const std::string& args);
    void ReleasePointer(const std::string& args);
    void Drag(const std::string& args);
    void Scroll(const std::string& args);
    void Reveal(const std::string& name);
    void Type(const std::string& args);
    void SetToggle(const std::string& args);
    void Key(const std::string& args);
    void TypeText(const std::string& args);
    void PrintFocus(const std::string& args);
    void TabTo(const std::string& args);
    void Print(const std::string& args);
    void Expect(const std::string& args);
    void Active(const std::string& args);
    void Pref(const std::string& args);
    void SetPref(const std::string& args);
    void RestartCommand(const std::string& args);
    void Http(const std::string& args);
    void Screenshot(const std::string& args);
    // The assessment scene's commands, in scenario_assessment.cpp.
    void Seed(const std::string& args);
    void TypeKey(const std::string& args);
    void TapAt(const std::string& args);
    void Network(const std::string& args);
    void Load(const std::string& args);
    void Where3D(const std::string& args);

    AppOptions options_;
    BackendFactory backends_;
    std::ostream& out_;
    std::unique_ptr<App> app_;
    std::shared_ptr<mv::RecordingTransport> recorder_;  // what the current run sent
    bool failed_ = false;
    int lineNumber_ = 0;

    std::unique_ptr<ScenarioPointer> pointer_;
    ScriptedBackend* scripted_ = nullptr;  // the app's backend, owned by app_
    std::vector<mv::SentRequest> sent_;  // requests of runs ended by a restart
    static constexpr std::chrono::milliseconds kRequestPatience{3000};
    std::chrono::milliseconds patience_{kRequestPatience};
    size_t settledInFlight_ = 0;
};

}  // namespace moravel
