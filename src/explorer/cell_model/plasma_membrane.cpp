// Plasma membrane: a translucent, slightly irregular ellipsoid about 20 units across.
#include "explorer/cell_model/generators.h"
#include "explorer/cell_model/organelle_kit.h"
#include "explorer/cell_model/palette.h"
#include "platform/render/primitives.h"

#include <glm/gtc/matrix_transform.hpp>

namespace moravel {

OrganelleEntry BuildPlasmaMembrane(const CellFrame& frame) {
    OrganelleEntry e;
    // An ico sphere spreads its triangles evenly, so the bumps look the same all round.
    mv::Mesh shape = mv::Transformed(mv::IcoSphere(1.0f, 4), glm::scale(glm::mat4(1.0f), frame.membraneRadii));
    // Low frequency: a few broad bumps, not a rough surface.
    shape = mv::Displaced(std::move(shape), frame.membraneWobble, 0.16f, 101, 2);
    e.parts.push_back(MakePart("membrane", std::move(shape), palette::kPlasmaMembrane));

    const Box3 bounds = PartsBounds(e.parts);
    // A sphere of the mean radius: taps on empty space beside the flatter sides miss it.
    e.collider.kind = PickShape::Kind::Sphere;
    e.collider.center = glm::vec3(0.0f);
    e.collider.radius = (frame.membraneRadii.x + frame.membraneRadii.y + frame.membraneRadii.z) / 3.0f;
    e.measures.push_back(MeasureBeside(bounds, 0, 20.0, MeasureUnit::Micrometre));  // a typical animal cell
    FitView(e);
    return e;
}

}  // namespace moravel
