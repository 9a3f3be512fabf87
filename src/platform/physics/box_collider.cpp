/*
 * Computes a box's world placement and uses it for ray casts and axis-aligned bounds. WorldAxes
 * splits the transform into unit directions and half lengths, so the other methods can work along
 * the box's own axes with plain dot products.
 */
#include "platform/physics/box_collider.h"

#include <cmath>

namespace mv {

glm::vec3 BoxCollider::worldCenter() const { return transform().TransformPoint(center); }

void BoxCollider::WorldAxes(glm::vec3 axes[3], glm::vec3& halfExtents) const {
    glm::quat r = transform().rotation();
    axes[0] = r * glm::vec3(1, 0, 0);
    axes[1] = r * glm::vec3(0, 1, 0);
    axes[2] = r * glm::vec3(0, 0, 1);
    // The absolute value keeps the half extents non-negative when an object is mirrored by a
    // negative scale.
    halfExtents = glm::abs(size * transform().lossyScale()) * 0.5f;
}

bool BoxCollider::IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    glm::vec3 axes[3], half;
    WorldAxes(axes, half);
    glm::vec3 d = ray.origin - worldCenter();
    // The ray is cut against one pair of faces at a time, and [tNear, tFar] is the stretch inside
    // all pairs so far. With half extent 0.5, a ray from x = -3 along +x gives 2.5 to 3.5, so it
    // hits at 2.5 with normal -x.
    float tNear = 0.0f, tFar = maxDistance;
    int nearAxis = -1;
    float nearSign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        float o = glm::dot(d, axes[i]);
        float v = glm::dot(ray.direction, axes[i]);
        // A ray parallel to these faces cannot be divided by v; it misses if it lies outside them,
        // otherwise this axis sets no limit.
        if (std::abs(v) < 1e-8f) {
            if (std::abs(o) > half[i]) return false;
            continue;
        }
        float t1 = (-half[i] - o) / v, t2 = (half[i] - o) / v;
        float sign = -1.0f;  // entering through the −axis face
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1.0f;
        }
        if (t1 > tNear) {
            tNear = t1;
            nearAxis = i;
            nearSign = sign;
        }
        tFar = std::min(tFar, t2);
        if (tNear > tFar) return false;
    }
    if (nearAxis < 0) return false;  // a ray starting inside meets no outer face
    hit.distance = tNear;
    hit.point = ray.GetPoint(tNear);
    hit.normal = axes[nearAxis] * nearSign;
    return true;
}

Bounds BoxCollider::bounds() const {
    glm::vec3 axes[3], half;
    WorldAxes(axes, half);
    glm::vec3 extent(0.0f);
    for (int i = 0; i < 3; ++i) extent += glm::abs(axes[i]) * half[i];
    glm::vec3 c = worldCenter();
    return {c - extent, c + extent};
}

}  // namespace mv
