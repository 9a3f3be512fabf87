// Chromosomes: a cluster of condensed X-shaped chromosomes (two sister chromatids joined at
// the centromere) inside the nucleus. Hidden at start; the nucleus's half button shows them.
#include "explorer/cell_model/generators.h"
#include "explorer/cell_model/organelle_kit.h"
#include "explorer/cell_model/palette.h"
#include "platform/core/object.h"
#include "platform/render/noise.h"
#include "platform/render/primitives.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace moravel {
namespace {

constexpr float kChromatidRadius = 0.12f;
constexpr int kChromosomes = 7;
constexpr float kClusterRadius = 0.85f;
constexpr std::uint32_t kSeed = 301;

// Thinner at the centromere, closed to a point at both ends.
float ChromatidRadius(float t) {
    const float fromMiddle = std::abs(2.0f * t - 1.0f);
    const float pinch = 0.6f + 0.4f * std::min(fromMiddle / 0.35f, 1.0f);
    return kChromatidRadius * pinch * std::sqrt(std::max(0.0f, 1.0f - std::pow(fromMiddle, 10.0f)));
}

// One chromosome standing along y, centred on the origin.
void AddChromosome(mv::Mesh& chromatids, mv::Mesh& centromeres, float length, const glm::mat4& place) {
    const float h = length * 0.5f, bow = 0.26f, gap = kChromatidRadius * 0.55f;
    for (float side : {-1.0f, 1.0f}) {
        const std::vector<glm::vec3> controls = {{side * bow, h, 0},
                                                 {side * bow * 0.55f, h * 0.5f, 0},
                                                 {side * gap, 0, 0},
                                                 {side * bow * 0.55f, -h * 0.5f, 0},
                                                 {side * bow, -h, 0}};
        mv::Append(chromatids,
                   mv::Transformed(mv::SplineTube(controls, 4, ChromatidRadius, 8, mv::TubeEnds::Capped), place));
    }
    mv::Append(centromeres, mv::Transformed(mv::IcoSphere(kChromatidRadius * 0.85f, 1), place));
}

}  // namespace

OrganelleEntry BuildChromosomes(const CellFrame& frame) {
    OrganelleEntry e;
    e.placement.position = frame.nucleusCentre + frame.chromosomesOffset;
    e.startsActive = false;

    mv::Mesh chromatids, centromeres;
    std::vector<glm::vec3> centres;
    const float firstLength = 1.4f;
    // The first stands upright beside the ruler; the others lie at random in the cluster.
    AddChromosome(chromatids, centromeres, firstLength, glm::mat4(1.0f));
    centres.push_back(glm::vec3(0.0f));
    for (std::uint32_t i = 0; centres.size() < kChromosomes && i < 400; ++i) {
        auto h = [i](std::uint32_t k) { return mv::HashUnit(kSeed, i * 8 + k); };
        const glm::vec3 c = (glm::vec3(h(0), h(1), h(2)) * 2.0f - 1.0f) * kClusterRadius;
        if (glm::length(c) > kClusterRadius) continue;
        if (std::any_of(centres.begin(), centres.end(), [&](const glm::vec3& o) { return glm::distance(o, c) < 0.6f; }))
            continue;
        centres.push_back(c);
        const glm::vec3 angles(h(3) * 360.0f, h(4) * 360.0f, h(5) * 360.0f);
        const glm::mat4 place = glm::translate(glm::mat4(1.0f), c) * glm::mat4_cast(mv::Euler(angles));
        AddChromosome(chromatids, centromeres, 0.9f + 0.5f * h(6), place);
    }
    e.parts.push_back(MakePart("chromatids", std::move(chromatids), palette::kChromatid));
    e.parts.push_back(MakePart("centromeres", std::move(centromeres), palette::kCentromere));

    const Box3 bounds = PartsBounds(e.parts);
    e.collider = SphereAround(bounds, 0.0f);
    e.collider.radius = glm::length(bounds.size()) * 0.4f;  // the corners of the box are empty
    // A metaphase chromosome is about 5 µm long; the ruler spans the upright one.
    const float x = bounds.max.x + 0.15f;
    e.measures.push_back({{x, -firstLength * 0.5f, 0.0f}, {x, firstLength * 0.5f, 0.0f}, 5.0, MeasureUnit::Micrometre});
    FitView(e);
    return e;
}

}  // namespace moravel
