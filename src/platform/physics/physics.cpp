/*
 * Casts rays against the active colliders and keeps the list of touching pairs between frames.
 * UpdateTriggers compares that list with the current overlaps, updates it, and only then calls the
 * enter and exit hooks. Removed takes a collider's pairs out between updates, so the next update
 * does not report them again. Colliders are gathered afresh for each call, so raw pointers from
 * one pass are not kept for the next, except as pair identities in contacts_.
 */
#include "platform/physics/physics.h"

#include "platform/core/scene_manager.h"
#include "platform/engine.h"

#include <algorithm>

namespace mv {

namespace {

// The range test comes first because shifting by a negative or too large layer is undefined; layer
// 40 therefore matches no mask.
bool InMask(int layer, int mask) { return layer >= 0 && layer < 32 && (mask & (1 << layer)) != 0; }

}  // namespace

Physics::Physics(Engine& engine) : engine_(engine) {}

void Physics::Removed(Collider& collider) {
    Collider* raw = &collider;
    std::vector<Contact> ended;
    // Contacts leave the list before any hook runs, so a hook that removes another collider can
    // change contacts_ without disturbing the loop below.
    std::erase_if(contacts_, [&](const Contact& c) {
        if (c.rawA != raw && c.rawB != raw) return false;
        ended.push_back(c);
        return true;
    });
    for (auto& c : ended) {
        Collider* other = c.rawA == raw ? c.b.get() : c.a.get();
        if (other && !other->gameObject().destroyed()) NotifyExit(*other, *raw);
    }
}

std::vector<Collider*> Physics::LiveColliders() {
    std::vector<Collider*> out;
    engine_.scenes().ForEachActiveComponent<Collider>([&](Collider& c) { out.push_back(&c); });
    return out;
}

void Physics::UpdateTriggers() {
    std::vector<Collider*> live = LiveColliders();
    std::vector<Bounds> bounds;
    bounds.reserve(live.size());
    for (Collider* c : live) bounds.push_back(c->bounds());
    // Sorting a copy leaves `live` in step with `bounds`, which share an index, while allowing
    // binary searches by address.
    std::vector<Collider*> sorted = live;
    std::sort(sorted.begin(), sorted.end());
    auto isLive = [&](Collider* c) { return std::binary_search(sorted.begin(), sorted.end(), c); };
    // Orders a pair by address, so (a, b) and (b, a) compare equal.
    auto key = [](Collider* a, Collider* b) { return a < b ? std::pair(a, b) : std::pair(b, a); };

    // Gather every change first: the hooks may enable, disable or destroy colliders.
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> exits, enters;
    std::erase_if(contacts_, [&](const Contact& c) {
        Collider* a = c.a.get();
        Collider* b = c.b.get();
        if (a && b && isLive(a) && isLive(b) && a->Overlaps(*b)) return false;
        exits.emplace_back(c.a, c.b);
        return true;
    });
    std::vector<std::pair<Collider*, Collider*>> touching;
    // Only surviving contacts are listed. Pairs added below need no entry, since the loops visit
    // each pair once.
    for (auto& c : contacts_) touching.push_back(key(c.rawA, c.rawB));
    std::sort(touching.begin(), touching.end());

    for (size_t i = 0; i < live.size(); ++i) {
        for (size_t j = i + 1; j < live.size(); ++j) {
            Collider* a = live[i];
            Collider* b = live[j];
            if (!a->isTrigger && !b->isTrigger) continue;
            // Cheap rejections come first: colliders on one object never form a pair, and disjoint
            // bounds spare the exact shape test.
            if (&a->gameObject() == &b->gameObject() || !bounds[i].Intersects(bounds[j])) continue;
            if (std::binary_search(touching.begin(), touching.end(), key(a, b)) || !a->Overlaps(*b)) continue;
            contacts_.push_back({Ref<Collider>(a), Ref<Collider>(b), a, b});
            enters.emplace_back(Ref<Collider>(a), Ref<Collider>(b));
        }
    }
    for (auto& [a, b] : exits) {
        if (!a || !b) continue;  // a destroyed side was told when it was removed
        if (!a->gameObject().destroyed()) NotifyExit(*a, *b);
        if (a && b && !b->gameObject().destroyed())
            NotifyExit(*b, *a);  // the first call may have destroyed either side
    }
    for (auto& [a, b] : enters) {
        // The references are tested again before each call, because an earlier hook may have
        // destroyed either side.
        if (a && b) NotifyEnter(*a, *b);
        if (a && b) NotifyEnter(*b, *a);
    }
}

bool Physics::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, int layerMask) {
    bool found = false;
    for (Collider* c : LiveColliders()) {
        if (!InMask(c->layer, layerMask)) continue;
        RaycastHit h;
        // Once something is hit, the search shrinks to its distance: after a hit at 5, the next
        // collider must be met within 5. At equal distance the earlier one stays, and `hit` is
        // left untouched when nothing is found.
        if (!c->IntersectRay(ray, found ? hit.distance : maxDistance, h)) continue;
        if (found && h.distance >= hit.distance) continue;
        h.collider = c;
        hit = h;
        found = true;
    }
    return found;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits;
    for (Collider* c : LiveColliders()) {
        RaycastHit h;
        if (!InMask(c->layer, layerMask) || !c->IntersectRay(ray, maxDistance, h)) continue;
        h.collider = c;
        hits.push_back(h);
    }
    // The sort is not stable, so hits at equal distance come in no fixed order.
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

void Physics::NotifyEnter(Collider& self, Collider& other) {
    auto components = self.gameObject().components();  // a hook may add or remove components
    for (auto& c : components)
        if (c->enabled) c->OnTriggerEnter(other);
}

void Physics::NotifyExit(Collider& self, Collider& other) {
    auto components = self.gameObject().components();
    for (auto& c : components)
        if (c->enabled) c->OnTriggerExit(other);
}

}  // namespace mv
