/*
 * Bakes a per-vertex occlusion value from the geometry around each vertex. All meshes are first
 * placed in one world-space sample list, so they darken each other as well as themselves. A grid
 * of cells then finds the nearby emitting samples, their contributions are summed for each vertex,
 * and the results are written back to the meshes by their ranges in the list.
 */
#include "platform/render/ambient_occlusion.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace mv {

namespace {

struct Sample {
    glm::vec3 position;
    glm::vec3 normal;
    float area;
};

// Packs 21 bits of each coordinate into one key, negative ones included. Cells 2^21 apart share a
// key, but the later distance test drops samples that are really far away.
std::int64_t CellKey(const glm::ivec3& c) {
    return (static_cast<std::int64_t>(c.x & 0x1fffff) << 42) | (static_cast<std::int64_t>(c.y & 0x1fffff) << 21) |
           static_cast<std::int64_t>(c.z & 0x1fffff);
}

constexpr std::size_t kEmitters = 3000;

}  // namespace

void BakeOcclusion(const std::vector<Mesh*>& meshes, const std::vector<glm::mat4>& placements, float radius,
                   float strength) {
    // The radius is also the cell size and a divisor below; without a positive one the meshes stay
    // untouched, version included.
    if (radius <= 0.0f) return;
    std::vector<Sample> samples;
    std::vector<std::size_t> first;  // per mesh, and one past the last
    for (std::size_t m = 0; m < meshes.size(); ++m) {
        first.push_back(samples.size());
        const Mesh& mesh = *meshes[m];
        const glm::mat4 place = m < placements.size() ? placements[m] : glm::mat4(1.0f);
        // The inverse transpose keeps normals perpendicular to the surface under uneven scaling.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(place)));
        const std::size_t base = samples.size();
        for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
            // A vertex without a normal gets a zero vector; it then faces nothing, so it ends up
            // with occlusion 1, though it can still darken others.
            const glm::vec3 n = i < mesh.normals.size() ? normalMatrix * mesh.normals[i] : glm::vec3(0.0f);
            const float len = glm::length(n);
            samples.push_back({glm::vec3(place * glm::vec4(mesh.positions[i], 1.0f)), len > 0 ? n / len : n, 0.0f});
        }
        // A third of each triangle's area goes to each of its corners.
        for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
            const std::uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
            if (a >= mesh.positions.size() || b >= mesh.positions.size() || c >= mesh.positions.size()) continue;
            // The references stay valid because this mesh's samples have all been added by now.
            Sample &sa = samples[base + a], &sb = samples[base + b], &sc = samples[base + c];
            const float area = 0.5f * glm::length(glm::cross(sb.position - sa.position, sc.position - sa.position));
            sa.area += area / 3.0f;
            sb.area += area / 3.0f;
            sc.area += area / 3.0f;
        }
    }
    first.push_back(samples.size());

    // Dense meshes shade through every few of their vertices, each standing for the others'
    // area too: the same surface, a fraction of the work.
    const std::size_t stride = std::max<std::size_t>(1, samples.size() / kEmitters);
    std::unordered_map<std::int64_t, std::vector<std::uint32_t>> grid;
    auto cellOf = [radius](const glm::vec3& p) { return glm::ivec3(glm::floor(p / radius)); };
    // With 10000 samples the stride is 3, so samples 0, 3, 6 and so on emit with three times their
    // area; below 6000 samples all of them emit.
    for (std::uint32_t i = 0; i < samples.size(); i += static_cast<std::uint32_t>(stride))
        grid[CellKey(cellOf(samples[i].position))].push_back(i);
    const float areaScale = static_cast<float>(stride);

    std::vector<float> hidden(samples.size(), 0.0f);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const Sample& s = samples[i];
        const glm::ivec3 c = cellOf(s.position);
        float sum = 0.0f;
        // Cells are one radius wide, so these 27 hold every emitter within reach.
        for (int dz = -1; dz <= 1; ++dz)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    auto it = grid.find(CellKey(c + glm::ivec3(dx, dy, dz)));
                    if (it == grid.end()) continue;
                    for (std::uint32_t j : it->second) {
                        const glm::vec3 d = samples[j].position - s.position;
                        const float d2 = glm::dot(d, d);
                        // Skips the sample itself and others at practically the same position,
                        // where the direction would be meaningless.
                        if (j == i || d2 >= radius * radius || d2 < 1e-12f) continue;
                        const float dist = std::sqrt(d2);
                        const float facing = glm::dot(s.normal, d) / dist;
                        if (facing <= 0.0f) continue;
                        // Solid angle of a disc of that area at that distance, fading out at
                        // the radius so the result does not jump where the search stops.
                        const float a = samples[j].area * areaScale;
                        // With radius 1, a sample of area 0.1 straight ahead at distance 0.5 adds
                        // about 0.113 × 0.5 = 0.056.
                        sum += facing * a / (glm::pi<float>() * d2 + a) * (1.0f - dist / radius);
                    }
                }
        hidden[i] = std::min(sum, 1.0f);
    }
    for (std::size_t m = 0; m < meshes.size(); ++m) {
        Mesh& mesh = *meshes[m];
        mesh.occlusion.assign(mesh.positions.size(), 1.0f);
        // The extra last entry of `first` closes the final mesh's range. A vertex hidden by 0.6 at
        // strength 0.5 gets 0.7.
        for (std::size_t i = first[m]; i < first[m + 1]; ++i)
            mesh.occlusion[i - first[m]] = 1.0f - strength * hidden[i];
        ++mesh.version;
    }
}

}  // namespace mv
