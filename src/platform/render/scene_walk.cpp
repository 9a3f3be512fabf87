#include "platform/render/scene_walk.h"

#include "platform/core/scene_manager.h"
#include "platform/engine.h"

namespace mv {

namespace {

void Walk(GameObject& object, const std::function<bool(GameObject&)>& visit) {
    if (!object.activeSelf() || object.destroyed()) return;
    if (!visit(object)) return;
    auto children = object.transform.children();  // a visitor may re-parent
    for (auto& child : children) Walk(*child, visit);
}

}  // namespace

void ForEachRoot(Engine& engine, const std::function<void(GameObject&)>& visit) {
    auto roots = engine.scenes().roots();  // a visitor may create or remove roots
    for (auto& root : roots)
        if (!root->destroyed()) visit(*root);
}

void WalkActiveObjects(Engine& engine, const std::function<bool(GameObject&)>& visit) {
    ForEachRoot(engine, [&](GameObject& root) { Walk(root, visit); });
}

}  // namespace mv
