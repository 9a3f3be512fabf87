// Nucleolus: a dense, lumpy body without a membrane, with paler granular patches. It sits
// across the nucleus's cut plane, so the half-cut nucleus shows it and it can be tapped there.
#include "explorer/cell_model/generators.h"
#include "explorer/cell_model/organelle_kit.h"
#include "explorer/cell_model/palette.h"
#include "platform/render/noise.h"
#include "platform/render/primitives.h"

#include <glm/gtc/matrix_transform.hpp>

namespace moravel {

OrganelleEntry BuildNucleolus(const CellFrame& frame) {
    constexpr float kRadius = 0.75f;  // 1.5 µm across, to scale with the nucleus
    OrganelleEntry e;
    e.placement.position = frame.nucleusCentre + frame.nucleolusOffset;
    e.parts.push_back(
        MakePart("body", mv::Displaced(mv::IcoSphere(kRadius, 3), 0.08f, 2.5f, 211), palette::kNucleolus));
    mv::Mesh granules;
    const mv::Mesh granule = mv::IcoSphere(0.12f, 1);
    for (std::uint32_t i = 0; i < 9; ++i) {
        glm::vec3 d(mv::HashUnit(212, i * 3) - 0.5f, mv::HashUnit(212, i * 3 + 1) - 0.5f,
                    mv::HashUnit(212, i * 3 + 2) - 0.5f);
        d = glm::normalize(d + glm::vec3(0.0f, 0.0f, 1e-3f));
        mv::Append(granules, mv::Transformed(granule, glm::translate(glm::mat4(1.0f), d * (kRadius * 0.92f))));
    }
    e.parts.push_back(MakePart("granules", std::move(granules), palette::kNucleolusGranule));

    const Box3 bounds = PartsBounds(e.parts);
    e.collider.kind = PickShape::Kind::Sphere;
    e.collider.radius = kRadius + 0.1f;
    e.measures.push_back(MeasureBeside(bounds, 0, 1.5, MeasureUnit::Micrometre));
    FitView(e);
    return e;
}

}  // namespace moravel
