// Keeps a 3D label turned to the main camera, so measures read from any orbit angle.
#pragma once

#include "platform/core/object.h"

namespace moravel {

class Billboard : public mv::Component {
public:
    void LateUpdate() override;
};

}  // namespace moravel
