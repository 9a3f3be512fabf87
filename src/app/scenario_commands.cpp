// The scenario runner's commands, one handler each (the table is in scenario_runner.cpp).
#include "app/app.h"
#include "app/scenario_aim.h"
#include "app/scenario_pointer.h"
#include "app/scenario_probe.h"
#include "app/scenario_runner.h"
#include "app/scenario_words.h"
#include "platform/backend/backend.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/io/device.h"
#include "platform/io/http.h"
#include "platform/io/prefs.h"
#include "platform/io/text.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_list.h"
#include "platform/ui/selectable.h"
#include "platform/ui/toggle.h"

#include <cmath>
#include <ostream>

namespace moravel {

// [Time] -------------------------------------------------------------------------------------
void ScenarioRunner::Wait(const std::string& args) {
    double seconds = 0;
    if (!ParseNumber(args, seconds) || seconds < 0) return Fail(Where() + "wait wants seconds, got " + args);
    Frames(static_cast<int>(std::lround(seconds * 60.0)));
}

// Advances frames until an object of that name can be acted on by the pointer (something
// that appears or falls into view), for at most the given seconds.
void ScenarioRunner::WaitFor(const std::string& args) {
    auto [name, rest] = FirstWord(args);
    double seconds = 0;
    if (name.empty() || !ParseNumber(rest, seconds) || seconds < 0)
        return Fail(Where() + "wait-for wants NAME SECONDS, got " + args);
    for (int frame = 0, last = static_cast<int>(std::lround(seconds * 60.0)); !Reachable(name); ++frame) {
        if (frame >= last) return Fail(Where() + "not reachable within " + rest + " s: " + name);
        Frames(1);
    }
}

void ScenarioRunner::RunFrames(const std::string& args) {
    double n = 0;
    if (!ParseNumber(args, n) || n < 0) return Fail(Where() + "frames wants a count, got " + args);
    Frames(static_cast<int>(n));
}

void ScenarioRunner::PrintScene(const std::string&) {
    auto& scenes = app_->engine().scenes();
    out_ << "scene " << scenes.activeSceneIndex() << " " << scenes.activeSceneName() << "\n";
}

// [Pointer and keys] -------------------------------------------------------------------------
void ScenarioRunner::Click(const std::string& name) {
    auto* o = Object(name);
    if (!o) return;
    auto* button = o->GetComponent<mv::Button>();
    if (!button) return Fail(Where() + "not a button: " + name);
    if (!o->activeInHierarchy()) return Fail(Where() + "inactive: " + name);
    if (!button->IsInteractable()) return Fail(Where() + "not interactable: " + name);
    auto& canvas = app_->engine().canvas();
    if (!canvas.Click(*button)) return Fail(Where() + "click on " + name + " failed: " + canvas.lastClickFailure());
    Frames(1);
}

namespace {

// The active, interactable button below `root` whose caption ends with `text` (captions such
// as "B) text" keep their letter).
mv::Button* ButtonReading(mv::GameObject& root, const std::string& text) {
    if (!root.activeInHierarchy()) return nullptr;
    if (auto* button = root.GetComponent<mv::Button>(); button && button->IsInteractable())
        if (auto* label = root.GetComponentInChildren<mv::Label>()) {
            const std::string& caption = label->text;
            if (!text.empty() && caption.size() >= text.size() &&
                caption.compare(caption.size() - text.size(), text.size(), text) == 0)
                return button;
        }
    for (auto& child : root.transform.children())
        if (auto* found = ButtonReading(*child, text)) return found;
    return nullptr;
}

}  // namespace

// Options that move (shuffled quiz answers) are chosen by what they say.
void ScenarioRunner::Choose(const std::string& args) {
    auto [name, text] = FirstWord(args);
    auto* o = Object(name);
    if (!o) return;
    mv::Button* button = ButtonReading(*o, Unescape(text));
    if (!button) return Fail(Where() + "no button under " + name + " reads " + text);
    auto& canvas = app_->engine().canvas();
    if (!canvas.Click(*button)) return Fail(Where() + "choose " + text + " failed: " + canvas.lastClickFailure());
    Frames(1);
}

void ScenarioRunner::Tap(const std::string& name) {
    auto* o = Target(name);
    if (!o) return;
    Aim aim = AimAt(app_->engine(), *o);
    if (!aim.point) return Fail(Where() + aim.failure);
    pointer_->Press(*aim.point);
    Frames(1);
    pointer_->Release();
    Frames(1);
}

// Unlike tap, press goes to where the object is on screen even when something covers it,
// so a script can show what a press there reaches.
void ScenarioRunner::Press(const std::string& name) {
    auto* o = Target(name);
    if (!o) return;
    auto point = ScreenPointOf(app_->engine(), *o);
    if (!point) return Fail(Where() + "not on screen: " + name);
    pointer_->Press(*point);
    Frames(1);
}

void ScenarioRunner::Move(const std::string& name) {
    auto* o = Target(name);
    if (!o) return;
    auto point = ScreenPointOf(app_->engine(), *o);
    if (!point) return Fail(Where() + "not on screen: " + name);
    Frames(pointer_->MoveTo(*point));
}

void ScenarioRunner::ReleasePointer(const std::string&) {
    pointer_->Release();
    Frames(1);
}

void ScenarioRunner::Drag(const std::string& args) {
    auto [from, to] = FirstWord(args);
    auto* a = Target(from);
    auto* b = a ? Target(to, false) : nullptr;  // a drop lands wherever the finger lifts
    if (!a || !b) return;
    auto& engine = app_->engine();
    auto start = ScreenPointOf(engine, *a), end = ScreenPointOf(engine, *b);
    if (!start || !end) return Fail(Where() + "not on screen: " + (!start ? from : to));
    pointer_->Press(*start);
    Frames(1);
    Frames(pointer_->MoveTo(*end));
    pointer_->Release();
    Frames(1);
}

// A touch device drags a finger DY canvas units up from the middle of the list (the first
// pixels of a drag only start it, as for a learner); a desktop turns the wheel there, one
// step per scrollSensitivity units.
void ScenarioRunner::Scroll(const std::string& args) {
    auto [name, amount] = FirstWord(args);
    double dy = 0;
    if (!ParseNumber(amount, dy)) return Fail(Where() + "scroll wants NAME DY, got " + args);
    auto* o = Object(name);
    if (!o) return;
    mv::ScrollList* list = nullptr;
    for (mv::GameObject* at = o; at && !list; at = at->transform.parent()) list = at->GetComponent<mv::ScrollList>();
    if (!list) return Fail(Where() + "not in a scroll view: " + name);
    if (!list->gameObject().activeInHierarchy()) return Fail(Where() + "inactive: " + list->gameObject().name);
    auto& engine = app_->engine();
    glm::vec4 view = list->viewportCanvasRect();
    float scale = engine.canvas().scaleFactor();
    glm::vec2 middle = glm::vec2(view.x + view.z * 0.5f, view.y + view.w * 0.5f) * scale;
    if (options_.touch) {
        pointer_->Press(middle);
        Frames(1);
        Frames(pointer_->MoveTo(middle + glm::vec2(0.0f, float(dy) * scale)));
        pointer_->Release();
        Frames(1);
    } else {
        Frames(pointer_->MoveTo(middle));
        pointer_->Wheel(float(-dy) / list->scrollSensitivity);
        Frames(1);
    }
}

// "key shift+tab", "key right 0.5": the keys of a chord go down together, stay held for the
// given seconds (one frame without), and come up together.
// Scrolls the list holding NAME, as a learner would (see Scroll), until NAME lies wholly
// inside the list's view; rows move with the layout, so scripts name the row, not a distance.
void ScenarioRunner::Reveal(const std::string& name) {
    auto* o = Object(name);
    if (!o) return;
    mv::ScrollList* list = nullptr;
    for (mv::GameObject* at = o->transform.parent(); at && !list; at = at->transform.parent())
        list = at->GetComponent<mv::ScrollList>();
    auto* rect = o->GetComponent<mv::RectTransform>();
    if (!list || !rect) return Fail(Where() + "not in a scroll view: " + name);
    // A drag loses its first pixels to the start of the gesture, so a few more may be needed.
    for (int attempt = 0; attempt < 4; ++attempt) {
        const glm::vec4 view = list->viewportCanvasRect(), row = rect->canvasRect();
        float dy = 0.0f;  // content moves up by dy
        if (row.y < view.y)
            dy = view.y - row.y + 1.0f;
        else if (row.y + row.w > view.y + view.w)
            dy = (view.y + view.w) - (row.y + row.w) - 1.0f;
        if (dy == 0.0f) return;
        Scroll(list->gameObject().name + " " + std::to_string(dy));
    }
}

void ScenarioRunner::Key(const std::string& args) {
    auto [chord, seconds] = FirstWord(args);
    if (chord.empty()) return Fail(Where() + "key wants a key name");
    std::vector<std::string> keys;
    for (size_t start = 0; start <= chord.size();) {
        size_t plus = chord.find('+', start);
        if (plus == std::string::npos) plus = chord.size();
        if (plus == start) return Fail(Where() + "key wants names joined by +: " + chord);
        keys.push_back(chord.substr(start, plus - start));
        start = plus + 1;
    }
    int held = 1;
    if (!seconds.empty()) {
        double s = 0;
        if (!ParseNumber(seconds, s) || s < 0) return Fail(Where() + "key wants seconds held: " + seconds);
        held = std::max(1, static_cast<int>(std::lround(s * 60.0)));
    }
    for (const auto& k : keys) pointer_->Key(k, true);
    Frames(held);
    for (const auto& k : keys) pointer_->Key(k, false);
    Frames(1);
}

void ScenarioRunner::TypeText(const std::string& args) {
    if (args.empty()) return Fail(Where() + "text wants the text to type");
    pointer_->Text(Unescape(args));
    Frames(1);
}

namespace {
// The control the keyboard is on, the field being edited, or the view the keys scroll.
mv::GameObject* Focused(mv::Canvas& canvas) {
    if (mv::Selectable* s = canvas.keyboardSelection()) return &s->gameObject();
    if (mv::Selectable* s = canvas.focused()) return &s->gameObject();
    if (mv::ScrollList* list = canvas.keyboardScroll()) return &list->gameObject();
    return nullptr;
}
}  // namespace

void ScenarioRunner::PrintFocus(const std::string&) {
    mv::GameObject* o = Focused(app_->engine().canvas());
    out_ << "focus " << (o ? o->name : "none") << "\n";
}

// Presses Tab until the focus is on the named control, as a learner does who looks for it;
// a control Tab does not reach within a lap of any panel fails the script.
void ScenarioRunner::TabTo(const std::string& args) {
    auto [name, rest] = FirstWord(args);
    if (name.empty() || !rest.empty()) return Fail(Where() + "tab-to wants one control name");
    constexpr int kMostPresses = 80;
    for (int press = 0; press < kMostPresses; ++press) {
        Key("tab");
        if (failed_) return;
        if (mv::GameObject* o = Focused(app_->engine().canvas()); o && o->name == name) return;
    }
    Fail(Where() + "Tab never reached " + name + " in " + std::to_string(kMostPresses) + " presses");
}

// [Controls] ---------------------------------------------------------------------------------
void ScenarioRunner::Type(const std::string& args) {
    auto [name, text] = FirstWord(args);
    auto* o = Object(name);
    if (!o) return;
    auto* field = o->GetComponent<mv::InputField>();
    if (!field) return Fail(Where() + "not an input field: " + name);
    field->SetText(Unescape(text));
    Frames(1);
}

void ScenarioRunner::SetToggle(const std::string& args) {
    auto [name, state] = FirstWord(args);
    auto* o = Object(name);
    if (!o) return;
    auto* toggle = o->GetComponent<mv::Toggle>();
    if (!toggle) return Fail(Where() + "not a toggle: " + name);
    if (state != "on" && state != "off") return Fail(Where() + "toggle wants on or off");
    toggle->SetIsOn(state == "on");
    Frames(1);
}

// [Reading] ----------------------------------------------------------------------------------
void ScenarioRunner::Print(const std::string& name) {
    if (auto value = Value(name)) out_ << name << ": " << Escape(*value) << "\n";
}

void ScenarioRunner::Expect(const std::string& args) {
    auto [name, want] = FirstWord(args);
    auto got = Value(name);
    if (got && *got != Unescape(want)) Fail("expect failed: " + name + ": got \"" + Escape(*got) + "\"");
}

void ScenarioRunner::Active(const std::string& name) {
    auto* o = app_->engine().scenes().FindNamed(name);
    out_ << name << ": " << (!o ? "missing" : o->activeInHierarchy() ? "active" : "inactive") << "\n";
}

void ScenarioRunner::Pref(const std::string& key) {
    out_ << "pref " << key << " = " << Escape(PrefText(app_->engine().prefs(), key)) << "\n";
}

void ScenarioRunner::SetPref(const std::string& args) {
    auto [key, typed] = FirstWord(args);
    auto [type, value] = FirstWord(typed);
    auto& prefs = app_->engine().prefs();
    double number = 0;
    if (type == "string") prefs.SetString(key, Unescape(value));
    else if (type == "int" && ParseNumber(value, number) && number == std::floor(number))
        prefs.SetInt(key, static_cast<int>(number));
    else if (type == "float" && ParseNumber(value, number)) prefs.SetFloat(key, static_cast<float>(number));
    else return Fail(Where() + "set-pref wants KEY int|float|string VALUE");
}

// [Runs, requests, pictures] -----------------------------------------------------------------
void ScenarioRunner::RestartCommand(const std::string&) { Restart(); }

void ScenarioRunner::Http(const std::string&) {
    for (auto& request : TakeRequests()) out_ << DescribeRequest(request) << "\n";
}

void ScenarioRunner::Screenshot(const std::string& path) {
    if (!app_->engine().backend().SaveScreenshot(path))
        return Fail(Where() + "screenshot: this backend draws nothing or could not write " + path);
    out_ << "screenshot " << path << "\n";
}

// [Device and scenes] ------------------------------------------------------------------------
// Pixels from the top-left corner, as the immediate-mode buttons are laid out.
void ScenarioRunner::TapAt(const std::string& args) {
    auto [xs, ys] = FirstWord(args);
    double px = 0, py = 0;
    if (!ParseNumber(xs, px) || !ParseNumber(ys, py)) return Fail(Where() + "tap-at wants X Y pixels, got " + args);
    const float height = static_cast<float>(app_->engine().backend().ScreenSize().y);
    pointer_->Press({static_cast<float>(px), height - static_cast<float>(py)});
    Frames(1);
    pointer_->Release();
    Frames(1);
}

void ScenarioRunner::Network(const std::string& args) {
    if (args != "lan" && args != "mobile") return Fail(Where() + "network wants lan or mobile");
    app_->engine().device().localNetwork = args == "lan";
}

void ScenarioRunner::Load(const std::string& args) {
    double index = 0;
    if (!ParseNumber(args, index) || index != std::floor(index))
        return Fail(Where() + "load wants a build index, got " + args);
    app_->engine().scenes().LoadScene(static_cast<int>(index));
    Frames(1);
}

void ScenarioRunner::Where3D(const std::string& name) {
    auto* o = Object(name);
    if (!o) return;
    glm::vec3 p = o->transform.position();
    out_ << name << " at " << mv::FormatFloat(p.x) << " " << mv::FormatFloat(p.y) << " " << mv::FormatFloat(p.z)
         << "\n";
}

}  // namespace moravel
