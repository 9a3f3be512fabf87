// World-space shapes of the colliders and the overlap tests between them.
#pragma once

#include <glm/glm.hpp>

namespace mv {

class SphereCollider;
class BoxCollider;

struct SphereShape {
    glm::vec3 center;
    float radius;
    static SphereShape Of(const SphereCollider& c);
};

// Oriented box: centre, three unit axes, half extents along them.
struct BoxShape {
    glm::vec3 center;
    glm::vec3 axes[3];
    glm::vec3 half;
    static BoxShape Of(const BoxCollider& c);
    glm::vec3 ClosestPoint(const glm::vec3& p) const;
};

bool SpheresOverlap(const SphereShape& a, const SphereShape& b);
bool SphereBoxOverlap(const SphereShape& s, const BoxShape& b);
bool BoxesOverlap(const BoxShape& a, const BoxShape& b);  // separating-axis test

}  // namespace mv
