/*
 * Sends the collider remembered from a press a leave when a touch has moved or ended, then casts
 * one ray through the pointer and reports each touch's phase to the object hit. A press stores the
 * collider and the next update drops it, so it is remembered for one update only.
 */
#include "explorer/touch_manager.h"

#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/input/pointer_events.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"

namespace moravel {

void TouchManager::Update() {
    auto& input = engine().input();
    if (mv::Collider* previous = currentObjectHit.get()) {
        for (const auto& touch : input.touches())
            if (touch.phase == mv::TouchPhase::Moved || touch.phase == mv::TouchPhase::Ended)
                mv::SendPointerEvent(&previous->gameObject(), &mv::Component::OnPointerExit);
        currentObjectHit = nullptr;
    }
    mv::Camera* camera = mv::Camera::main(engine());
    // Returning here or on a missed ray skips the phase handling below, but the leave above has
    // already gone out.
    if (!camera) return;
    mv::RaycastHit hit;
    if (!engine().physics().Raycast(camera->ScreenPointToRay(glm::vec3(input.mousePosition(), 0.0f)), kRayLength, hit))
        return;
    mv::GameObject* object = &hit.collider->gameObject();
    for (const auto& touch : input.touches()) {
        switch (touch.phase) {
            case mv::TouchPhase::Began:
                touchMoved = false;
                mv::SendPointerEvent(object, &mv::Component::OnPointerDown);
                currentObjectHit = mv::Ref<mv::Collider>(hit.collider);
                break;
            case mv::TouchPhase::Moved:
                lastPos = currentPos;
                currentPos = input.mousePosition();
                // The distance is between successive move samples, not from the press: with
                // `maxDrag` 10, a 12-pixel step sends a leave, while two 6-pixel steps send none.
                if (glm::distance(lastPos, currentPos) > static_cast<float>(maxDrag)) {
                    touchMoved = true;
                    mv::SendPointerEvent(object, &mv::Component::OnPointerExit);
                }
                break;
            case mv::TouchPhase::Ended: mv::SendPointerEvent(object, &mv::Component::OnPointerUp); break;
            default: break;
        }
    }
}

}  // namespace moravel
