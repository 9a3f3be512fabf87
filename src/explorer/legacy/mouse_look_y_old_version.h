// The legacy explorer camera's own pitch in free-look mode. Its buttons are drawn in
// immediate mode, so no press is held back as being over a widget.
#pragma once

#include "platform/core/object.h"

#include <glm/glm.hpp>

namespace moravel {

class MouseOrbitOldVersion;

class MouseLookYOldVersion : public mv::Component {
public:
    mv::Ref<MouseOrbitOldVersion> MouseOrbitScript;
    float ySpeed = 120.0f;
    glm::vec3 lastPos{0.0f}, currentPos{0.0f};
    bool PCBuild = true;

    void Start() override;
    void Update() override;
};

}  // namespace moravel
