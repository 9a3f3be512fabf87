// Base of the collider components. A collider takes part in ray casts and trigger contacts
// while its object is active in the hierarchy, not destroyed, and the collider is enabled.
#pragma once

#include "platform/core/object.h"
#include "platform/physics/ray.h"

#include <glm/glm.hpp>

#include <string>

namespace mv {

// World-space axis-aligned box.
struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
    bool Intersects(const Bounds& o) const;
};

class Collider : public Component {
public:
    glm::vec3 center{0.0f};  // local offset from the object's origin
    bool isTrigger = false;
    int layer = 0;  // 0..31, tested against ray-cast layer masks

    const std::string& tag() const;  // the tag of this collider's object
    bool CompareTag(const std::string& t) const { return tag() == t; }

    // Nearest entry point along the ray within maxDistance; a ray starting inside does
    // not hit (a camera inside the cell membrane picks what lies beyond). Fills point,
    // normal and distance; collider is left to the caller.
    virtual bool IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;
    virtual Bounds bounds() const = 0;
    // Overlap with another collider, in world space, scale included.
    bool Overlaps(const Collider& other) const;

    void OnDestroy() override;  // ends its trigger contacts
};

}  // namespace mv
