// Nucleus: a double envelope (outer and inner membrane, each a thin wall) pierced by pore
// complexes. The half-cut model shows both membranes in section; the pores stay clear of
// the cut so that every cut loop closes.
#include "explorer/cell_model/generators.h"
#include "explorer/cell_model/organelle_kit.h"
#include "explorer/cell_model/palette.h"
#include "platform/render/mesh_clip.h"
#include "platform/render/primitives.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace moravel {
namespace {

constexpr float kInnerGap = 0.18f;     // perinuclear space, enlarged to show in section
constexpr float kMembrane = 0.045f;    // wall thickness of one membrane
constexpr int kPores = 64;
constexpr float kPoreClearOfCut = 0.4f;

// Pore complexes spread evenly (golden-angle spiral), skipping the band the cut runs through.
std::vector<glm::vec3> PoreDirections(float radius, bool keptHalfOnly) {
    std::vector<glm::vec3> dirs;
    const float golden = glm::pi<float>() * (3.0f - std::sqrt(5.0f));
    for (int i = 0; i < kPores; ++i) {
        const float y = 1.0f - 2.0f * (i + 0.5f) / kPores;
        const float ring = std::sqrt(1.0f - y * y);
        const glm::vec3 d(std::cos(golden * i) * ring, y, std::sin(golden * i) * ring);
        if (std::abs(d.z * radius) < kPoreClearOfCut) continue;
        if (keptHalfOnly && d.z < 0.0f) continue;
        dirs.push_back(d);
    }
    return dirs;
}

// A ring spanning both membranes with a dark channel plug in its middle.
void AddPores(std::vector<OrganellePart>& parts, float radius, bool keptHalfOnly) {
    const mv::Mesh ring = mv::Transformed(mv::Torus(0.1f, 0.05f, 8, 4),
                                          glm::scale(glm::mat4(1.0f), {1.0f, 1.8f, 1.0f}));
    const mv::Mesh plug = mv::Disc(0.06f, 6);
    mv::Mesh rings, plugs;
    for (const auto& d : PoreDirections(radius, keptHalfOnly)) {
        // Turn the ring's axis (+y) onto the outward direction.
        const glm::vec3 side = glm::normalize(glm::cross(std::abs(d.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), d));
        const glm::mat4 turn(glm::vec4(side, 0), glm::vec4(d, 0), glm::vec4(glm::cross(side, d), 0), glm::vec4(0, 0, 0, 1));
        const float mid = radius - kInnerGap * 0.5f;
        mv::Append(rings, mv::Transformed(ring, glm::translate(glm::mat4(1.0f), d * mid) * turn));
        mv::Append(plugs, mv::Transformed(plug, glm::translate(glm::mat4(1.0f), d * (radius + 0.02f)) * turn));
    }
    parts.push_back(MakePart("pores", std::move(rings), palette::kPoreRing));
    parts.push_back(MakePart("poreChannels", std::move(plugs), palette::kPoreChannel));
}

}  // namespace

OrganelleEntry BuildNucleus(const CellFrame& frame) {
    OrganelleEntry e;
    e.placement.position = frame.nucleusCentre;
    const float r = frame.nucleusRadius;
    const mv::Mesh outer = mv::UvSphere(r, 40, 20);
    const mv::Mesh inner = mv::UvSphere(r - kInnerGap, 40, 20);
    // Whole model: each membrane as one translucent surface.
    e.parts.push_back(MakePart("outerMembrane", outer, palette::kNuclearOuter));
    e.parts.push_back(MakePart("innerMembrane", inner, palette::kNuclearInner));
    AddPores(e.parts, r, false);

    // Half model: the membranes as walls, cut and capped with rings, opaque so the section reads.
    auto cut = [](const mv::Mesh& m) { return mv::HalfCut(mv::Shell(m, kMembrane), glm::vec3(0.0f), {0, 0, 1}); };
    e.halfParts.push_back(MakePart("outerMembrane", cut(outer), palette::kNuclearWall));
    e.halfParts.push_back(MakePart("innerMembrane", cut(inner), palette::kNuclearInnerWall));
    AddPores(e.halfParts, r, true);

    const Box3 bounds = PartsBounds(e.parts);
    e.collider = SphereAround(bounds, 0.0f);
    e.collider.radius = r + 0.1f;
    e.halfCollider = BoxAround(PartsBounds(e.halfParts), 0.05f);
    e.measures.push_back(MeasureBeside(bounds, 0, 6.0, MeasureUnit::Micrometre));
    FitView(e);
    return e;
}

}  // namespace moravel
