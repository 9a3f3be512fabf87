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

    // World-space box around the transformed mesh; empty (min = max = position) without one.
    Bounds bounds() const;
};

}  // namespace mv
