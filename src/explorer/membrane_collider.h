// The plasma membrane's pick sphere. It encloses every other organelle, so it answers a
// ray with the point where the ray leaves it: anything inside along the same ray is nearer
// and wins, and the membrane is picked only where nothing lies behind it. From inside the
// cell it answers the same way, so the membrane stays pickable there too.
#pragma once

#include "platform/physics/sphere_collider.h"

namespace moravel {

class MembraneCollider : public mv::SphereCollider {
public:
    bool IntersectRay(const mv::Ray& ray, float maxDistance, mv::RaycastHit& hit) const override;
};

}  // namespace moravel
