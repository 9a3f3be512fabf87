/*
 * Refresh tests the stored list and, when it is stale, marks the wanted objects with their
 * ancestors and has Add lay them out depth first. Each subtree is therefore one unbroken run of
 * nodes, which lets ForEachActive skip an inactive branch in one jump.
 */
#include "platform/render/hierarchy_index.h"

#include "platform/core/scene_manager.h"

#include <unordered_set>

namespace mv {

namespace {

using Marked = std::unordered_set<const GameObject*>;

void Add(std::vector<HierarchyIndex::Node>& nodes, GameObject& object, int parent, size_t slot, const Marked& marked) {
    const auto self = static_cast<int>(nodes.size());
    nodes.push_back({&object, parent, static_cast<uint32_t>(slot), 0});
    const auto& children = object.transform.children();
    for (size_t i = 0; i < children.size(); ++i)
        if (marked.count(children[i].get())) Add(nodes, *children[i], self, i, marked);
    // Reached by index, since the recursive calls may have reallocated the vector and left a
    // reference dangling.
    nodes[self].end = static_cast<uint32_t>(nodes.size());
}

}  // namespace

bool HierarchyIndex::StillInPlace(const SceneManager& scenes) const {
    // Parents come before their children, so each parent read here was found in place.
    for (const Node& n : nodes_) {
        const auto& siblings = n.parent < 0 ? scenes.roots() : nodes_[n.parent].object->transform.children();
        if (n.slot >= siblings.size() || siblings[n.slot].get() != n.object) return false;
    }
    return true;
}

bool HierarchyIndex::Refresh(const SceneManager& scenes) {
    if (built_ && generation_ == scenes.componentGeneration() && StillInPlace(scenes)) return false;
    generation_ = scenes.componentGeneration();
    built_ = true;
    Marked marked;
    collect_(scenes, [&](GameObject& object) {
        // An insert that fails means the object was marked before, and its ancestors with it, so
        // the climb stops there.
        for (const GameObject* o = &object; o && marked.insert(o).second; o = o->transform.parent()) {
        }
    });
    nodes_.clear();
    const auto& roots = scenes.roots();
    for (size_t i = 0; i < roots.size(); ++i)
        if (marked.count(roots[i].get())) Add(nodes_, *roots[i], -1, i, marked);
    return true;
}

}  // namespace mv
