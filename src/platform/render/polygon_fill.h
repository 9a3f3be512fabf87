// Triangulation of plane polygons with holes (ear clipping after bridging each hole into its
// outline). Used to cap cut meshes.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace mv {

// `loops` are closed outlines (last point not repeated). Counter-clockwise loops are outlines,
// clockwise loops are holes; each hole belongs to the smallest outline around it. Returns
// triangles as index triples into the loops' points numbered in order (loop 0 first),
// counter-clockwise like the outlines.
std::vector<std::uint32_t> FillPolygons(const std::vector<std::vector<glm::vec2>>& loops);

}  // namespace mv
