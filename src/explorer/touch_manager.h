// Sends press, release and leave notifications of every listed touch to the collider under
// the pointer, the way the mouse reaches 3D objects. The engine's own pointer events already
// do this for the first touch; this bridge is for scenes that rely on all touches.
#pragma once

#include "platform/core/object.h"

#include <glm/glm.hpp>

namespace mv {
class Collider;
}

namespace moravel {

class TouchManager : public mv::Component {
public:
    bool touchMoved = false;
    glm::vec2 currentPos{0.0f}, lastPos{0.0f};
    int maxDrag = 10;  // pixels
    mv::Ref<mv::Collider> currentObjectHit;

    static constexpr float kRayLength = 100.0f;

    void Update() override;
};

}  // namespace moravel
