// Scene-wide render settings; the first active one in the scene is used.
#pragma once

#include "platform/core/object.h"

#include <glm/glm.hpp>

namespace mv {

class RenderSettings : public Component {
public:
    glm::vec3 ambientLight{0.25f};
    // Ambient from below; negative: the same as ambientLight (an even ambient). A darker
    // ground than sky gives shapes a top and a bottom without any light.
    glm::vec3 groundLight{-1.0f};
};

}  // namespace mv
