/*
 * Turns a mesh into a vertex array with one interleaved vertex buffer and one index buffer, and
 * keeps it under the mesh's address. Get decides whether the stored copy still belongs to this
 * mesh and version, and calls Upload if not; Sweep and the destructor hand entries to Release. An
 * entry holds its mesh weakly, so the cache does not keep meshes alive. All of this needs the
 * context that made the objects to be current.
 */
#include "platform/backend/gl/mesh_cache.h"

#include "platform/backend/gl/gl_api.h"

#include <vector>

namespace mv {

using namespace gl;

MeshCache::~MeshCache() {
    for (auto& [key, entry] : entries_) Release(entry);
}

// The reference survives the insertion of other meshes, as map nodes do not move, but not a Sweep
// that erases its entry.
const GpuMesh& MeshCache::Get(const MeshPtr& mesh) {
    if (!mesh || mesh->indices.empty() || mesh->positions.empty()) return empty_;
    auto [it, fresh] = entries_.try_emplace(mesh.get());
    Entry& entry = it->second;
    // The address may have been reused by a new mesh after the old one was freed.
    if (!fresh && (entry.owner.expired() || entry.owner.lock() != mesh)) {
        // The GL objects go first, because resetting the entry forgets their names.
        Release(entry);
        entry = Entry{};
        fresh = true;
    }
    if (fresh || entry.version != mesh->version) {
        entry.owner = mesh;
        entry.version = mesh->version;
        Upload(*mesh, entry);
    }
    return entry.gpu;
}

void MeshCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            Release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void MeshCache::Upload(const Mesh& mesh, Entry& entry) {
    // Interleaved position, normal, uv, occlusion; missing normals or uvs are zero, missing
    // occlusion is open (1).
    const std::size_t n = mesh.positions.size();
    // Occlusion is taken whole or not at all, while normals and uvs are filled in vertex by vertex
    // where their arrays are short.
    const bool occluded = mesh.occlusion.size() == n;
    std::vector<float> vertices;
    vertices.reserve(n * 9);
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec3& p = mesh.positions[i];
        glm::vec3 normal = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0.0f);
        glm::vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0.0f);
        const float open = occluded ? mesh.occlusion[i] : 1.0f;
        vertices.insert(vertices.end(), {p.x, p.y, p.z, normal.x, normal.y, normal.z, uv.x, uv.y, open});
    }
    std::vector<std::uint32_t> indices;
    indices.reserve(mesh.indices.size());
    // Indices left over after the last whole triangle are ignored: 7 indices give two triangles.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        // A broken index would make the driver read past the buffer: drop that triangle.
        if (mesh.indices[i] >= n || mesh.indices[i + 1] >= n || mesh.indices[i + 2] >= n) continue;
        indices.insert(indices.end(), {mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]});
    }

    // A changed version keeps its objects and only refills the buffers, so the vertex array's name
    // stays the same.
    if (!entry.gpu.vertexArray) {
        glGenVertexArrays(1, &entry.gpu.vertexArray);
        glGenBuffers(1, &entry.vertexBuffer);
        glGenBuffers(1, &entry.indexBuffer);
    }
    glBindVertexArray(entry.gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    // The index buffer binding is recorded in the bound vertex array, so the array has to be bound
    // before this.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    // Nine floats make 36 bytes: position at byte 0, normal at 12, uv at 24, occlusion at 32.
    const GLsizei stride = 9 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
    // The per-instance attributes (model matrix columns, colour) step once per instance;
    // their buffer is bound by whoever draws.
    for (GLuint a = kFirstInstanceAttribute; a < kFirstInstanceAttribute + kInstanceAttributes; ++a)
        glVertexAttribDivisor(a, 1);
    // Unbound so that a later index buffer binding elsewhere does not alter this mesh's array.
    glBindVertexArray(0);
    // Counts what was kept, so it can be lower than the mesh's own count, or 0 if each triangle
    // was dropped.
    entry.gpu.indexCount = static_cast<int>(indices.size());
    entry.gpu.centre = (mesh.boundsMin() + mesh.boundsMax()) * 0.5f;
    entry.gpu.extent = (mesh.boundsMax() - mesh.boundsMin()) * 0.5f;
}

void MeshCache::Release(Entry& entry) {
    // The vertex array is made together with both buffers, so its name stands for all three; 0
    // means nothing to delete, which makes a second call harmless.
    if (!entry.gpu.vertexArray) return;
    glDeleteVertexArrays(1, &entry.gpu.vertexArray);
    glDeleteBuffers(1, &entry.vertexBuffer);
    glDeleteBuffers(1, &entry.indexBuffer);
    entry.gpu.vertexArray = 0;
}

}  // namespace mv
