// Pointer readings shared by the orbit rig and the camera's pitch: viewport positions of
// the primary pointer and the guard that keeps a drag from jumping when a finger lands or
// lifts.
#pragma once

#include <glm/glm.hpp>

namespace mv {
class Camera;
class Input;
}  // namespace mv

namespace moravel {

// Viewport position (0..1 across the camera's view) of screen pixels; zero without a camera.
glm::vec3 ViewportOf(const mv::Camera* camera, glm::vec2 pixels);

// With exactly two touches, tests in order: touch 0 ended, touch 1 ended, touch 0 began,
// touch 1 began; each that holds moves `currentPos` to the finger that stays or lands.
// True when any held: the caller then drops this frame's deltas.
bool FingerChanged(const mv::Input& input, const mv::Camera* camera, glm::vec3& currentPos);

// One frame of a free-look pitch: moves `lastPos`/`currentPos` on with the primary pointer
// and returns the vertical viewport delta, zero on a press, a lifted finger or a finger
// change. `desktop` reads the mouse, otherwise the single touch.
float PitchDelta(const mv::Input& input, const mv::Camera* camera, bool desktop, glm::vec3& lastPos,
                 glm::vec3& currentPos);

// Whether the pitch follows the pointer this frame: the left button held, or one finger down.
bool PitchDragging(const mv::Input& input, bool desktop);

}  // namespace moravel
