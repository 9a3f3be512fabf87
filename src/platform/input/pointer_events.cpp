/*
 * Turns one frame of pointer state into hook calls on colliders. Dispatch reads the button edges,
 * casts one ray, then sends exit and enter, down or drag, and last the release hooks, through
 * SendPointerEvent. The hovered and pressed colliders are carried between frames as Ref handles
 * and fetched again with get() at each use.
 */
#include "platform/input/pointer_events.h"

#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"

namespace mv {

void SendPointerEvent(GameObject* target, void (Component::*hook)()) {
    if (!target) return;
    auto components = target->components();  // a hook may add or remove components
    for (auto& c : components)
        if (c->enabled) ((*c).*hook)();
}

namespace {

void Send(Collider* collider, void (Component::*hook)()) {
    if (collider) SendPointerEvent(&collider->gameObject(), hook);
}

}  // namespace

PointerEvents::PointerEvents(Engine& engine) : engine_(engine) {}

void PointerEvents::Dispatch() {
    Input& input = engine_.input();
    bool ignored = !touchesAsPointer && input.touchCount() > 0;
    bool down = !ignored && input.GetMouseButtonDown(0);
    bool held = !ignored && input.GetMouseButton(0);
    bool up = !ignored && input.GetMouseButtonUp(0);

    // A lifted finger leaves the pointer nowhere until the next touch or mouse move.
    bool touching = input.touchCount() > 0;
    if (touching) pointerGone_ = false;
    else if (hadTouches_) pointerGone_ = true;
    else if (glm::length(input.mouseDelta()) > 0 || held) pointerGone_ = false;
    hadTouches_ = touching;

    Collider* hit = nullptr;
    Camera* camera = Camera::main(engine_);
    // A release still casts while the pointer is gone, because OnPointerUpAsButton needs the
    // collider under it.
    if (camera && !ignored && (!pointerGone_ || up) && !input.IsPointerOverUI()) {
        glm::vec2 p = input.mousePosition();
        RaycastHit h;
        if (engine_.physics().Raycast(camera->ScreenPointToRay({p.x, p.y, 0.0f}), maxDistance, h, camera->cullingMask))
            hit = h.collider;
    }

    Collider* before = hovered_.get();
    if (hit != before) {
        // Stored before the hooks run, so a hook that asks for hovered() gets the new collider.
        hovered_ = Ref<Collider>(hit);
        Send(before, &Component::OnPointerExit);
        Send(hit, &Component::OnPointerEnter);
    }

    if (down) {
        // A press over nothing stores an empty Ref, so the drags and the release that follow reach
        // no collider.
        pressed_ = Ref<Collider>(hit);
        Send(hit, &Component::OnPointerDown);
    } else if (held) {
        Send(pressed_.get(), &Component::OnPointerDrag);
    }
    if (up) {
        Collider* pressed = pressed_.get();
        pressed_ = Ref<Collider>();
        Send(pressed, &Component::OnPointerUp);
        if (pressed && pressed == hit) Send(pressed, &Component::OnPointerUpAsButton);
        if (touching && hovered_) {  // the finger lifts off what it was on
            Collider* left = hovered_.get();
            hovered_ = Ref<Collider>();
            Send(left, &Component::OnPointerExit);
        }
    }
}

}  // namespace mv
