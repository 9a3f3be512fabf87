// Directional light: shines along its object's forward axis. The first enabled light of
// the scene is the key light; a second one, if any, is the fill light.
#pragma once

#include "platform/core/object.h"

#include <glm/glm.hpp>

namespace mv {

class Light : public Component {
public:
    glm::vec3 color{1.0f};
    float intensity = 1.0f;
};

}  // namespace mv
