// Ray casts against colliders and trigger contacts between them.
//
// Every collider of the running scene takes part while it participates (see Collider).
// A pair with at least one trigger that starts to
// overlap gets OnTriggerEnter on every component of both objects; when it stops (also when
// either side is disabled, deactivated or destroyed) it gets OnTriggerExit once.
#pragma once

#include "platform/physics/collider.h"
#include "platform/physics/ray.h"

#include <vector>

namespace mv {

class Engine;

class Physics {
public:
    explicit Physics(Engine& engine);

    // Runs once per frame, before pointer events.
    void UpdateTriggers();

    // Nearest hit among participating colliders whose layer is in layerMask. Triggers are hit
    // too (their pointer events rely on it).
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, int layerMask = ~0);
    // Every hit, nearest first.
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, int layerMask = ~0);

    // Called by a collider that is being removed: ends its contacts now, while it exists.
    void Removed(Collider& collider);

private:
    struct Contact {
        Ref<Collider> a, b;
        Collider* rawA;  // identity of the pair, kept when a side is gone
        Collider* rawB;
    };
    std::vector<Collider*> LiveColliders();
    static void NotifyEnter(Collider& self, Collider& other);
    static void NotifyExit(Collider& self, Collider& other);

    Engine& engine_;
    std::vector<Contact> contacts_;
};

}  // namespace mv
