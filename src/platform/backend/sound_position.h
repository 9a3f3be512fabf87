// Where a sound is heard from: its direction from the listener and how loud it is there,
// shared by the backends that play sounds.
#pragma once

#include <glm/glm.hpp>

namespace mv {

// `view` maps world space to the listener's OpenGL eye space (looking down −z). `angle` is
// the source's direction in degrees clockwise from straight ahead (0 to 360), `gain` 0..1:
// full within a unit of the listener, then falling as 1 / distance.
void PlaceSound(const glm::mat4& view, const glm::vec3& position, float& angle, float& gain);

}  // namespace mv
