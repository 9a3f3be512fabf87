// Pieces several scene builders share: the learner record, the main camera.
#pragma once

#include <glm/glm.hpp>

namespace mv {
class Engine;
class Camera;
}  // namespace mv

namespace moravel {

class Manager;

// Every scene that may be the first one the learner reaches carries a learner record;
// the first of the run survives and later copies remove themselves.
Manager& AddLearnerRecord(mv::Engine& engine);

mv::Camera& AddMainCamera(mv::Engine& engine, glm::vec3 position, glm::vec4 background);

}  // namespace moravel
