// Scenario runner: parses a script line by line and hands each line to its command's
// handler (scenario_commands.cpp), driving the app through its engine.
#include "app/scenario_runner.h"

#include "app/app.h"
#include "app/scenario_aim.h"
#include "app/scenario_fields.h"
#include "app/scenario_pointer.h"
#include "app/scenario_probe.h"
#include "app/scenario_words.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/io/http.h"
#include "platform/io/recording_transport.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"

#include <chrono>
#include <fstream>
#include <ostream>
#include <sstream>
#include <thread>

namespace moravel {

const std::vector<ScenarioRunner::Command>& ScenarioRunner::Commands() {
    static const std::vector<Command> table{
        {"wait", &ScenarioRunner::Wait},
        {"wait-for", &ScenarioRunner::WaitFor},
        {"frames", &ScenarioRunner::RunFrames},
        {"scene", &ScenarioRunner::PrintScene},
        {"click", &ScenarioRunner::Click},
        {"choose", &ScenarioRunner::Choose},
        {"tap", &ScenarioRunner::Tap},
        {"press", &ScenarioRunner::Press},
        {"move", &ScenarioRunner::Move},
        {"release", &ScenarioRunner::ReleasePointer},
        {"drag", &ScenarioRunner::Drag},
        {"scroll", &ScenarioRunner::Scroll},
        {"reveal", &ScenarioRunner::Reveal},
        {"type", &ScenarioRunner::Type},
        {"toggle", &ScenarioRunner::SetToggle},
        {"key", &ScenarioRunner::Key},
        {"text", &ScenarioRunner::TypeText},
        {"focus", &ScenarioRunner::PrintFocus},
        {"tab-to", &ScenarioRunner::TabTo},
        {"print", &ScenarioRunner::Print},
        {"expect", &ScenarioRunner::Expect},
        {"active", &ScenarioRunner::Active},
        {"pref", &ScenarioRunner::Pref},
        {"set-pref", &ScenarioRunner::SetPref},
        {"restart", &ScenarioRunner::RestartCommand},
        {"http", &ScenarioRunner::Http},
        {"screenshot", &ScenarioRunner::Screenshot},
        {"seed", &ScenarioRunner::Seed},
        {"typekey", &ScenarioRunner::TypeKey},
        {"tap-at", &ScenarioRunner::TapAt},
        {"network", &ScenarioRunner::Network},
        {"load", &ScenarioRunner::Load},
        {"where", &ScenarioRunner::Where3D},
    };
    return table;
}

ScenarioRunner::ScenarioRunner(AppOptions options, BackendFactory backends, std::ostream& out)
    : options_(std::move(options)), backends_(std::move(backends)), out_(out) {}

ScenarioRunner::~ScenarioRunner() = default;

int ScenarioRunner::RunFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        out_ << "error: cannot read script " << path << "\n";
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    return RunText(text.str());
}

int ScenarioRunner::RunText(const std::string& script) {
    StartApp();
    std::istringstream lines(script);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        std::string command = StripComment(line);
        if (!command.empty()) Execute(command, number);
        if (app_->engine().quitRequested()) break;
    }
    return failed_ ? 1 : 0;
}

void ScenarioRunner::Execute(const std::string& line, int lineNumber) {
    lineNumber_ = lineNumber;
    auto [command, args] = FirstWord(line);
    for (const Command& c : Commands())
        if (c.name == command) return (this->*c.run)(args);
    Fail(Where() + "unknown command: " + command);
}

void ScenarioRunner::Fail(const std::string& message) {
    out_ << message << "\n";
    failed_ = true;
}

std::string ScenarioRunner::Where() const { return "line " + std::to_string(lineNumber_) + ": "; }

// Only the last frame of a command is drawn: what a screenshot after it shows. A long wait
// on the desktop backend then costs its game logic, not its drawing.
void ScenarioRunner::Frames(int n) {
    for (int i = 0; i < n && !app_->engine().quitRequested(); ++i) {
        SettleRequests();
        pointer_->BeforeFrame();
        scripted_->SkipDrawing(i + 1 < n);
        app_->engine().Frame();
    }
    scripted_->SkipDrawing(false);
}

// Script time runs far faster than the wall clock, so a reply from a real server would
// arrive after an unpredictable number of frames. Before each frame the runner lets the
// requests in flight finish, as if every reply took less than a frame; a request that
// keeps the same count in flight for kRequestPatience of real time is given up on, and
// later frames run at full speed (it then simply never completes, as on a dead network).
void ScenarioRunner::SettleRequests() {
    using Clock = std::chrono::steady_clock;
    // The app holds its requests until its first frame has been drawn (see App): nothing
    // can settle before that.
    if (app_->engine().framesEnded() == 0) return;
    auto& http = app_->engine().http();
    size_t inFlight = http.inFlight();
    if (inFlight == 0) return;
    if (inFlight != settledInFlight_) patience_ = kRequestPatience;
    auto start = Clock::now();
    while (http.inFlight() == inFlight && patience_ > std::chrono::milliseconds(0)) {
        http.Poll();
        if (http.inFlight() != inFlight) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        auto now = Clock::now();
        patience_ -= std::chrono::duration_cast<std::chrono::milliseconds>(now - start);
        start = now;
    }
    settledInFlight_ = http.inFlight();
}

void ScenarioRunner::StartApp() {
    auto script = std::make_shared<mv::InputState>();
    auto backend = std::make_unique<ScriptedBackend>(backends_(), script);
    scripted_ = backend.get();
    app_ = std::make_unique<App>(
        options_, std::move(backend),
        [this](mv::Engine& engine) { recorder_ = mv::RecordingTransport::Install(engine.http()); });
    pointer_ = std::make_unique<ScenarioPointer>(script, options_.touch);
    for (auto& w : app_->warnings()) out_ << "warning: " << w << "\n";
}

void ScenarioRunner::Restart() {
    Frames(1);
    // Ends as if killed: nothing more is flushed; only what the frames wrote survives.
    sent_ = TakeRequests();
    app_->engine().EndAsIfKilled();
    app_.reset();
    StartApp();
}

// The requests of the current run, with those of runs before a restart first.
std::vector<mv::SentRequest> ScenarioRunner::TakeRequests() {
    auto requests = std::move(sent_);
    sent_.clear();
    for (auto& r : recorder_->Take()) requests.push_back(std::move(r));
    return requests;
}

mv::GameObject* ScenarioRunner::Object(const std::string& name) {
    auto* o = app_->engine().scenes().FindNamed(name);
    if (!o) Fail(Where() + "missing: " + name);
    return o;
}

namespace {

bool HasEnabledCollider(const mv::GameObject& o) {
    for (auto* c : o.GetComponents<mv::Collider>())
        if (c->enabled) return true;
    for (auto& child : o.transform.children())
        if (child->activeInHierarchy() && HasEnabledCollider(*child)) return true;
    return false;
}

void Named(const mv::GameObject& o, const std::string& name, std::vector<mv::GameObject*>& out) {
    if (o.destroyed()) return;
    if (o.name == name) out.push_back(const_cast<mv::GameObject*>(&o));
    for (auto& child : o.transform.children()) Named(*child, name, out);
}

}  // namespace

mv::GameObject* ScenarioRunner::Reachable(const std::string& name, bool pressed) {
    auto& engine = app_->engine();
    std::vector<mv::GameObject*> named;
    for (auto& root : engine.scenes().roots()) Named(*root, name, named);
    auto* camera = mv::Camera::main(engine);
    glm::vec4 view = camera ? camera->pixelRect() : glm::vec4(0.0f);
    auto inView = [&](glm::vec2 p) { return p.x >= view.x && p.y >= view.y && p.x <= view.x + view.z && p.y <= view.y + view.w; };
    for (auto* o : named) {
        if (!o->activeInHierarchy() || !HasEnabledCollider(*o) || (pressed && !AimAt(engine, *o).point)) continue;
        // A drag starts or ends at the collider's centre: that too must be on screen.
        if (auto centre = ScreenPointOf(engine, *o); centre && inView(*centre)) return o;
    }
    return nullptr;
}

mv::GameObject* ScenarioRunner::Target(const std::string& name, bool pressed) {
    if (auto* o = Reachable(name, pressed)) return o;
    return Object(name);
}

// NAME first, so names with a dot still work; then NAME.FIELD split at the last dot.
std::optional<std::string> ScenarioRunner::Value(const std::string& name) {
    auto& scenes = app_->engine().scenes();
    if (auto* o = scenes.FindNamed(name)) return Describe(o);
    auto dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == name.size()) return Describe(nullptr);
    const std::string owner = name.substr(0, dot), field = name.substr(dot + 1);
    auto* o = scenes.FindNamed(owner);
    if (!o) return Describe(nullptr);
    if (auto value = ReadField(*o, field)) return value;
    std::string offered;
    for (const auto& f : ReadableFields(*o)) offered += (offered.empty() ? "" : ", ") + f;
    Fail(Where() + owner + " has no readable field " + field + (offered.empty() ? "" : " (it has " + offered + ")"));
    return std::nullopt;
}

}  // namespace moravel
