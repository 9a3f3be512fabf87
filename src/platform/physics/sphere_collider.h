// Sphere collider: radius in local units, scaled by the largest axis of the object's scale.
#pragma once

#include "platform/physics/collider.h"

namespace mv {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    glm::vec3 worldCenter() const;
    float worldRadius() const;

    bool IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    Bounds bounds() const override;
};

}  // namespace mv
