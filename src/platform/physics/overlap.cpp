/*
 * Reduces colliders to world-space shapes and tests them for overlap without changing the
 * colliders. Distances are compared squared, which avoids square roots, and shapes that just touch
 * count as overlapping in all three tests.
 */
#include "platform/physics/overlap.h"

#include "platform/physics/box_collider.h"
#include "platform/physics/sphere_collider.h"

#include <cmath>

namespace mv {

SphereShape SphereShape::Of(const SphereCollider& c) { return {c.worldCenter(), c.worldRadius()}; }

BoxShape BoxShape::Of(const BoxCollider& c) {
    BoxShape b;
    b.center = c.worldCenter();
    c.WorldAxes(b.axes, b.half);
    return b;
}

glm::vec3 BoxShape::ClosestPoint(const glm::vec3& p) const {
    glm::vec3 d = p - center;
    glm::vec3 q = center;
    // Each coordinate along a box axis is clamped to the box, so a point inside comes back as
    // itself, up to rounding, and a sphere centred there overlaps. For half extent 0.5, a point at
    // x = 2 gives x = 0.5.
    for (int i = 0; i < 3; ++i) q += axes[i] * glm::clamp(glm::dot(d, axes[i]), -half[i], half[i]);
    return q;
}

bool SpheresOverlap(const SphereShape& a, const SphereShape& b) {
    float r = a.radius + b.radius;
    glm::vec3 d = a.center - b.center;
    return glm::dot(d, d) <= r * r;
}

bool SphereBoxOverlap(const SphereShape& s, const BoxShape& b) {
    glm::vec3 d = b.ClosestPoint(s.center) - s.center;
    return glm::dot(d, d) <= s.radius * s.radius;
}

bool BoxesOverlap(const BoxShape& a, const BoxShape& b) {
    glm::vec3 t = b.center - a.center;
    // Compares the projected centre distance with the summed projected half sizes. The axis need
    // not be unit length, since its length scales both sides alike: cubes of side 1 placed 1.2
    // apart along x are separated because 1.2 > 0.5 + 0.5.
    auto separated = [&](const glm::vec3& axis) {
        float len2 = glm::dot(axis, axis);
        if (len2 < 1e-10f) return false;  // parallel edges: the face axes decide
        float ra = 0, rb = 0;
        for (int i = 0; i < 3; ++i) {
            ra += a.half[i] * std::abs(glm::dot(a.axes[i], axis));
            rb += b.half[i] * std::abs(glm::dot(b.axes[i], axis));
        }
        return std::abs(glm::dot(t, axis)) > ra + rb;
    };
    for (int i = 0; i < 3; ++i)
        if (separated(a.axes[i]) || separated(b.axes[i])) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (separated(glm::cross(a.axes[i], b.axes[j]))) return false;
    return true;
}

}  // namespace mv
