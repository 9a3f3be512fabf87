/*
 * Turns mouse or touch positions into viewport points and a vertical drag delta for each frame.
 * PitchDelta moves the caller's two positions on and drops the delta when the followed pointer
 * changes, with FingerChanged judging two-finger frames. The caller must keep both positions
 * between calls.
 */
#include "explorer/pointer_sampling.h"

#include "platform/input/input.h"
#include "platform/render/camera.h"

namespace moravel {

glm::vec3 ViewportOf(const mv::Camera* camera, glm::vec2 pixels) {
    if (!camera) return glm::vec3(0.0f);
    glm::vec3 v = camera->ScreenToViewportPoint(glm::vec3(pixels, 0.0f));
    return {v.x, v.y, 0.0f};
}

bool FingerChanged(const mv::Input& input, const mv::Camera* camera, glm::vec3& currentPos) {
    if (input.touchCount() != 2) return false;
    const mv::Touch& t0 = input.GetTouch(0);
    const mv::Touch& t1 = input.GetTouch(1);
    bool changed = false;
    auto take = [&](const mv::Touch& t) {
        currentPos = ViewportOf(camera, t.position);
        changed = true;
    };
    // Later tests overwrite earlier ones: if both touches began in this frame, touch 1 wins.
    if (t0.phase == mv::TouchPhase::Ended) take(t1);
    if (t1.phase == mv::TouchPhase::Ended) take(t0);
    if (t0.phase == mv::TouchPhase::Began) take(t0);
    if (t1.phase == mv::TouchPhase::Began) take(t1);
    return changed;
}

float PitchDelta(const mv::Input& input, const mv::Camera* camera, bool desktop, glm::vec3& lastPos,
                 glm::vec3& currentPos) {
    // Copying first means a frame that samples nothing, such as one without touches, gives a delta
    // of zero.
    lastPos = currentPos;
    if (desktop) {
        currentPos = ViewportOf(camera, input.mousePosition());
    } else if (input.touchCount() == 1) {
        currentPos = ViewportOf(camera, input.GetTouch(0).position);
    }
    float d = (currentPos - lastPos).y;
    // A press can land far from the last position; its jump is dropped, while `currentPos` keeps
    // the new point as the next frame's base.
    if (input.GetMouseButtonDown(0)) d = 0.0f;
    for (const auto& touch : input.touches()) {
        if (touch.phase != mv::TouchPhase::Ended) continue;
        d = 0.0f;
        currentPos = ViewportOf(camera, input.GetTouch(0).position);
    }
    if (FingerChanged(input, camera, currentPos)) d = 0.0f;
    return d;
}

bool PitchDragging(const mv::Input& input, bool desktop) {
    return desktop ? input.GetMouseButton(0) : input.touchCount() == 1;
}

}  // namespace moravel
