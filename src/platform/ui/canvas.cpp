// Canvas: layout pass, hit testing, pointer dispatch to controls, focus, draw-list gathering.
#include "platform/ui/canvas.h"

#include "platform/backend/backend.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/input/pointer_events.h"
#include "platform/ui/bar.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_walk.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_list.h"
#include "platform/ui/selectable.h"

#include <algorithm>

namespace mv {

using namespace canvas_walk;

namespace {

// A press that moves further than this (pixels) inside a scroll list scrolls it instead of
// clicking what it started on.
constexpr float kDragThreshold = 10.0f;

template <class T>
T* NearestEnabled(GameObject* object) {
    for (GameObject* o = object; o; o = o->transform.parent())
        for (const auto& c : o->components())
            if (T* t = dynamic_cast<T*>(c.get()); t && t->enabled) return t;
    return nullptr;
}

// The scroll list a drag or the wheel at the object moves: the nearest that has more to
// show (a field's text that fits it leaves the wheel to the page around it), else the nearest.
ScrollList* ScrollTarget(GameObject* object) {
    ScrollList* nearest = NearestEnabled<ScrollList>(object);
    for (ScrollList* list = nearest; list; list = NearestEnabled<ScrollList>(list->gameObject().transform.parent()))
        if (list->CanScroll()) return list;
    return nearest;
}

}  // namespace

Canvas::Canvas(Engine& engine) : engine_(engine), widgets_(std::make_unique<Widgets>()) {}

Canvas::~Canvas() = default;

bool Canvas::portrait() const {
    glm::ivec2 screen = engine_.backend().ScreenSize();
    return screen.y > screen.x;
}

float Canvas::scaleFactor() const {
    glm::vec2 screen(engine_.backend().ScreenSize());
    if (screen.x <= 0 || screen.y <= 0) return 1.0f;
    glm::vec2 reference = portrait() ? kPortraitReferenceResolution : kReferenceResolution;
    return std::min(screen.x / reference.x, screen.y / reference.y);
}

glm::vec2 Canvas::size() const { return glm::vec2(engine_.backend().ScreenSize()) / scaleFactor(); }

glm::vec4 Canvas::ScreenRect(const RectTransform& rect) const { return rect.canvasRect() * scaleFactor(); }

Canvas::Hit Canvas::Raycast(glm::vec2 point) const {
    float scale = scaleFactor();
    widgets_->ReadHitInputs(engine_, hitInputs_);
    if (lastHit_.valid && lastHit_.point == point && lastHit_.inputs == hitInputs_) return lastHit_.hit;
    Hit hit;
    widgets_->ForEach(engine_, scale, [&](const Widget& w, const Inherited& state) {
        if (!state.blocksRaycasts || !w.rect) return;
        if (state.clip.z > 0 && !Contains(state.clip, point)) return;
        for (Graphic* g : w.graphics) {
            if (!g->enabled || !g->raycastTarget) continue;
            if (Contains(ScreenRect(*w.rect), point)) hit.graphic = g;  // later in the hierarchy is drawn on top
            break;
        }
    });
    if (hit.graphic) {
        GameObject* at = &hit.graphic->gameObject();
        hit.control = NearestEnabled<Selectable>(at);
        hit.scroll = ScrollTarget(at);
        hit.object = hit.control ? &hit.control->gameObject() : at;
    }
    lastHit_.point = point;
    lastHit_.inputs.swap(hitInputs_);
    lastHit_.hit = hit;
    lastHit_.valid = true;
    return hit;
}

bool Canvas::IsOverUI(glm::vec2 screenPoint) const { return Raycast(screenPoint).graphic != nullptr; }

GameObject* Canvas::WidgetAt(glm::vec2 screenPoint) const {
    Hit hit = Raycast(screenPoint);
    return hit.graphic ? hit.object : nullptr;
}

bool Canvas::IsPointerOverUI() const {
    if (pointerGone_) return false;
    return IsOverUI(engine_.input().mousePosition());
}

InputField* Canvas::focused() const { return focused_.get(); }

void Canvas::Focus(InputField* field) {
    InputField* old = focused_.get();
    if (old == field) return;
    if (field && !field->IsInteractable()) field = nullptr;
    focused_ = Ref<InputField>(field);
    if (old) old->EndEdit();
    if (field) field->BeginEdit();
}

TextMeasure& Canvas::textMeasure() {
    if (TextMeasure* m = engine_.backend().textMeasure()) return *m;
    return estimate_;
}

void Canvas::Layout() {
    const bool tall = portrait();
    fitted_.clear();
    widgets_->ForEach(engine_, scaleFactor(), [&](const Widget& w, const Inherited&) {
        if (w.rect) w.rect->ApplyOrientation(tall);
        if (w.rect) w.rect->Sync();
        if (w.bar) w.bar->UpdateHandle();
        if (w.field) w.field->RefreshDisplay();
        if (w.field && w.field->multiLine) fitted_.push_back(Ref<InputField>(w.field));
    });
    FitFields();  // after the walk: a field growing moves what lies under it, met later in it
}

void Canvas::FitFields() {
    for (const Ref<InputField>& field : fitted_)
        if (InputField* f = field.get(); f && f->isActiveAndEnabled()) f->FitText(*this);
}

void Canvas::HoverAt(glm::vec2 point, bool present) {
    Hit hit = present ? Raycast(point) : Hit{};
    GameObject* now = hit.object;
    GameObject* before = hovered_.get();
    if (Selectable* old = hoveredControl_.get()) old->hovered_ = false;
    hoveredControl_ = Ref<Selectable>(hit.control);
    if (hit.control) hit.control->hovered_ = true;
    if (now == before) return;
    hovered_ = now ? now->ref() : Ref<GameObject>();
    SendPointerEvent(before, &Component::OnPointerExit);
    SendPointerEvent(now, &Component::OnPointerEnter);
}

void Canvas::PressAt(glm::vec2 point) {
    Hit hit = Raycast(point);
    if (InputField* f = focused_.get(); f && hit.control != f) Focus(nullptr);
    selected_ = Ref<Selectable>();  // the pointer takes over from the keyboard
    covered_.clear();
    // A page of text pressed (on its text or between its links) takes the keys that scroll
    // it, as when Tab reached it; a list of controls leaves the keys to the 3D view.
    selectedScroll_ = Ref<ScrollList>();
    scrollRing_ = false;
    if (hit.scroll && !hit.control)
        for (const Stop& stop : Stops())
            if (stop.scroll == hit.scroll) selectedScroll_ = Ref<ScrollList>(hit.scroll);
    pressedObject_ = hit.object ? hit.object->ref() : Ref<GameObject>();
    pressed_ = Ref<Selectable>(hit.control);
    if (hit.control) hit.control->pressed_ = true;
    dragCandidate_ = Ref<ScrollList>(hit.scroll);
    dragging_ = Ref<ScrollList>();
    clickEligible_ = true;
    pressPosition_ = point;
    SendPointerEvent(hit.object, &Component::OnPointerDown);
}

bool Canvas::ReleaseAt(glm::vec2 point) {
    Hit hit = Raycast(point);
    GameObject* object = pressedObject_.get();
    Selectable* control = pressed_.get();
    if (control) control->pressed_ = false;
    pressedObject_ = Ref<GameObject>();
    pressed_ = Ref<Selectable>();
    dragCandidate_ = Ref<ScrollList>();
    dragging_ = Ref<ScrollList>();
    if (!object) return false;
    SendPointerEvent(object, &Component::OnPointerUp);
    if (!clickEligible_ || hit.object != object) return false;
    SendPointerEvent(object, &Component::OnPointerUpAsButton);
    if (!control || hit.control != control || !control->IsInteractable()) return false;
    control->OnClick(*this);
    return true;
}

void Canvas::Drag(glm::vec2 point, glm::vec2 delta) {
    if (!pressedObject_) return;
    if (!dragging_ && dragCandidate_ && glm::length(point - pressPosition_) > kDragThreshold) {
        dragging_ = dragCandidate_;
        clickEligible_ = false;
    }
    if (ScrollList* list = dragging_.get()) list->ScrollBy(delta.y / scaleFactor());
    SendPointerEvent(pressedObject_.get(), &Component::OnPointerDrag);
}

void Canvas::DispatchPointer() {
    Input& input = engine_.input();
    Layout();

    // After a touch lifts, the pointer is nowhere until a new touch or the mouse moves.
    bool touching = input.touchCount() > 0;
    if (touching) pointerGone_ = false;
    else if (hadTouches_) pointerGone_ = true;
    else if (glm::length(input.mouseDelta()) > 0 || input.GetMouseButton(0)) pointerGone_ = false;
    hadTouches_ = touching;

    if (InputField* f = focused_.get(); f && !f->IsInteractable()) Focus(nullptr);

    glm::vec2 point = input.mousePosition();
    bool released = input.GetMouseButtonUp(0);
    HoverAt(point, !pointerGone_ || released);
    if (input.GetMouseButtonDown(0)) PressAt(point);
    else if (input.GetMouseButton(0)) Drag(point, input.mouseDelta());
    if (released) ReleaseAt(point);
    if (released && touching) HoverAt(point, false);  // a lifted finger leaves what it was on

    if (input.wheel() != 0.0f && !pointerGone_)
        if (ScrollList* list = Raycast(point).scroll) list->ScrollBy(-input.wheel() * list->scrollSensitivity);

    Keyboard();
    if (InputField* f = focused_.get()) {
        f->ProcessTyping(input);
        f->FitText(*this);  // what was typed shows in this frame
    }
}

bool Canvas::Click(Button& button) { return Click(static_cast<Selectable&>(button)); }

bool Canvas::Click(Selectable& widget) {
    lastClickFailure_.clear();
    const std::string& name = widget.gameObject().name;
    auto fail = [&](const std::string& why) {
        lastClickFailure_ = name + ": " + why;
        return false;
    };
    if (!widget.isActiveAndEnabled()) return fail("inactive");
    if (!widget.IsInteractable()) return fail("not interactable");
    RectTransform* rt = widget.gameObject().GetComponent<RectTransform>();
    if (!rt) return fail("not a canvas widget");
    Layout();

    // The visible part: clipped by enclosing scroll lists and by the screen.
    glm::vec4 visible = ScreenRect(*rt);
    for (GameObject* o = widget.gameObject().transform.parent(); o; o = o->transform.parent())
        if (ScrollList* list = o->GetComponent<ScrollList>(); list && list->enabled)
            visible = Intersect(visible, list->viewportCanvasRect() * scaleFactor());
    glm::vec2 screen(engine_.backend().ScreenSize());
    visible = Intersect(visible, {0, 0, screen.x, screen.y});
    if (visible.z <= 1e-3f || visible.w <= 1e-3f) return fail("off screen");

    glm::vec2 centre(visible.x + visible.z * 0.5f, visible.y + visible.w * 0.5f);
    Hit hit = Raycast(centre);
    if (hit.control != &widget)
        return fail(hit.object ? "covered by " + hit.object->name : "takes no pointer (no raycast target)");
    PressAt(centre);
    return ReleaseAt(centre);
}

void Canvas::BuildDrawList(DrawList& list) {
    list.screen = engine_.backend().ScreenSize();
    list.canvas.clear();
    float scale = scaleFactor();
    // Fields whose text the frame changed fit it before they are drawn. Control tints first:
    // a control may come after the graphic it targets.
    FitFields();
    widgets_->ForEach(engine_, scale, [](const Widget& w, const Inherited&) {
        for (Selectable* s : w.selectables) s->ApplyTint();
    });
    widgets_->ForEach(engine_, scale, [&](const Widget& w, const Inherited& state) {
        if (state.alpha <= 0.0f || !w.rect) return;
        UiDrawContext ctx{ScreenRect(*w.rect), state.clip, state.alpha, scale, textScale};
        for (Graphic* g : w.graphics)
            if (g->enabled) g->Emit(list.canvas, ctx);
    });
    EmitFocusRing(list.canvas);
}

}  // namespace mv
