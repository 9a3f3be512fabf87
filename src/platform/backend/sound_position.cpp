/*
 * Moves the source into the listener's eye space and reads its bearing and its distance there.
 */
#include "platform/backend/sound_position.h"

#include <cmath>

namespace mv {

namespace {
constexpr float kMinDistance = 1.0f;
}

void PlaceSound(const glm::mat4& view, const glm::vec3& position, float& angle, float& gain) {
    const glm::vec3 eye = glm::vec3(view * glm::vec4(position, 1.0f));
    const float distance = glm::length(eye);
    gain = distance <= kMinDistance ? 1.0f : kMinDistance / distance;
    // A source straight above or below has no bearing to measure.
    if (std::hypot(eye.x, eye.z) < 1e-4f) {
        angle = 0.0f;
        return;
    }
    angle = glm::degrees(std::atan2(eye.x, -eye.z));
    // Eye position (-1, 0, 0) gives -90, reported as 270.
    if (angle < 0) angle += 360.0f;
}

}  // namespace mv
