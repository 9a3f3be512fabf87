// Centrioles: the pair at the centrosome, two barrels at right angles, each of nine triplet
// microtubules, inside a faint cloud of pericentriolar material.
#include "explorer/cell_model/generators.h"
#include "explorer/cell_model/organelle_kit.h"
#include "explorer/cell_model/palette.h"
#include "platform/render/primitives.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace moravel {
namespace {

constexpr float kBarrelRadius = 0.2f;  // 0.2 µm across, 0.4 µm long: both doubled
constexpr float kBarrelLength = 0.8f;
constexpr float kTubeRadius = 0.026f;
constexpr float kTubeStep = 0.048f;  // centre to centre within a triplet
constexpr float kTripletTilt = glm::radians(35.0f);

// A barrel along local y centred on the origin.
mv::Mesh Barrel() {
    mv::Mesh barrel;
    const mv::Mesh tube = mv::Cylinder(kTubeRadius, kBarrelLength, 8, mv::TubeEnds::Capped);
    for (int i = 0; i < 9; ++i) {
        const float a = glm::two_pi<float>() * i / 9.0f;
        const glm::vec3 radial(std::cos(a), 0.0f, std::sin(a)), tangent(-std::sin(a), 0.0f, std::cos(a));
        // A (innermost, complete), B and C step outwards along a line slanted from the tangent.
        const glm::vec3 step = (tangent * std::cos(kTripletTilt) + radial * std::sin(kTripletTilt)) * kTubeStep;
        const glm::vec3 first = radial * (kBarrelRadius - kTubeStep) - step;
        for (int k = 0; k < 3; ++k)
            mv::Append(barrel,
                       mv::Transformed(tube, glm::translate(glm::mat4(1.0f), first + step * static_cast<float>(k))));
    }
    return barrel;
}

}  // namespace

OrganelleEntry BuildCentrioles(const CellFrame& frame) {
    OrganelleEntry e;
    e.placement.position = frame.centrosome;
    e.placement.rotation = {20.0f, 35.0f, 0.0f};
    const glm::vec3 motherAt(0.0f, 0.15f, 0.0f);
    // The daughter lies across the mother's near (proximal) end.
    const glm::mat4 daughter =
        glm::rotate(glm::translate(glm::mat4(1.0f), {0.32f, -0.47f, 0.0f}), glm::radians(90.0f), glm::vec3(0, 0, 1));
    mv::Mesh pair = mv::Transformed(Barrel(), glm::translate(glm::mat4(1.0f), motherAt));
    mv::Append(pair, mv::Transformed(Barrel(), daughter));
    e.parts.push_back(MakePart("centrioles", std::move(pair), palette::kCentriole));
    const Box3 pairBounds = PartsBounds(e.parts);
    e.parts.push_back(
        MakePart("pericentriolarMaterial",
                 mv::Transformed(mv::IcoSphere(0.72f, 2), glm::translate(glm::mat4(1.0f), pairBounds.center())),
                 palette::kPericentriolar));

    e.collider = SphereAround(pairBounds, 0.05f);
    const float right = motherAt.x + kBarrelRadius + 0.1f, top = motherAt.y + kBarrelLength * 0.5f + 0.1f;
    e.measures.push_back({{right, motherAt.y - kBarrelLength * 0.5f, 0.0f},
                          {right, motherAt.y + kBarrelLength * 0.5f, 0.0f},
                          0.4,
                          MeasureUnit::Micrometre});
    e.measures.push_back({{-kBarrelRadius, top, 0.0f}, {kBarrelRadius, top, 0.0f}, 0.2, MeasureUnit::Micrometre});
    FitView(e);
    return e;
}

}  // namespace moravel
