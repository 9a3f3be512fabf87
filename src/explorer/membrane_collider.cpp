/*
 * Solves the ray against the sphere, keeps only the larger root and reports it with a normal that
 * points inwards.
 */
#include "explorer/membrane_collider.h"

#include <cmath>

namespace moravel {

bool MembraneCollider::IntersectRay(const mv::Ray& ray, float maxDistance, mv::RaycastHit& hit) const {
    const glm::vec3 c = worldCenter();
    const float r = worldRadius();
    const glm::vec3 oc = ray.origin - c;
    const float b = glm::dot(oc, ray.direction);
    // Relies on a direction of unit length, as the quadratic's leading term is left out.
    const float disc = b * b - (glm::dot(oc, oc) - r * r);
    if (disc < 0.0f) return false;
    const float far = -b + std::sqrt(disc);
    // A negative value means the whole sphere lies behind the origin.
    if (far < 0.0f || far > maxDistance) return false;
    hit.distance = far;
    hit.point = ray.origin + ray.direction * far;
    hit.normal = glm::normalize(c - hit.point);
    return true;
}

}  // namespace moravel
