// Box collider: an oriented box of `size` local units around `center`, turned and scaled
// with the object.
#pragma once

#include "platform/physics/collider.h"

namespace mv {

class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f};

    // World centre, the three unit axes, and the half extents along them.
    glm::vec3 worldCenter() const;
    void WorldAxes(glm::vec3 axes[3], glm::vec3& halfExtents) const;

    bool IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    Bounds bounds() const override;
};

}  // namespace mv
