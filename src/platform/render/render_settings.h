// Scene-wide render settings; the first active one in the scene is used.
#pragma once

#include "platform/core/object.h"

#include <glm/glm.hpp>

namespace mv {

class RenderSettings : public Component {
public:
    glm::vec3 ambientLight{0.25f};
};

}  // namespace mv
