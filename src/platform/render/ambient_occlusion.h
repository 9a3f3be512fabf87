// Ambient occlusion baked into meshes: how much of the open space in front of each vertex
// the nearby surfaces of the same group of meshes hide. Every vertex stands for a small disc
// of its share of the surface; a disc in front of a vertex hides part of its sky in
// proportion to the solid angle it covers. Folds, pockets and stacked sheets come out dark,
// open convex parts stay lit. Deterministic: the same meshes always give the same values.
#pragma once

#include "platform/render/mesh.h"

#include <glm/glm.hpp>

#include <vector>

namespace mv {

// `placements[i]` puts meshes[i] into the space they share; only surfaces closer than
// `radius` there count. Writes each mesh's `occlusion` (1 open, down to 1 − strength).
void BakeOcclusion(const std::vector<Mesh*>& meshes, const std::vector<glm::mat4>& placements, float radius,
                   float strength);

}  // namespace mv
