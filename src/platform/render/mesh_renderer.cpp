/*
 * Boxes the mesh in world space from its local box alone, without transforming each vertex.
 */
#include "platform/render/mesh_renderer.h"

#include <glm/gtc/matrix_access.hpp>

namespace mv {

Bounds MeshRenderer::bounds() const {
    const Transform& t = transform();
    if (!mesh || mesh->positions.empty()) return {t.position(), t.position()};
    glm::vec3 lo = mesh->boundsMin(), hi = mesh->boundsMax();
    glm::mat4 m = t.localToWorld();
    glm::vec3 c = glm::vec3(m * glm::vec4((lo + hi) * 0.5f, 1.0f));
    glm::vec3 half = (hi - lo) * 0.5f;
    glm::vec3 extent(0.0f);
    // Absolute values add up each axis's full reach: half size {1, 1, 0} turned 45° about z gives
    // about {1.41, 1.41, 0}.
    for (int i = 0; i < 3; ++i) extent += glm::abs(glm::vec3(glm::column(m, i))) * half[i];
    return {c - extent, c + extent};
}

}  // namespace mv
