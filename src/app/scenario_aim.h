// Where the scenario runner's pointer must go to reach a 3D object as the learner would: a
// screen point whose ray from the camera that draws it (the main camera, or an overlay's own
// camera for its layer) meets the object (or one of its children) before anything else, with
// no UI widget over it.
#pragma once

#include <glm/glm.hpp>

#include <optional>
#include <string>

namespace mv {
class Engine;
class GameObject;
}  // namespace mv

namespace moravel {

struct Aim {
    std::optional<glm::vec2> point;
    std::string failure;  // why there is no point: what covers the object, or that it is off screen
};

// For an object with colliders: their centre when the ray reaches the object there, else the
// point nearest the centre, over a grid across their projected bounds, that it reaches.
// Objects without colliders (widgets, empty objects) get ScreenPointOf.
Aim AimAt(mv::Engine& engine, const mv::GameObject& object);

}  // namespace moravel
