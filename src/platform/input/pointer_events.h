// Pointer events on colliders: a ray from the main camera through the pointer (the mouse,
// or the first touch while touches are down) finds the collider under it, and the hooks of
// every component of that collider's object are called:
//   OnPointerEnter / OnPointerExit  as the collider under the pointer changes
//   OnPointerDown                   primary button (first touch) pressed over it
//   OnPointerDrag                   each frame while held, on the collider pressed
//   OnPointerUp                     on release, on the collider pressed (wherever released)
//   OnPointerUpAsButton             on release over the same collider it was pressed on
// A press that lands on a UI widget reaches no collider.
#pragma once

#include "platform/core/object.h"
#include "platform/physics/collider.h"

namespace mv {

class Engine;

// Calls a pointer hook (such as &Component::OnPointerDown) on every enabled component of the
// object; components added or removed by a hook meanwhile are not visited.
void SendPointerEvent(GameObject* target, void (Component::*hook)());

class PointerEvents {
public:
    explicit PointerEvents(Engine& engine);

    // Runs once per frame after the canvas took its pointer events.
    void Dispatch();

    Collider* hovered() const { return hovered_.get(); }
    Collider* pressed() const { return pressed_.get(); }

    float maxDistance = 1000.0f;
    // False: touches raise no collider events (the mouse still does), for a scene whose own
    // component turns touches into these notifications.
    bool touchesAsPointer = true;

private:
    Engine& engine_;
    Ref<Collider> hovered_;
    Ref<Collider> pressed_;
    bool hadTouches_ = false;
    bool pointerGone_ = false;
};

}  // namespace mv
