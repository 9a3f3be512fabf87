/*
 * Normalises ray directions, using +z when the given one has no length, and reaches a hit's
 * transform.
 */
#include "platform/physics/ray.h"

#include "platform/physics/collider.h"

namespace mv {

Ray::Ray(const glm::vec3& o, const glm::vec3& d) : origin(o) {
    float len = glm::length(d);
    direction = len > 0.0f ? d / len : glm::vec3(0.0f, 0.0f, 1.0f);
}

Transform& RaycastHit::transform() const { return collider->transform(); }

}  // namespace mv
