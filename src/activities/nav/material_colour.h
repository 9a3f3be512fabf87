// The colour of the material of an object's renderer (or of its first child's), as the 3D
// buttons of the activity scenes tint themselves.
#pragma once

#include "platform/core/object.h"

#include <glm/glm.hpp>

namespace moravel::activities {

void SetMaterialColour(mv::GameObject* object, const glm::vec4& colour);
glm::vec4 MaterialColour(mv::GameObject* object);

}  // namespace moravel::activities
