// Edits of built meshes: merging, transforming, shading, noise displacement and shells.
#include "platform/render/noise.h"
#include "platform/render/position_key.h"
#include "platform/render/primitives.h"

#include <unordered_map>
#include <utility>

namespace mv {
namespace {

// Index of the weld group of every vertex: vertices at one position share a group.
std::vector<std::uint32_t> WeldGroups(const Mesh& m, std::uint32_t& groupCount) {
    // Numbers the groups 0, 1, 2... in order of first appearance, so they can index plain arrays.
    // x = 0.123449 and x = 0.123451 both round to 12345 and count as the same coordinate.
    std::unordered_map<PositionKey, std::uint32_t, PositionKeyHash> groups;
    std::vector<std::uint32_t> group(m.positions.size());
    for (std::size_t i = 0; i < m.positions.size(); ++i) {
        auto [it, added] =
            groups.try_emplace(PositionKey::Of(m.positions[i]), static_cast<std::uint32_t>(groups.size()));
        group[i] = it->second;
    }
    groupCount = static_cast<std::uint32_t>(groups.size());
    return group;
}

// Sums face normals per weld group instead of per vertex, so the copies along a seam end up with
// the same normal. The direction comes from the triangles' winding; the old normals have no say in
// it.
void SmoothNormals(Mesh& m) {
    std::uint32_t count = 0;
    const auto group = WeldGroups(m, count);
    std::vector<glm::vec3> sum(count, glm::vec3(0.0f));
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const auto a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
        // The cross product's length is twice the area, which weights each face.
        const glm::vec3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        for (auto v : {a, b, c}) sum[group[v]] += face;
    }
    for (std::size_t i = 0; i < m.positions.size(); ++i) {
        const float len = glm::length(sum[group[i]]);
        // A group without any face area keeps its previous normals, as there is no direction to
        // normalize.
        if (len > 1e-12f) m.normals[i] = sum[group[i]] / len;
    }
}

// Rebuilds the mesh without shared vertices: 12 triangles become 36 vertices, whatever the count
// before. Vertices that no triangle uses disappear.
void FlatNormals(Mesh& m) {
    Mesh flat;
    const bool uvs = !m.uvs.empty();
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const glm::vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                        c = m.positions[m.indices[t + 2]];
        const glm::vec3 face = glm::cross(b - a, c - a);
        // Without area there is no face normal, so the triangle is left out.
        if (glm::length(face) <= 1e-12f) continue;
        for (int k = 0; k < 3; ++k) {
            flat.indices.push_back(static_cast<std::uint32_t>(flat.positions.size()));
            flat.positions.push_back(m.positions[m.indices[t + k]]);
            flat.normals.push_back(glm::normalize(face));
            if (uvs) flat.uvs.push_back(m.uvs[m.indices[t + k]]);
        }
    }
    m = std::move(flat);
}

}  // namespace

// Adds part behind the existing vertices without welding. The two must be different meshes, since
// a vector cannot insert a range of itself.
void Append(Mesh& into, const Mesh& part) {
    // Texture coordinates survive only when every part has them.
    const bool uvs = into.positions.empty() ? !part.uvs.empty() : !into.uvs.empty() && !part.uvs.empty();
    // Taken before the insertions: it is the offset for part's indices and the number of older
    // vertices to pad. With 24 vertices already there, part's index 3 becomes 27.
    const auto base = static_cast<std::uint32_t>(into.positions.size());
    into.positions.insert(into.positions.end(), part.positions.begin(), part.positions.end());
    into.normals.insert(into.normals.end(), part.normals.begin(), part.normals.end());
    if (uvs) into.uvs.insert(into.uvs.end(), part.uvs.begin(), part.uvs.end());
    else into.uvs.clear();
    // Occlusion survives when any part has it; a part without it is open everywhere.
    if (!into.occlusion.empty() || !part.occlusion.empty()) {
        // Fills in 1 for the older vertices if they had no occlusion, so that the values line up
        // with the positions.
        into.occlusion.resize(base, 1.0f);
        if (part.occlusion.size() == part.positions.size())
            into.occlusion.insert(into.occlusion.end(), part.occlusion.begin(), part.occlusion.end());
        else into.occlusion.resize(into.positions.size(), 1.0f);
    }
    into.indices.reserve(into.indices.size() + part.indices.size());
    for (auto i : part.indices) into.indices.push_back(base + i);
}

Mesh Merge(const std::vector<Mesh>& parts) {
    Mesh m;
    for (const auto& p : parts) Append(m, p);
    return m;
}

// The matrix must be invertible. The inverse transpose keeps normals square to the surface under
// uneven scale, where the plain matrix would tilt them.
Mesh Transformed(Mesh mesh, const glm::mat4& matrix) {
    const glm::mat3 linear(matrix);
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    // The w of 1 lets the translation act on positions; normals go through the 3x3 part and ignore
    // it.
    for (auto& p : mesh.positions) p = glm::vec3(matrix * glm::vec4(p, 1.0f));
    for (auto& n : mesh.normals) n = glm::normalize(normalMatrix * n);
    // A negative determinant means mirroring, such as x scaled by -1, which reverses the winding;
    // swapping two corners restores it.
    if (glm::determinant(linear) < 0.0f)
        for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3)
            std::swap(mesh.indices[t + 1], mesh.indices[t + 2]);
    return mesh;
}

// Normals and winding are turned together, so they still agree; flipping twice gives the mesh
// back.
Mesh Flipped(Mesh mesh) {
    for (auto& n : mesh.normals) n = -n;
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) std::swap(mesh.indices[t + 1], mesh.indices[t + 2]);
    return mesh;
}

// deform runs once per vertex, so it must give equal results for equal positions or seams come
// apart.
Mesh Deformed(Mesh mesh, const std::function<glm::vec3(const glm::vec3&)>& deform) {
    for (auto& p : mesh.positions) p = deform(p);
    SmoothNormals(mesh);
    return mesh;
}

// Smooth keeps the vertices and indices and replaces normals; Flat changes the vertex count, so
// older indices no longer apply.
Mesh Shaded(Mesh mesh, Shading shading) {
    if (shading == Shading::Smooth) SmoothNormals(mesh);
    else FlatNormals(mesh);
    return mesh;
}

Mesh Displaced(Mesh mesh, float amplitude, float frequency, std::uint32_t seed, int octaves) {
    // Coincident vertices move along their shared mean normal, or seams would open.
    std::uint32_t count = 0;
    // Grouped before anything moves, while the copies still coincide.
    const auto group = WeldGroups(mesh, count);
    std::vector<glm::vec3> direction(count, glm::vec3(0.0f));
    // At a box corner the three face normals add up to the diagonal, and all three copies move
    // along it.
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) direction[group[i]] += mesh.normals[i];
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        const glm::vec3 d = direction[group[i]];
        const float len = glm::length(d);
        // Opposite normals cancel out and leave no direction, so such vertices stay put.
        if (len <= 1e-12f) continue;
        const glm::vec3 p = mesh.positions[i];
        // The noise is read at the position before the move, which gives the copies of a vertex
        // the same offset. Amplitude 0.2 and noise 0.5 move it 0.1 outward, negative noise inward.
        mesh.positions[i] = p + d / len * (amplitude * FractalNoise3(p * frequency, seed, octaves));
    }
    SmoothNormals(mesh);
    return mesh;
}

Mesh Shell(const Mesh& closed, float thickness) {
    Mesh inner = closed;
    // Moved before Flipped negates the normals, or the copy would grow outward. A unit sphere with
    // thickness 0.1 gets an inner surface of radius 0.9.
    for (std::size_t i = 0; i < inner.positions.size(); ++i) inner.positions[i] -= inner.normals[i] * thickness;
    Mesh wall = closed;
    Append(wall, Flipped(std::move(inner)));
    return wall;
}

std::size_t TriangleCount(const Mesh& mesh) { return mesh.indices.size() / 3; }

// Works on raw bytes, so equal means equal bit for bit: 0.0 and -0.0 hash differently. The order
// of the arrays is part of the result, and an empty one adds nothing.
std::uint64_t ContentHash(const Mesh& mesh) {
    std::uint64_t h = 1469598103934665603ull;
    auto bytes = [&h](const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
    };
    bytes(mesh.positions.data(), mesh.positions.size() * sizeof(glm::vec3));
    bytes(mesh.normals.data(), mesh.normals.size() * sizeof(glm::vec3));
    bytes(mesh.uvs.data(), mesh.uvs.size() * sizeof(glm::vec2));
    bytes(mesh.occlusion.data(), mesh.occlusion.size() * sizeof(float));
    bytes(mesh.indices.data(), mesh.indices.size() * sizeof(std::uint32_t));
    return h;
}

}  // namespace mv
