/*
 * Scans every position on each call for the corners of the box; an empty mesh gives zero for both.
 */
#include "platform/render/mesh.h"

#include <limits>

namespace mv {

glm::vec3 Mesh::boundsMin() const {
    if (positions.empty()) return glm::vec3(0.0f);
    glm::vec3 m(std::numeric_limits<float>::max());
    for (auto& p : positions) m = glm::min(m, p);
    return m;
}

glm::vec3 Mesh::boundsMax() const {
    if (positions.empty()) return glm::vec3(0.0f);
    // lowest(), because min() is the smallest positive float and would beat negative coordinates.
    glm::vec3 m(std::numeric_limits<float>::lowest());
    for (auto& p : positions) m = glm::max(m, p);
    return m;
}

}  // namespace mv
