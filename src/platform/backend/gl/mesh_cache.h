// GPU copies of the scene's meshes, uploaded on first use and again when a mesh's version
// changes; copies of meshes nobody holds any more are released by Sweep().
#pragma once

#include "platform/render/mesh.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace mv {

// Vertex attributes of the mesh program: 0 position, 1 normal, 2 uv, 3 occlusion, then per
// instance the four columns of the model matrix (its fourth row carrying the bend) and the
// colour.
inline constexpr unsigned kFirstInstanceAttribute = 4;
inline constexpr unsigned kInstanceAttributes = 5;
inline constexpr int kInstanceFloats = 20;

struct GpuMesh {
    unsigned vertexArray = 0;
    int indexCount = 0;
    glm::vec3 centre{0.0f};  // of the bounds, in the mesh's own space (sorts transparent meshes)
    glm::vec3 extent{0.0f};  // half the bounds' size
};

class MeshCache {
public:
    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    // Null mesh or one without triangles: nothing to draw (indexCount 0).
    const GpuMesh& Get(const MeshPtr& mesh);
    void Sweep();

private:
    struct Entry {
        std::weak_ptr<const Mesh> owner;
        std::uint64_t version = 0;
        unsigned vertexBuffer = 0, indexBuffer = 0;
        GpuMesh gpu;
    };
    static void Upload(const Mesh& mesh, Entry& entry);
    static void Release(Entry& entry);

    std::unordered_map<const Mesh*, Entry> entries_;
    GpuMesh empty_;
};

}  // namespace mv
