// The canvas's list of UI objects: which objects, and the canvas components of each.
#include "platform/ui/canvas_walk.h"

#include "platform/backend/backend.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/ui/bar.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_list.h"
#include "platform/ui/selectable.h"

#include <bit>

namespace mv::canvas_walk {

namespace {

// What the walk acts on: laid out, drawn and hit rectangles, controls (tints, keyboard
// order) and bars (their handles follow their values). Groups and scroll lists act only on
// the objects below them, which bring their ancestors into the list.
void CollectUiObjects(const SceneManager& scenes, const HierarchyIndex::Mark& mark) {
    scenes.ForEachComponent<RectTransform>([&](RectTransform& c) { mark(c.gameObject()); });
    scenes.ForEachComponent<Selectable>([&](Selectable& c) { mark(c.gameObject()); });
    scenes.ForEachComponent<Bar>([&](Bar& c) { mark(c.gameObject()); });
}

// Appends the object's components of kind T to `all`; returns where they start.
template <class T>
size_t Append(const GameObject& o, std::vector<T*>& all) {
    size_t first = all.size();
    for (const auto& c : o.components())
        if (auto* t = dynamic_cast<T*>(c.get())) all.push_back(t);
    return first;
}

}  // namespace

Widgets::Widgets() : index_(CollectUiObjects) {}

void Widgets::Refresh(Engine& engine) {
    if (!index_.Refresh(engine.scenes())) return;
    const auto& nodes = index_.nodes();
    groups_.clear();
    scrolls_.clear();
    graphics_.clear();
    selectables_.clear();
    // Offsets first: the spans point into the arrays once they stop growing.
    struct Ranges {
        size_t groups, scrolls, graphics, selectables;
    };
    std::vector<Ranges> starts;
    starts.reserve(nodes.size() + 1);
    widgets_.assign(nodes.size(), Widget{});
    for (size_t i = 0; i < nodes.size(); ++i) {
        GameObject& o = *nodes[i].object;
        Widget& w = widgets_[i];
        w.object = &o;
        w.rect = o.GetComponent<RectTransform>();
        w.bar = o.GetComponent<Bar>();
        w.field = o.GetComponent<InputField>();
        starts.push_back({Append(o, groups_), Append(o, scrolls_), Append(o, graphics_), Append(o, selectables_)});
    }
    starts.push_back({groups_.size(), scrolls_.size(), graphics_.size(), selectables_.size()});
    for (size_t i = 0; i < nodes.size(); ++i) {
        const Ranges &a = starts[i], &b = starts[i + 1];
        Widget& w = widgets_[i];
        w.groups = {groups_.data() + a.groups, b.groups - a.groups};
        w.scrolls = {scrolls_.data() + a.scrolls, b.scrolls - a.scrolls};
        w.graphics = {graphics_.data() + a.graphics, b.graphics - a.graphics};
        w.selectables = {selectables_.data() + a.selectables, b.selectables - a.selectables};
    }
    passed_.assign(nodes.size(), Inherited{});
    ++builds_;
}

void Widgets::ReadHitInputs(Engine& engine, std::vector<uint32_t>& out) {
    if (depth_ == 0) Refresh(engine);
    out.clear();
    auto put = [&](glm::vec2 v) {
        out.push_back(std::bit_cast<uint32_t>(v.x));
        out.push_back(std::bit_cast<uint32_t>(v.y));
    };
    auto flags = [&](bool a, bool b = false) { out.push_back(uint32_t{a} | uint32_t{b} << 1); };
    out.push_back(builds_);
    put(glm::vec2(engine.backend().ScreenSize()));
    index_.ForEachActive([&](uint32_t i, const HierarchyIndex::Node&) {
        const Widget& w = widgets_[i];
        out.push_back(i);
        if (const RectTransform* r = w.rect) {
            const Transform& t = r->transform();
            put(r->anchorMin);
            put(r->anchorMax);
            put(r->pivot);
            put(r->sizeDelta);
            put(glm::vec2(t.localPosition));
            put(glm::vec2(t.localScale));
        }
        for (const CanvasGroup* g : w.groups) flags(g->enabled, g->blocksRaycasts);
        for (const ScrollList* l : w.scrolls) flags(l->enabled);
        for (const Graphic* g : w.graphics) flags(g->enabled, g->raycastTarget);
        for (const Selectable* s : w.selectables) flags(s->enabled);
    });
}

ScrollList* Widgets::Enter(const Widget& w, Inherited& state) {
    for (CanvasGroup* g : w.groups) {
        if (!g->enabled) continue;
        state.alpha *= g->groupAlpha;
        state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts;
    }
    for (ScrollList* l : w.scrolls)
        if (l->enabled) return l;
    return nullptr;
}

}  // namespace mv::canvas_walk
