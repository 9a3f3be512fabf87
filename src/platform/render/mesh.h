// Triangle mesh data shared by the scene and the renderers. Built once, drawn many times;
// a renderer uploads a mesh again when its version changes.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace mv {

struct Mesh {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;  // one per position
    std::vector<glm::vec2> uvs;      // empty or one per position
    // Empty or one per position: baked ambient occlusion, 1 open to 0 fully hidden.
    std::vector<float> occlusion;
    std::vector<std::uint32_t> indices;  // triangles, clockwise seen from the front (left-handed)
    std::uint64_t version = 0;           // bump after editing

    glm::vec3 boundsMin() const;
    glm::vec3 boundsMax() const;
};

using MeshPtr = std::shared_ptr<const Mesh>;

// A simpler stand-in for a mesh, drawn while what it stands for looks smaller than
// `belowViewShare` of the view's height.
struct MeshLod {
    MeshPtr mesh;
    float belowViewShare = 0.0f;
};

}  // namespace mv
