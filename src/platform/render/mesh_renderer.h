// Draws a mesh with a material at its object's transform.
#pragma once

#include "platform/core/object.h"
#include "platform/physics/collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

#include <vector>

namespace mv {

class MeshRenderer : public Component {
public:
    MeshRenderer() : material(std::make_shared<Material>()) {}
    MeshRenderer(MeshPtr m, MaterialPtr mat) : mesh(std::move(m)), material(std::move(mat)) {}

    MeshPtr mesh;  // the full mesh: bounds, picking and close views use it
    // Coarser meshes for small on-screen sizes, ever smaller shares; none: always `mesh`.
    std::vector<MeshLod> lods;
    MaterialPtr material;  // never null once set through the constructors
    int layer = 0;         // tested against the camera's culling mask
    // Bows the drawn mesh along its own x axis: local y rises by bend.x · (1 − (x · bend.y)²),
    // so by bend.x at x = 0 and not at all at x = ±1 / bend.y. Zero: drawn as it is.
    glm::vec2 bend{0.0f};

    // World-space box around the transformed mesh; empty (min = max = position) without one.
    Bounds bounds() const;
};

}  // namespace mv
