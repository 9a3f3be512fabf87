/*
 * Gives colliders their pairwise overlap test and ends their contacts on destruction. Overlaps
 * finds the concrete shapes at run time and hands world-space copies to the matching test.
 */
#include "platform/physics/collider.h"

#include "platform/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/overlap.h"
#include "platform/physics/physics.h"
#include "platform/physics/sphere_collider.h"

namespace mv {

bool Bounds::Intersects(const Bounds& o) const {
    // Both comparisons include equality, so boxes that merely touch count as intersecting.
    return glm::all(glm::lessThanEqual(min, o.max)) && glm::all(glm::lessThanEqual(o.min, max));
}

const std::string& Collider::tag() const { return gameObject().tag; }

bool Collider::Overlaps(const Collider& other) const {
    auto* s1 = dynamic_cast<const SphereCollider*>(this);
    auto* b1 = dynamic_cast<const BoxCollider*>(this);
    auto* s2 = dynamic_cast<const SphereCollider*>(&other);
    auto* b2 = dynamic_cast<const BoxCollider*>(&other);
    if (s1 && s2) return SpheresOverlap(SphereShape::Of(*s1), SphereShape::Of(*s2));
    if (s1 && b2) return SphereBoxOverlap(SphereShape::Of(*s1), BoxShape::Of(*b2));
    // The test takes the sphere first, so the two sides are swapped here.
    if (b1 && s2) return SphereBoxOverlap(SphereShape::Of(*s2), BoxShape::Of(*b1));
    if (b1 && b2) return BoxesOverlap(BoxShape::Of(*b1), BoxShape::Of(*b2));
    // A collider that is neither sphere nor box is compared by its axis-aligned bounds.
    return bounds().Intersects(other.bounds());
}

void Collider::OnDestroy() { engine().physics().Removed(*this); }

}  // namespace mv
