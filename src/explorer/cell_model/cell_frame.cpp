/*
 * Measures points against the membrane, an ellipsoid centred on the cell space origin.
 */
#include "explorer/cell_model/cell_frame.h"

#include <cmath>

namespace moravel {

float CellFrame::MembraneDistance(const glm::vec3& direction) const {
    // Dividing by the radii turns the ellipsoid into a unit sphere: along +x, u is (0.1, 0, 0) and
    // the distance 10.
    const glm::vec3 u = glm::normalize(direction) / membraneRadii;
    return 1.0f / std::sqrt(glm::dot(u, u));
}

bool CellFrame::InsideMembrane(const glm::vec3& p, float margin) const {
    const float r = glm::length(p);
    // The centre has no direction to normalise, so it counts as inside. Along +x a margin of 0.15
    // allows r up to about 9.5.
    return r < 1e-6f || r + margin + membraneWobble <= MembraneDistance(p);
}

}  // namespace moravel
