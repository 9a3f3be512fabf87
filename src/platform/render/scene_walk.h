// Walks over the scene's objects in hierarchy order: roots in order, each object before
// its children, depth first.
#pragma once

#include <functional>

namespace mv {

class Engine;
class GameObject;

// Every root object of the scene, active or not, in order.
void ForEachRoot(Engine& engine, const std::function<void(GameObject&)>& visit);

// Active objects only; the visitor returns false to skip an object's children.
void WalkActiveObjects(Engine& engine, const std::function<bool(GameObject&)>& visit);

}  // namespace mv
