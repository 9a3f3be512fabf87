// The scene objects that hold components of some kinds, with their ancestors, in hierarchy
// order: scene roots in order, each object before its children, depth first. The canvas
// keeps one for its widgets and the world drawing one for cameras, renderers and lights, so
// that a frame looks at those objects only instead of walking the whole scene.
//
// The list is kept between uses and checked at each one: it is rebuilt when a component was
// added or removed anywhere, or when a listed object no longer sits where it sat (moved to
// another parent, a sibling before it removed, a root reordered). The check reads each
// listed object's slot in its parent's children, parents first, so it never follows a
// pointer to an object that has left the scene; checking costs a few reads per listed
// object, rebuilding a pass over the components of the kinds asked for.
#pragma once

#include "platform/core/object.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace mv {

class SceneManager;

class HierarchyIndex {
public:
    struct Node {
        GameObject* object = nullptr;
        int parent = -1;    // node of the parent object; −1 for a scene root
        uint32_t slot = 0;  // position among the parent's children (or the scene roots)
        uint32_t end = 0;   // one past the last node below this one
    };

    // Calls mark(object) for every object of interest, in any order, repeats allowed.
    using Mark = std::function<void(GameObject&)>;
    using Collect = std::function<void(const SceneManager&, const Mark&)>;
    explicit HierarchyIndex(Collect collect) : collect_(std::move(collect)) {}

    // Brings the list up to date; true when it was rebuilt (what a caller keeps per node is
    // then stale).
    bool Refresh(const SceneManager& scenes);
    const std::vector<Node>& nodes() const { return nodes_; }

    // visit(index, node) for each node whose object and ancestors are active and not
    // destroyed, in order. An object's activity is read when its turn comes, as a walk of
    // the hierarchy would.
    template <class F>
    void ForEachActive(const F& visit) const {
        for (uint32_t i = 0; i < nodes_.size();) {
            const Node& n = nodes_[i];
            const GameObject& o = *n.object;
            if (!o.activeSelf() || o.destroyed()) {
                i = n.end;
                continue;
            }
            visit(i, n);
            ++i;
        }
    }

private:
    bool StillInPlace(const SceneManager& scenes) const;

    Collect collect_;
    std::vector<Node> nodes_;
    uint64_t generation_ = 0;
    bool built_ = false;
};

}  // namespace mv
