// Every control of every scene, judged from the keyboard: each scene is built headless,
// then shown as it starts and with each of its panels open in turn. A control the pointer
// can press where it is must be in the canvas's Tab order, and the focus ring around every
// control in that order must stand out from what surrounds it (3:1, the better of the
// ring's two colours, over a black and a white scene behind translucent surfaces).
#include "app/scenario_fixture.h"
#include "contrast.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/core/object.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_list.h"
#include "platform/ui/selectable.h"
#include "platform/ui/tap_control.h"
#include "shell/scene_index.h"

#include <algorithm>
#include <iostream>
#include <optional>

namespace moravel {
namespace {

// Where the pointer presses the control: the middle of its visible part; none when it has
// no visible part.
std::optional<glm::vec2> PressPoint(mv::Canvas& canvas, mv::Selectable& s, glm::vec2 screen) {
    glm::vec4 r;
    if (auto* tap = dynamic_cast<mv::TapControl*>(&s); tap && !s.gameObject().GetComponent<mv::RectTransform>()) {
        r = tap->ScreenRect();
    } else if (auto* rt = s.gameObject().GetComponent<mv::RectTransform>()) {
        r = canvas.ScreenRect(*rt);
        for (mv::GameObject* o = s.gameObject().transform.parent(); o; o = o->transform.parent())
            if (auto* list = o->GetComponent<mv::ScrollList>(); list && list->enabled) {
                glm::vec4 v = list->viewportCanvasRect() * canvas.scaleFactor();
                float x0 = std::max(r.x, v.x), y0 = std::max(r.y, v.y);
                float x1 = std::min(r.x + r.z, v.x + v.z), y1 = std::min(r.y + r.w, v.y + v.w);
                r = {x0, y0, x1 - x0, y1 - y0};
            }
    } else {
        return std::nullopt;
    }
    float x0 = std::max(r.x, 0.0f), y0 = std::max(r.y, 0.0f);
    float x1 = std::min(r.x + r.z, screen.x), y1 = std::min(r.y + r.w, screen.y);
    if (x1 - x0 < 1.0f || y1 - y0 < 1.0f) return std::nullopt;
    return glm::vec2((x0 + x1) * 0.5f, (y0 + y1) * 0.5f);
}

// The colours next to the control's ring, each laid over a black and a white scene.
std::vector<glm::vec4> Surroundings(mv::Canvas& canvas, const glm::vec4& r) {
    std::vector<glm::vec4> out;
    const float gap = 6.0f;  // just outside the two rings
    const glm::vec2 around[] = {{r.x - gap, r.y + r.w * 0.5f},
                                {r.x + r.z + gap, r.y + r.w * 0.5f},
                                {r.x + r.z * 0.5f, r.y - gap},
                                {r.x + r.z * 0.5f, r.y + r.w + gap}};
    for (glm::vec2 p : around) {
        glm::vec4 colour{0, 0, 0, 0};  // the 3D view: any colour
        if (mv::GameObject* o = canvas.WidgetAt(p))
            if (auto* g = o->GetComponent<mv::Graphic>()) colour = g->color * g->tint;
        for (glm::vec4 scene : {glm::vec4(0, 0, 0, 1), glm::vec4(1, 1, 1, 1)})
            out.push_back(contrast::Over(colour, scene));
    }
    return out;
}

// A landscape desktop window and a phone held upright, whose panels reflow.
class KeyboardReachTest : public testing::ScenarioTest, public ::testing::WithParamInterface<glm::ivec2> {};

TEST_P(KeyboardReachTest, EveryControlThePointerReachesIsReachedByTabWithAVisibleRing) {
    const glm::ivec2 size = GetParam();
    App app(Options(), std::make_unique<mv::HeadlessBackend>(mv::HeadlessConfig{size, 96.0f}));
    auto& engine = app.engine();
    mv::Canvas& canvas = engine.canvas();
    const glm::vec2 screen(size);
    int states = 0, controls = 0;

    auto judge = [&](const std::string& where) {
        ++states;
        std::vector<mv::Selectable*> order = canvas.FocusOrder();
        std::vector<mv::Selectable*> all;  // gathered first: hit tests walk the scene themselves
        engine.scenes().ForEachComponent<mv::Selectable>([&](mv::Selectable& s) { all.push_back(&s); });
        for (mv::Selectable* control : all) {
            mv::Selectable& s = *control;
            if (!s.IsInteractable()) continue;
            auto point = PressPoint(canvas, s, screen);
            if (!point) continue;
            mv::GameObject* hit = canvas.WidgetAt(*point);
            bool pressable = s.gameObject().GetComponent<mv::RectTransform>() ? hit == &s.gameObject() : !hit;
            if (!pressable) continue;
            ++controls;
            if (std::find(order.begin(), order.end(), &s) == order.end())
                ADD_FAILURE() << where << ": " << s.gameObject().name << " can be pressed but Tab never reaches it";
        }
        for (mv::Selectable* s : order) {
            glm::vec4 r;
            if (auto* rt = s->gameObject().GetComponent<mv::RectTransform>()) r = canvas.ScreenRect(*rt);
            else if (auto* tap = dynamic_cast<mv::TapControl*>(s)) r = tap->ScreenRect();
            for (glm::vec4 around : Surroundings(canvas, r)) {
                double best = std::max(contrast::Ratio(mv::Canvas::kFocusRingOuter, around),
                                       contrast::Ratio(mv::Canvas::kFocusRingInner, around));
                if (best < 3.0)
                    ADD_FAILURE() << where << ": the focus ring of " << s->gameObject().name << " is " << best
                                  << ":1 against " << contrast::Hex(around);
            }
        }
    };

    for (int index = 0; index < kSceneTableSize; ++index) {
        engine.scenes().LoadScene(index);
        for (int frame = 0; frame < 5; ++frame) engine.Frame();
        if (engine.scenes().activeSceneIndex() != index) continue;
        const std::string scene = "scene " + std::to_string(index) + " " + engine.scenes().activeSceneName();
        judge(scene);
        // Each panel of the scene open on its own: the inactive children of the scene's
        // roots that hold controls.
        std::vector<mv::Ref<mv::GameObject>> panels;
        for (const auto& root : engine.scenes().roots())
            for (const auto& child : root->transform.children())
                if (!child->activeSelf() && child->GetComponentInChildren<mv::Selectable>())
                    panels.push_back(child->ref());
        for (const auto& ref : panels) {
            mv::GameObject* panel = ref.get();
            if (!panel || engine.scenes().activeSceneIndex() != index) break;  // the scene moved on
            panel->SetActive(true);
            engine.Frame();
            if (ref && engine.scenes().activeSceneIndex() == index && ref->activeInHierarchy())
                judge(scene + " with " + ref->name + " open");
            if (ref) ref->SetActive(false);
            engine.Frame();
        }
    }
    EXPECT_GT(states, 20) << "the scenes were not built";
    std::cout << size.x << "x" << size.y << ": " << controls << " pressable controls in " << states
              << " scene states, all reached by Tab\n";
}

INSTANTIATE_TEST_SUITE_P(Screens, KeyboardReachTest, ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(720, 1280)),
                         [](const auto& info) {
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

}  // namespace
}  // namespace moravel
