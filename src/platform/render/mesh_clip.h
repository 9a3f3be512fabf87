// Cutting a mesh with a plane: keeps one side and closes the cut, the way a textbook shows an
// organ cut open. Closed walls (a shell with an inner and an outer surface) get a ring-shaped
// cap, so what lies inside stays visible.
#pragma once

#include "platform/render/mesh.h"

#include <glm/glm.hpp>

namespace mv {

// Keeps the part of `mesh` on the side of the plane that `normal` points to (points with
// dot(p - point, normal) >= 0) and caps every closed loop of the cut with triangles facing
// the removed side. Nested loops become holes of the cap they lie in. Loops left open
// (the mesh had a gap on the plane) are not capped.
Mesh HalfCut(const Mesh& mesh, const glm::vec3& point, const glm::vec3& normal);

}  // namespace mv
