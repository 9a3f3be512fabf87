/*
 * Recomputes the camera's vertical field of view in every LateUpdate, so a turned screen or a
 * changed field takes effect by itself.
 */
#include "missions/short_side_field.h"

#include "platform/render/camera.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>

namespace moravel {

void ShortSideField::LateUpdate() {
    auto* camera = gameObject().GetComponent<mv::Camera>();
    if (!camera) return;
    float aspect = std::max(camera->aspect(), 0.1f);
    float half = glm::radians(field * 0.5f);
    // Upright, the vertical angle must widen: at aspect 0.5 and field 60, tan 30° is 0.577,
    // divided by 0.5 gives 1.155, so about 98 degrees.
    camera->fieldOfView = aspect >= 1.0f ? field : glm::degrees(2.0f * std::atan(std::tan(half) / aspect));
}

}  // namespace moravel
