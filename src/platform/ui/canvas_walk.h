// Walking the canvas in draw order with what the hierarchy hands down (group alpha,
// pointer blocking, scroll-list clipping). Shared by the canvas's pointer, keyboard and
// drawing code.
#pragma once

#include "platform/core/object.h"
#include "platform/render/scene_walk.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/scroll_list.h"

#include <glm/glm.hpp>

#include <algorithm>

namespace mv::canvas_walk {

inline bool Contains(const glm::vec4& r, glm::vec2 p) { return p.x >= r.x && p.x < r.x + r.z && p.y >= r.y && p.y < r.y + r.w; }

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

template <class F>
void Walk(GameObject& object, Inherited state, float scale, const F& visit) {
    if (!object.activeSelf() || object.destroyed()) return;
    ScrollList* list = nullptr;
    for (const auto& c : object.components()) {
        if (!c->enabled) continue;
        if (auto* g = dynamic_cast<CanvasGroup*>(c.get())) {
            state.alpha *= g->groupAlpha;
            state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts;
        } else if (auto* l = dynamic_cast<ScrollList*>(c.get()); l && !list) {
            list = l;
        }
    }
    visit(object, state);
    if (list) state.clip = Intersect(state.clip, list->viewportCanvasRect() * scale);
    const auto& children = object.transform.children();
    for (size_t i = 0; i < children.size(); ++i) {
        std::shared_ptr<GameObject> child = children[i];  // a visitor may re-parent
        Walk(*child, state, scale, visit);
    }
}

template <class F>
void WalkCanvas(Engine& engine, float scale, const F& visit) {
    ForEachRoot(engine, [&](GameObject& root) { Walk(root, Inherited{}, scale, visit); });
}

}  // namespace mv::canvas_walk
