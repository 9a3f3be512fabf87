// Walking the canvas in draw order with what the hierarchy hands down (group alpha,
// pointer blocking, scroll-list clipping). Shared by the canvas's pointer, keyboard and
// drawing code.
//
// Only UI objects are visited: those holding a RectTransform, a control (Selectable) or a
// Bar, and their ancestors, found through a HierarchyIndex. Each object's canvas components
// are looked up once when that list changes, not at every walk.
#pragma once

#include "platform/core/object.h"
#include "platform/render/hierarchy_index.h"
#include "platform/ui/scroll_list.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace mv {

class Bar;
class CanvasGroup;
class Engine;
class Graphic;
class InputField;
class RectTransform;
class Selectable;

namespace canvas_walk {

inline bool Contains(const glm::vec4& r, glm::vec2 p) {
    return p.x >= r.x && p.x < r.x + r.z && p.y >= r.y && p.y < r.y + r.w;
}

inline glm::vec4 Intersect(const glm::vec4& a, const glm::vec4& b) {
    if (a.z <= 0) return b;
    if (b.z <= 0) return a;
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.z, b.x + b.z), y1 = std::min(a.y + a.w, b.y + b.w);
    // An empty intersection stays a (tiny) clip so that nothing shows through it.
    return {x0, y0, std::max(x1 - x0, 1e-6f), std::max(y1 - y0, 0.0f)};
}

// State inherited down the hierarchy while walking the canvas.
struct Inherited {
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    glm::vec4 clip{0.0f};
};

// One object of the walk with its canvas components, each kind in component order.
struct Widget {
    GameObject* object = nullptr;
    RectTransform* rect = nullptr;  // the first; none: neither laid out, drawn nor hit
    Bar* bar = nullptr;             // the first
    InputField* field = nullptr;    // the first
    std::span<CanvasGroup* const> groups;
    std::span<ScrollList* const> scrolls;
    std::span<Graphic* const> graphics;
    std::span<Selectable* const> selectables;
};

class Widgets {
public:
    Widgets();

    // visit(const Widget&, const Inherited&) for every active UI object in draw order.
    // Visitors may change the scene's objects but must not walk the canvas again.
    template <class F>
    void ForEach(Engine& engine, float scale, const F& visit) {
        // A nested walk would rebuild the lists under the outer one: it keeps them as they are.
        if (depth_ == 0) Refresh(engine);
        struct Depth {
            int& d;
            explicit Depth(int& v) : d(++v) {}
            ~Depth() { --d; }
        } depth(depth_);
        index_.ForEachActive([&](uint32_t i, const HierarchyIndex::Node& n) {
            Inherited state = n.parent < 0 ? Inherited{} : passed_[n.parent];
            const Widget& w = widgets_[i];
            ScrollList* list = Enter(w, state);
            visit(w, state);
            if (list) state.clip = Intersect(state.clip, list->viewportCanvasRect() * scale);
            passed_[i] = state;
        });
    }

    // Everything a hit test reads of the UI objects, as plain numbers: the screen, which
    // objects are active, their rectangles' anchors, pivot, size, local position and scale,
    // and the flags of their groups, scroll lists, graphics and controls. Equal readings
    // (at the same point) give the same hit, because a rectangle follows from these alone.
    void ReadHitInputs(Engine& engine, std::vector<uint32_t>& out);

private:
    void Refresh(Engine& engine);
    // Applies the enabled groups to the state; returns the first enabled scroll list.
    static ScrollList* Enter(const Widget& w, Inherited& state);

    HierarchyIndex index_;
    std::vector<Widget> widgets_;  // one per node of the index
    std::vector<CanvasGroup*> groups_;
    std::vector<ScrollList*> scrolls_;
    std::vector<Graphic*> graphics_;
    std::vector<Selectable*> selectables_;
    std::vector<Inherited> passed_;  // per node, during a walk: what it hands its children
    int depth_ = 0;
    uint32_t builds_ = 0;  // counts rebuilds of the lists
};

}  // namespace canvas_walk
}  // namespace mv
