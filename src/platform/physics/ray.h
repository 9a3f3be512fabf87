// A ray in world space and what a ray cast hit.
#pragma once

#include <glm/glm.hpp>

namespace mv {

class Collider;
class Transform;

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length

    Ray() = default;
    Ray(const glm::vec3& o, const glm::vec3& d);  // normalises d
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;

    Transform& transform() const;  // the hit collider's transform; only when collider is set
};

}  // namespace mv
