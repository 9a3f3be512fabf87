// Keeps a perspective camera's field of view on the screen's shorter side: held upright, a
// phone shows across what it shows from top to bottom when held sideways, so a scene framed
// for landscape keeps its targets in view and at their size on screen.
#pragma once

#include "platform/core/object.h"

namespace moravel {

class ShortSideField : public mv::Component {
public:
    float field = 60.0f;  // degrees across the shorter side

    void LateUpdate() override;
};

}  // namespace moravel
