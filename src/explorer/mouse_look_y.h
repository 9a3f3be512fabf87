// The main camera's own pitch in free-look mode, on the camera (a child of the orbit rig).
#pragma once

#include "platform/core/object.h"

#include <glm/glm.hpp>

namespace moravel {

class MouseOrbit;

class MouseLookY : public mv::Component {
public:
    mv::Ref<MouseOrbit> MouseOrbitScript;
    float ySpeed = 120.0f;
    glm::vec3 lastPos{0.0f}, currentPos{0.0f};
    bool PCBuild = true;

    void Start() override;
    void Update() override;
};

}  // namespace moravel
