#include "platform/render/scene_walk.h"

#include "platform/core/scene_manager.h"
#include "platform/engine.h"

namespace mv {

namespace {

void Walk(GameObject& object, const std::function<bool(GameObject&)>& visit) {
    if (!object.activeSelf() || object.destroyed()) return;
    if (!visit(object)) return;
    const auto& children = object.transform.children();
    for (size_t i = 0; i < children.size(); ++i) {
        std::shared_ptr<GameObject> child = children[i];  // a visitor may re-parent
        Walk(*child, visit);
    }
}

}  // namespace

void ForEachRoot(Engine& engine, const std::function<void(GameObject&)>& visit) {
    // By index: a visitor may create roots (visited too); removals wait for the frame's end.
    const auto& roots = engine.scenes().roots();
    for (size_t i = 0; i < roots.size(); ++i) {
        std::shared_ptr<GameObject> root = roots[i];
        if (!root->destroyed()) visit(*root);
    }
}

void WalkActiveObjects(Engine& engine, const std::function<bool(GameObject&)>& visit) {
    ForEachRoot(engine, [&](GameObject& root) { Walk(root, visit); });
}

}  // namespace mv
