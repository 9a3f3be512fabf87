/*
 * Computes a sphere's world centre and radius and uses them for ray casts and bounds. The shape
 * stays a sphere under uneven scaling.
 */
#include "platform/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

namespace mv {

glm::vec3 SphereCollider::worldCenter() const { return transform().TransformPoint(center); }

float SphereCollider::worldRadius() const {
    glm::vec3 s = glm::abs(transform().lossyScale());
    // A radius of 0.5 with scale (1, 2, -3) gives 1.5.
    return radius * std::max({s.x, s.y, s.z});
}

bool SphereCollider::IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    glm::vec3 c = worldCenter();
    float r = worldRadius();
    glm::vec3 oc = ray.origin - c;
    // With a unit direction the hit solves t² + 2bt + cc = 0. Starting 3 away from a sphere of
    // radius 1 and aiming at its centre, b = -3, cc = 8 and disc = 1, so t = 2. A positive b means
    // the ray points away.
    float b = glm::dot(oc, ray.direction);
    float cc = glm::dot(oc, oc) - r * r;
    if (cc <= 0.0f) return false;  // a ray starting inside meets no outer face
    float disc = b * b - cc;
    if (disc < 0.0f || b > 0.0f) return false;
    float t = -b - std::sqrt(disc);
    if (t > maxDistance) return false;
    hit.distance = t;
    hit.point = ray.GetPoint(t);
    hit.normal = glm::normalize(hit.point - c);
    return true;
}

Bounds SphereCollider::bounds() const {
    glm::vec3 c = worldCenter();
    glm::vec3 r(worldRadius());
    return {c - r, c + r};
}

}  // namespace mv
