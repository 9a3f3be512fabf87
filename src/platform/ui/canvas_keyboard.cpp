// Canvas: keyboard use of the controls (Tab, Shift+Tab, Return, Space, Escape), of the
// scroll lists read as pages (arrows, Page Up/Down, Home, End, Space), the focus order and
// the focus ring.
#include "platform/ui/canvas.h"

#include "platform/backend/backend.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/ui/canvas_walk.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_list.h"
#include "platform/ui/selectable.h"
#include "platform/ui/tap_control.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace mv {

using namespace canvas_walk;

// White outside, black inside: against any colour one of the two reaches at least 4.5:1.
const glm::vec4 Canvas::kFocusRingOuter{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 Canvas::kFocusRingInner{0.0f, 0.0f, 0.0f, 1.0f};

namespace {

constexpr float kRingWidth = 2.0f;  // pixels, each of the two rings

void Frame(std::vector<DrawUiItem>& out, glm::vec4 r, float w, glm::vec4 colour) {
    const glm::vec4 sides[] = {{r.x - w, r.y - w, r.z + 2 * w, w},
                               {r.x - w, r.y + r.w, r.z + 2 * w, w},
                               {r.x - w, r.y, w, r.w},
                               {r.x + r.z, r.y, w, r.w}};
    for (const glm::vec4& s : sides) {
        DrawUiItem item;
        item.kind = DrawUiItem::Kind::Rect;
        item.rect = s;
        item.color = colour;
        out.push_back(item);
    }
}

// The child of the scene root that holds the object: the panel it belongs to.
GameObject* TopOf(GameObject& object) {
    GameObject* child = &object;
    for (GameObject* p = object.transform.parent(); p; p = p->transform.parent()) {
        if (!p->transform.parent()) return child;
        child = p;
    }
    return child;
}

bool Within(GameObject& object, GameObject& ancestor) {
    for (GameObject* o = &object; o; o = o->transform.parent())
        if (o == &ancestor) return true;
    return false;
}

glm::vec2 Clamp(glm::vec2 p, const glm::vec4& r) {
    return {std::clamp(p.x, r.x, r.x + r.z), std::clamp(p.y, r.y, r.y + r.w)};
}

struct Candidate {
    Selectable* control;  // nullptr: a scroll list's view
    GameObject* panel;    // nullptr: a loose control, a panel of its own
    int draw;
    glm::vec4 rect;
    glm::vec2 point;  // where the pointer would reach it (inside its scroll list's view)
    ScrollList* scroll = nullptr;
    GameObject& object() const { return control ? control->gameObject() : scroll->gameObject(); }
    int focusOrder() const { return control ? control->focusOrder : 0; }
};

// Canvas units a key scrolls: an arrow a line of body text, a page all but a line of the view.
constexpr float kLineStep = 48.0f;

struct Blocker {
    GameObject* object;
    GameObject* top;
    int draw;
    glm::vec4 rect;
};

// Reading order: rows from the top (a control joins a row when its middle is level with
// the row's first control), each row from the left.
void ReadingOrder(std::vector<Candidate>& group) {
    std::stable_sort(group.begin(), group.end(), [](const Candidate& a, const Candidate& b) {
        if (a.focusOrder() != b.focusOrder()) return a.focusOrder() < b.focusOrder();
        return a.rect.y + a.rect.w > b.rect.y + b.rect.w;
    });
    for (size_t start = 0; start < group.size();) {
        const Candidate& first = group[start];
        size_t end = start + 1;
        while (end < group.size() && group[end].focusOrder() == first.focusOrder() &&
               group[end].rect.y + group[end].rect.w * 0.5f >= first.rect.y)
            ++end;
        std::stable_sort(group.begin() + start, group.begin() + end,
                         [](const Candidate& a, const Candidate& b) { return a.rect.x < b.rect.x; });
        start = end;
    }
}

// Whether Tab through the controls inside the list shows all of its content: it starts at
// the top, and each control scrolled into view from above shows the view's height of content
// down to its foot. A gap of less than a line is no gap.
bool ReachedByItsControls(const ScrollList& list, const std::vector<Candidate>& candidates) {
    RectTransform* content = list.content.get();
    if (!content) return true;
    const glm::vec4 c = content->canvasRect();
    const float view = list.viewportCanvasRect().w, top = c.y + c.w;
    std::vector<glm::vec2> shown{{0.0f, view}};  // depths below the content's top
    for (const Candidate& candidate : candidates) {
        if (!candidate.control || !Within(candidate.control->gameObject(), list.gameObject())) continue;
        if (RectTransform* rt = candidate.control->gameObject().GetComponent<RectTransform>()) {
            const float foot = top - rt->canvasRect().y;
            shown.push_back({foot - view, foot});
        }
    }
    std::sort(shown.begin(), shown.end(), [](glm::vec2 a, glm::vec2 b) { return a.x < b.x; });
    float reach = 0.0f;
    for (glm::vec2 s : shown) {
        if (s.x > reach + kLineStep) return false;
        reach = std::max(reach, s.y);
    }
    return reach + kLineStep >= c.w;
}

}  // namespace

Selectable* Canvas::keyboardSelection() const { return selected_.get(); }

void Canvas::LeaveControls() {
    Focus(nullptr);
    selected_ = Ref<Selectable>();
    selectedScroll_ = Ref<ScrollList>();
    covered_.clear();
}

ScrollList* Canvas::keyboardScroll() const { return selected_ ? nullptr : selectedScroll_.get(); }

bool Canvas::KeyTaken(std::string_view name) const {
    return typingThisFrame_ || std::find(keysTaken_.begin(), keysTaken_.end(), name) != keysTaken_.end();
}

std::vector<Selectable*> Canvas::FocusOrder() const {
    std::vector<Selectable*> order;
    for (const Stop& stop : Stops())
        if (stop.control) order.push_back(stop.control);
    return order;
}

std::vector<Canvas::Stop> Canvas::Stops() const {
    std::vector<Candidate> candidates;
    std::vector<Candidate> views;  // scroll lists with more to show
    std::vector<Blocker> blockers;
    std::unordered_map<GameObject*, int> panelDraw;  // where each panel is drawn
    int draw = 0;
    const glm::vec4 screenRect{0.0f, 0.0f, glm::vec2(engine_.backend().ScreenSize())};
    widgets_->ForEach(engine_, scaleFactor(), [&](const Widget& w, const Inherited& state) {
        ++draw;
        if (!state.blocksRaycasts) return;
        if (!w.rect) {
            for (Selectable* s : w.selectables) {
                auto* world = dynamic_cast<TapControl*>(s);
                if (!world || !world->IsInteractable()) continue;
                glm::vec4 r = world->ScreenRect();
                if (r.z <= 0) continue;
                // The middle of the part on screen: an object reaching past the edge still shows.
                glm::vec4 shown = Intersect(r, screenRect);
                glm::vec2 middle(shown.x + shown.z * 0.5f, shown.y + shown.w * 0.5f);
                if (shown.z >= 1.0f && shown.w >= 1.0f && Contains(screenRect, middle))
                    candidates.push_back({s, nullptr, 0, r, middle});
            }
            return;  // under every widget: draw order 0
        }
        GameObject* top = TopOf(*w.object);
        panelDraw.try_emplace(top, draw);
        glm::vec4 r = ScreenRect(*w.rect);
        // Scaled to nothing (a life shrinking away): it neither covers nor is reached. An empty
        // rectangle would otherwise stand for the whole of the list's clip around it.
        if (r.z <= 0.0f || r.w <= 0.0f) return;
        for (Graphic* g : w.graphics)
            if (g->enabled && g->raycastTarget) {
                blockers.push_back({w.object, top, draw, state.clip.z > 0 ? Intersect(r, state.clip) : r});
                break;
            }
        // A view that scrolls (a field's own list scrolls with its caret instead).
        if (ScrollList* list = w.scrolls.empty() ? nullptr : w.scrolls.front();
            list && list->enabled && list->CanScroll() && w.selectables.empty()) {
            glm::vec4 visible = Intersect(state.clip.z > 0 ? Intersect(r, state.clip) : r, screenRect);
            glm::vec2 middle(visible.x + visible.z * 0.5f, visible.y + visible.w * 0.5f);
            // Read where its text starts: its first line, not the whole view, takes its place
            // in reading order. It belongs to its panel, being one itself at the canvas's root.
            const float line = std::min(visible.w, kLineStep * scaleFactor());
            const glm::vec4 first{visible.x, visible.y + visible.w - line, visible.z, line};
            if (visible.z >= 1.0f && visible.w >= 1.0f && Contains(screenRect, middle))
                views.push_back({nullptr, top, draw, first, middle, list});
        }
        for (Selectable* s : w.selectables) {
            if (!s->IsInteractable()) continue;
            // The middle of its visible part; one scrolled out of its list's view is reached
            // where the view's edge is, after the list scrolls it in.
            glm::vec4 visible = Intersect(state.clip.z > 0 ? Intersect(r, state.clip) : r, screenRect);
            glm::vec2 point =
                visible.z >= 1.0f && visible.w >= 1.0f
                    ? glm::vec2(visible.x + visible.z * 0.5f, visible.y + visible.w * 0.5f)
                    : Clamp(glm::vec2(r.x + r.z * 0.5f, r.y + r.w * 0.5f), state.clip.z > 0 ? state.clip : r);
            if (!Contains(screenRect, point)) continue;  // slid away or off screen
            candidates.push_back({s, top == w.object ? nullptr : top, draw, r, point});
        }
    });

    // A panel drawn over the control that takes the pointer where it sits hides it.
    auto covered = [&](const Candidate& c, glm::vec2 point) {
        GameObject* own = c.panel ? c.panel : &c.object();
        return std::any_of(blockers.begin(), blockers.end(), [&](const Blocker& b) {
            return b.draw > c.draw && b.top != own && !Within(*b.object, c.object()) && Contains(b.rect, point);
        });
    };
    // A 3D object partly under a panel is reached where it shows: its middle, else the
    // nearest point of a grid over its box on screen that no panel covers.
    constexpr int kGrid = 5;
    for (Candidate& c : candidates) {
        if (c.draw != 0 || !covered(c, c.point)) continue;
        glm::vec4 box = Intersect(c.rect, screenRect);
        float best = -1.0f;
        for (int i = 0; i < kGrid; ++i)
            for (int j = 0; j < kGrid; ++j) {
                glm::vec2 p(box.x + box.z * (i + 0.5f) / kGrid, box.y + box.w * (j + 0.5f) / kGrid);
                float d = glm::distance(p, c.point);
                if (!covered(c, p) && (best < 0.0f || d < best)) {
                    best = d;
                    c.point = p;
                }
            }
    }
    // A view whose controls leave some of it out of sight as Tab scrolls to each of them (a
    // page of text, maybe with a link at its foot) is a stop of its own, for reading it by
    // keys; a list of controls is read by going through them.
    for (const Candidate& v : views)
        if (!ReachedByItsControls(*v.scroll, candidates)) candidates.push_back(v);
    std::erase_if(candidates, [&](const Candidate& c) { return covered(c, c.point); });

    std::vector<GameObject*> panels;
    for (const Candidate& c : candidates)
        if (c.panel && std::find(panels.begin(), panels.end(), c.panel) == panels.end()) panels.push_back(c.panel);
    std::sort(panels.begin(), panels.end(), [&](GameObject* a, GameObject* b) { return panelDraw[a] > panelDraw[b]; });
    panels.push_back(nullptr);  // the loose controls last

    std::vector<Stop> order;
    for (GameObject* panel : panels) {
        std::vector<Candidate> group;
        for (const Candidate& c : candidates)
            if (c.panel == panel) group.push_back(c);
        ReadingOrder(group);
        for (const Candidate& c : group) order.push_back({c.control, c.scroll});
    }
    return order;
}

void Canvas::ScrollIntoView(Selectable& control) {
    RectTransform* rt = control.gameObject().GetComponent<RectTransform>();
    if (!rt) return;
    for (GameObject* o = control.gameObject().transform.parent(); o; o = o->transform.parent()) {
        ScrollList* list = o->GetComponent<ScrollList>();
        if (!list || !list->enabled) continue;
        glm::vec4 view = list->viewportCanvasRect(), r = rt->canvasRect();
        if (r.y + r.w > view.y + view.w) list->ScrollBy(-(r.y + r.w - view.y - view.w));
        else if (r.y < view.y) list->ScrollBy(view.y - r.y);
        Layout();
        return;
    }
}

bool Canvas::MoveKeyboardFocus(bool backwards) {
    std::vector<Stop> order = Stops();
    if (order.empty()) return false;
    if (backwards) std::reverse(order.begin(), order.end());
    const Stop now{selected_.get(), selectedScroll_.get()};
    auto at = std::find_if(order.begin(), order.end(), [&](const Stop& s) {
        return (now.control && s.control == now.control) || (now.scroll && !now.control && s.scroll == now.scroll);
    });
    const Stop next = (at == order.end() || at + 1 == order.end()) ? order.front() : *(at + 1);
    selected_ = Ref<Selectable>(next.control);
    selectedScroll_ = Ref<ScrollList>(next.scroll);
    scrollRing_ = next.scroll != nullptr;
    if (next.control) ScrollIntoView(*next.control);
    Focus(dynamic_cast<InputField*>(next.control));  // ends editing of the field being left
    return true;
}

// The keys that scroll the view the keyboard is on.
void Canvas::ScrollByKeys(ScrollList& list) {
    const Input& input = engine_.input();
    const float page = std::max(kLineStep, list.viewportCanvasRect().w - kLineStep);
    const bool shift = input.GetKey("shift");
    auto take = [&](const char* key) {
        if (!input.GetKeyDown(key)) return false;
        keysTaken_.push_back(key);
        return true;
    };
    if (take("up")) list.ScrollBy(-kLineStep);
    else if (take("down")) list.ScrollBy(kLineStep);
    else if (take("pageup")) list.ScrollBy(-page);
    else if (take("pagedown")) list.ScrollBy(page);
    else if (take("space")) list.ScrollBy(shift ? -page : page);
    else if (take("home")) list.setVerticalNormalizedPosition(1.0f);
    else if (take("end")) list.setVerticalNormalizedPosition(0.0f);
}

// A panel opened over the focused control (or one that hid it) takes the focus away from it:
// Tab then starts in that panel. Once the panel has closed, the control gets it back.
void Canvas::KeepFocusReachable() {
    constexpr size_t kRemembered = 8;
    if (!selected_ && covered_.empty()) return;
    std::vector<Selectable*> order = FocusOrder();
    auto reachable = [&](Selectable* s) { return std::find(order.begin(), order.end(), s) != order.end(); };
    if (Selectable* s = selected_.get(); s && !reachable(s)) {
        if (covered_.size() == kRemembered) covered_.erase(covered_.begin());
        covered_.push_back(selected_);
        selected_ = Ref<Selectable>();
    }
    while (!selected_ && !covered_.empty()) {
        Selectable* back = covered_.back().get();
        if (back && !reachable(back)) break;  // its panel is still open
        if (back) selected_ = covered_.back();
        covered_.pop_back();
    }
}

void Canvas::Keyboard() {
    const Input& input = engine_.input();
    keysTaken_.clear();
    typingThisFrame_ = focused_.get() != nullptr;
    auto take = [&](const char* key) {
        keysTaken_.push_back(key);
        return true;
    };
    // Tab with no control to go to is left to the immediate-mode GUI.
    if (input.GetKeyDown("tab") && MoveKeyboardFocus(input.GetKey("shift")) && take("tab")) return;
    if (input.GetKeyDown("escape") && take("escape")) {
        if (focused_) return Focus(nullptr);  // the field keeps the keyboard focus
        selectedScroll_ = Ref<ScrollList>();
        for (Selectable* s : FocusOrder())
            if (s->cancelControl) {
                selected_ = Ref<Selectable>();
                return s->OnSubmit(*this);
            }
        selected_ = Ref<Selectable>();
        covered_.clear();
        return;
    }
    KeepFocusReachable();
    // The view itself has the focus, reached by Tab or pressed; it loses it, as a control
    // does, when a panel opens over it.
    if (ScrollList* list = selectedScroll_.get(); list && !selected_ && !focused_) {
        const std::vector<Stop> stops = Stops();
        if (std::any_of(stops.begin(), stops.end(), [&](const Stop& stop) { return stop.scroll == list; }))
            ScrollByKeys(*list);
        else selectedScroll_ = Ref<ScrollList>();
        return;
    }
    Selectable* s = selected_.get();
    if (!s || !s->IsInteractable()) return;
    // Return in a field being edited ends the edit (the field handles it), it does not click.
    if (s == focused_.get()) return;
    if ((input.GetKeyDown("return") && take("return")) || (input.GetKeyDown("space") && take("space")))
        s->OnSubmit(*this);
}

void Canvas::EmitFocusRing(std::vector<DrawUiItem>& out) const {
    Selectable* s = selected_.get();
    ScrollList* list = selectedScroll_.get();
    // Around the part the scroll lists holding it show, so that it never runs over what lies
    // outside their views.
    auto shown = [&](glm::vec4 r, GameObject& object) {
        for (GameObject* o = object.transform.parent(); o; o = o->transform.parent())
            if (ScrollList* outer = o->GetComponent<ScrollList>(); outer && outer->enabled)
                r = Intersect(r, outer->viewportCanvasRect() * scaleFactor());
        return r;
    };
    glm::vec4 r;
    if (!s && list && scrollRing_ && list->isActiveAndEnabled()) {
        // Around the view, off its text, and kept on screen for a view as large as the screen.
        const glm::vec2 screen(engine_.backend().ScreenSize());
        r = shown(list->viewportCanvasRect() * scaleFactor(), list->gameObject());
        r = Intersect(r, {2 * kRingWidth, 2 * kRingWidth, screen - glm::vec2(4 * kRingWidth)});
    } else if (!s || !s->isActiveAndEnabled()) {
        return;
    } else if (auto* world = dynamic_cast<TapControl*>(s)) {
        r = world->ScreenRect();
    } else if (RectTransform* rt = s->gameObject().GetComponent<RectTransform>()) {
        r = shown(ScreenRect(*rt), s->gameObject());
    } else {
        return;
    }
    if (r.z <= 0.0f || r.w <= 0.0f) return;
    Frame(out, r, kRingWidth, kFocusRingInner);
    Frame(out, r - glm::vec4(kRingWidth, kRingWidth, -2 * kRingWidth, -2 * kRingWidth), kRingWidth, kFocusRingOuter);
}

}  // namespace mv
