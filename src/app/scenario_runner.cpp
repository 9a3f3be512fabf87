// Scenario runner: parses a script line by line and drives the app through its engine.
//
// Sections: [Lines and words] · [Start and restart] · [Looking things up] · [Commands]
#include "app/scenario_runner.h"

#include "app/app.h"
#include "app/scenario_fields.h"
#include "app/scenario_pointer.h"
#include "app/scenario_probe.h"
#include "platform/backend/backend.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/io/http.h"
#include "platform/io/prefs.h"
#include "platform/io/text.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/toggle.h"

#include <charconv>
#include <chrono>
#include <thread>
#include <cmath>
#include <fstream>
#include <ostream>
#include <sstream>

namespace moravel {

// [Lines and words] ---------------------------------------------------------------------------
namespace {

std::string StripComment(const std::string& line) {
    auto hash = line.find('#');
    return mv::Trim(hash == std::string::npos ? line : line.substr(0, hash));
}

// Splits off the first word; the rest keeps its inner spacing.
std::pair<std::string, std::string> FirstWord(const std::string& text) {
    auto space = text.find_first_of(" \t");
    if (space == std::string::npos) return {text, ""};
    return {text.substr(0, space), mv::Trim(text.substr(space + 1))};
}

bool ParseNumber(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

}  // namespace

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

void ScenarioRunner::Fail(const std::string& message) {
    out_ << message << "\n";
    failed_ = true;
}

void ScenarioRunner::Frames(int n) {
    for (int i = 0; i < n && !app_->engine().quitRequested(); ++i) {
        SettleRequests();
        pointer_->BeforeFrame();
        app_->engine().Frame();
    }
}

// Script time runs far faster than the wall clock, so a reply from a real server would
// arrive after an unpredictable number of frames. Before each frame the runner lets the
// requests in flight finish, as if every reply took less than a frame; a request that
// keeps the same count in flight for kRequestPatience of real time is given up on, and
// later frames run at full speed (it then simply never completes, as on a dead network).
void ScenarioRunner::SettleRequests() {
    using Clock = std::chrono::steady_clock;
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

// [Start and restart] -------------------------------------------------------------------------
void ScenarioRunner::StartApp() {
    auto script = std::make_shared<mv::InputState>();
    app_ = std::make_unique<App>(options_, std::make_unique<ScriptedBackend>(backends_(), script));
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
    for (auto& r : app_->engine().http().TakeSent()) requests.push_back(std::move(r));
    return requests;
}

// [Commands] ----------------------------------------------------------------------------------
// An object's printable state; "OBJECT.field" reads a component's field when no object
// has that whole name.
std::string ScenarioRunner::Readout(const std::string& name) {
    auto& scenes = app_->engine().scenes();
    if (auto* o = scenes.FindIncludingInactive(name)) return Describe(o);
    auto dot = name.rfind('.');
    if (dot != std::string::npos)
        if (auto* o = scenes.FindIncludingInactive(name.substr(0, dot)))
            if (auto value = ReadField(*o, name.substr(dot + 1))) return *value;
    return Describe(nullptr);
}

// The active, interactable button below `root` whose caption ends with `text` (captions
// such as "B) text" keep their letter).
mv::Button* ScenarioRunner::FindButtonByCaption(mv::GameObject& root, const std::string& text) {
    if (!root.activeInHierarchy()) return nullptr;
    if (auto* button = root.GetComponent<mv::Button>(); button && button->IsInteractable())
        if (auto* label = root.GetComponentInChildren<mv::Label>()) {
            const std::string& caption = label->text;
            if (!text.empty() && caption.size() >= text.size() && caption.compare(caption.size() - text.size(), text.size(), text) == 0)
                return button;
        }
    for (auto& child : root.transform.children())
        if (auto* found = FindButtonByCaption(*child, text)) return found;
    return nullptr;
}

void ScenarioRunner::Execute(const std::string& line, int lineNumber) {
    auto [command, rest] = FirstWord(line);
    auto& engine = app_->engine();
    auto& scenes = engine.scenes();
    auto where = [&] { return "line " + std::to_string(lineNumber) + ": "; };
    auto object = [&](const std::string& name) -> mv::GameObject* {
        auto* o = scenes.FindIncludingInactive(name);
        if (!o) Fail(where() + "missing: " + name);
        return o;
    };

    if (command == "wait") {
        double seconds = 0;
        if (!ParseNumber(rest, seconds) || seconds < 0) return Fail(where() + "wait wants seconds, got " + rest);
        Frames(static_cast<int>(std::lround(seconds * 60.0)));
    } else if (command == "frames") {
        double n = 0;
        if (!ParseNumber(rest, n) || n < 0) return Fail(where() + "frames wants a count, got " + rest);
        Frames(static_cast<int>(n));
    } else if (command == "scene") {
        out_ << "scene " << scenes.activeSceneIndex() << " " << scenes.activeSceneName() << "\n";
    } else if (command == "click") {
        auto* o = object(rest);
        if (!o) return;
        auto* button = o->GetComponent<mv::Button>();
        if (!button) return Fail(where() + "not a button: " + rest);
        if (!o->activeInHierarchy()) return Fail(where() + "inactive: " + rest);
        if (!button->IsInteractable()) return Fail(where() + "not interactable: " + rest);
        if (!engine.canvas().Click(*button))
            return Fail(where() + "click on " + rest + " failed: " + engine.canvas().lastClickFailure());
        Frames(1);
    } else if (command == "tap" || command == "press" || command == "move") {
        auto* o = object(rest);
        if (!o) return;
        auto point = ScreenPointOf(engine, *o);
        if (!point) return Fail(where() + "not on screen: " + rest);
        if (command == "tap") {
            pointer_->Press(*point);
            Frames(1);
            pointer_->Release();
            Frames(1);
        } else if (command == "press") {
            pointer_->Press(*point);
            Frames(1);
        } else {
            Frames(pointer_->MoveTo(*point));
        }
    } else if (command == "release") {
        pointer_->Release();
        Frames(1);
    } else if (command == "drag") {
        auto [from, to] = FirstWord(rest);
        auto* a = object(from);
        auto* b = a ? object(to) : nullptr;
        if (!a || !b) return;
        auto start = ScreenPointOf(engine, *a), end = ScreenPointOf(engine, *b);
        if (!start || !end) return Fail(where() + "not on screen: " + (!start ? from : to));
        pointer_->Press(*start);
        Frames(1);
        Frames(pointer_->MoveTo(*end));
        pointer_->Release();
        Frames(1);
    } else if (command == "type") {
        auto [name, text] = FirstWord(rest);
        auto* o = object(name);
        if (!o) return;
        auto* field = o->GetComponent<mv::InputField>();
        if (!field) return Fail(where() + "not an input field: " + name);
        field->SetText(Unescape(text));
        Frames(1);
    } else if (command == "choose") {
        auto [name, text] = FirstWord(rest);
        auto* o = object(name);
        if (!o) return;
        mv::Button* found = FindButtonByCaption(*o, Unescape(text));
        if (!found) return Fail(where() + "no button under " + name + " reads " + text);
        if (!engine.canvas().Click(*found))
            return Fail(where() + "choose " + text + " failed: " + engine.canvas().lastClickFailure());
        Frames(1);
    } else if (command == "toggle") {
        auto [name, state] = FirstWord(rest);
        auto* o = object(name);
        if (!o) return;
        auto* toggle = o->GetComponent<mv::Toggle>();
        if (!toggle) return Fail(where() + "not a toggle: " + name);
        if (state != "on" && state != "off") return Fail(where() + "toggle wants on or off");
        toggle->SetIsOn(state == "on");
        Frames(1);
    } else if (command == "key") {
        if (rest.empty()) return Fail(where() + "key wants a key name");
        pointer_->Key(rest, true);
        Frames(1);
        pointer_->Key(rest, false);
        Frames(1);
    } else if (command == "print") {
        out_ << rest << ": " << Escape(Readout(rest)) << "\n";
    } else if (command == "expect") {
        auto [name, want] = FirstWord(rest);
        std::string got = Readout(name);
        if (got != Unescape(want)) Fail("expect failed: " + name + ": got \"" + Escape(got) + "\"");
    } else if (command == "active") {
        auto* o = scenes.FindIncludingInactive(rest);
        out_ << rest << ": " << (!o ? "missing" : o->activeInHierarchy() ? "active" : "inactive") << "\n";
    } else if (command == "pref") {
        out_ << "pref " << rest << " = " << Escape(PrefText(engine.prefs(), rest)) << "\n";
    } else if (command == "set-pref") {
        auto [key, typed] = FirstWord(rest);
        auto [type, value] = FirstWord(typed);
        double number = 0;
        if (type == "string") engine.prefs().SetString(key, Unescape(value));
        else if (type == "int" && ParseNumber(value, number) && number == std::floor(number))
            engine.prefs().SetInt(key, static_cast<int>(number));
        else if (type == "float" && ParseNumber(value, number))
            engine.prefs().SetFloat(key, static_cast<float>(number));
        else return Fail(where() + "set-pref wants KEY int|float|string VALUE");
    } else if (command == "restart") {
        Restart();
    } else if (command == "http") {
        for (auto& request : TakeRequests()) out_ << DescribeRequest(request) << "\n";
    } else if (command == "screenshot") {
        if (!engine.backend().SaveScreenshot(rest))
            return Fail(where() + "screenshot: this backend draws nothing or could not write " + rest);
        out_ << "screenshot " << rest << "\n";
    } else {
        Fail(where() + "unknown command: " + command);
    }
}

}  // namespace moravel
