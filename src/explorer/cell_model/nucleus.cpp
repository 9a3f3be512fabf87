// Nucleus: a double envelope (outer and inner membrane, each a thin wall) pierced by pore
// complexes. The half-cut model opens towards the viewer and shows both membranes in
// section, the pale lamina lining the inside, and chromatin: threads through the
// nucleoplasm that pack densely (heterochromatin) against the lamina. The nucleolus and the
// chromosomes are organelles of their own that straddle the cut. The pores stay clear of the
// cut so that every cut loop closes.
#include "explorer/cell_model/generators.h"
#include "explorer/cell_model/organelle_kit.h"
#include "explorer/cell_model/palette.h"
#include "platform/render/mesh_clip.h"
#include "platform/render/noise.h"
#include "platform/render/primitives.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace moravel {
namespace {

constexpr float kInnerGap = 0.18f;   // perinuclear space, enlarged to show in section
constexpr float kMembrane = 0.045f;  // wall thickness of one membrane
constexpr int kPores = 64;
constexpr float kPoreClearOfCut = 0.4f;
constexpr float kLaminaDepth = 0.03f;  // the lamina's rim stops this far behind the cut
constexpr int kChromatinThreads = 40;
constexpr float kChromatinRadius = 0.045f;

// Pore complexes spread evenly (golden-angle spiral), skipping the band the cut runs through.
std::vector<glm::vec3> PoreDirections(float radius, const glm::vec3& cut, bool keptHalfOnly) {
    std::vector<glm::vec3> dirs;
    const float golden = glm::pi<float>() * (3.0f - std::sqrt(5.0f));
    for (int i = 0; i < kPores; ++i) {
        const float y = 1.0f - 2.0f * (i + 0.5f) / kPores;
        const float ring = std::sqrt(1.0f - y * y);
        const glm::vec3 d(std::cos(golden * i) * ring, y, std::sin(golden * i) * ring);
        const float towards = glm::dot(d, cut);
        if (std::abs(towards * radius) < kPoreClearOfCut) continue;
        if (keptHalfOnly && towards > 0.0f) continue;
        dirs.push_back(d);
    }
    return dirs;
}

// A ring spanning both membranes with a dark channel plug in its middle.
void AddPores(std::vector<OrganellePart>& parts, float radius, const glm::vec3& cut, bool keptHalfOnly) {
    const mv::Mesh ring =
        mv::Transformed(mv::Torus(0.1f, 0.05f, 12, 6), glm::scale(glm::mat4(1.0f), {1.0f, 1.8f, 1.0f}));
    const mv::Mesh plug = mv::Disc(0.06f, 12);
    mv::Mesh rings, plugs;
    for (const auto& d : PoreDirections(radius, cut, keptHalfOnly)) {
        // Turn the ring's axis (+y) onto the outward direction.
        const glm::vec3 side =
            glm::normalize(glm::cross(std::abs(d.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), d));
        const glm::mat4 turn(glm::vec4(side, 0), glm::vec4(d, 0), glm::vec4(glm::cross(side, d), 0),
                             glm::vec4(0, 0, 0, 1));
        const float mid = radius - kInnerGap * 0.5f;
        mv::Append(rings, mv::Transformed(ring, glm::translate(glm::mat4(1.0f), d * mid) * turn));
        mv::Append(plugs, mv::Transformed(plug, glm::translate(glm::mat4(1.0f), d * (radius + 0.02f)) * turn));
    }
    parts.push_back(MakePart("pores", std::move(rings), palette::kPoreRing));
    parts.push_back(MakePart("poreChannels", std::move(plugs), palette::kPoreChannel));
}

// Random walks through the nucleoplasm; every other one hugs the lamina as heterochromatin.
mv::Mesh Chromatin(float inside) {
    mv::Mesh threads;
    for (std::uint32_t t = 0; t < kChromatinThreads; ++t) {
        auto h = [t](std::uint32_t k) { return mv::HashUnit(331, t * 64 + k) * 2.0f - 1.0f; };
        const bool peripheral = t % 2 == 0;
        std::vector<glm::vec3> controls;
        glm::vec3 p = glm::normalize(glm::vec3(h(0), h(1), h(2)) + glm::vec3(0, 0, 1e-3f)) * inside *
                      (peripheral ? 0.92f : 0.35f + 0.45f * std::abs(h(3)));
        for (std::uint32_t k = 0; k < 7; ++k) {
            controls.push_back(p);
            p += glm::vec3(h(4 + 3 * k), h(5 + 3 * k), h(6 + 3 * k)) * 0.45f;
            const float r = glm::length(p);
            const float limit = peripheral ? inside * 0.95f : inside * 0.85f;
            if (peripheral) p *= limit / std::max(r, 1e-4f);  // along the lamina
            else if (r > limit) p *= limit / r;
        }
        const float thick = peripheral ? kChromatinRadius * 1.6f : kChromatinRadius;
        mv::Append(threads, mv::SplineTube(controls, 5, mv::ConstantRadius(thick), 6, mv::TubeEnds::Capped));
    }
    return threads;
}

}  // namespace

OrganelleEntry BuildNucleus(const CellFrame& frame) {
    OrganelleEntry e;
    e.placement.position = frame.nucleusCentre;
    const float r = frame.nucleusRadius;
    const glm::vec3 cut = CutFacing(kFocusViewFrom, glm::vec3(0.0f));
    const mv::Mesh outer = mv::UvSphere(r, 48, 24);
    const mv::Mesh inner = mv::UvSphere(r - kInnerGap, 48, 24);
    // Whole model: each membrane as one translucent surface.
    e.parts.push_back(MakePart("outerMembrane", outer, palette::kNuclearOuter));
    e.parts.push_back(MakePart("innerMembrane", inner, palette::kNuclearInner));
    AddPores(e.parts, r, cut, false);

    // Half model: the membranes as walls, cut and capped with rings, opaque so the section
    // reads, the lamina inside them and the chromatin in front of it.
    auto wall = [&](const mv::Mesh& m) { return HalfCutMesh(mv::Shell(m, kMembrane), cut); };
    e.halfParts.push_back(MakePart("outerMembrane", wall(outer), palette::kNuclearWall));
    e.halfParts.push_back(MakePart("innerMembrane", wall(inner), palette::kNuclearInnerWall));
    AddPores(e.halfParts, r, cut, true);
    const float inside = r - kInnerGap - kMembrane;
    // The lamina lines the inside of the kept half: a bowl seen from within (its cap turned
    // away from the viewer).
    e.halfParts.push_back(MakePart("lamina",
                                   mv::Flipped(HalfCutMesh(mv::UvSphere(inside - 0.01f, 48, 24), cut, -kLaminaDepth)),
                                   palette::kNucleoplasm));
    e.halfParts.push_back(MakePart("chromatin", HalfCutMesh(Chromatin(inside - 0.06f), cut), palette::kChromatin));

    const Box3 bounds = PartsBounds(e.parts);
    e.collider = SphereAround(bounds, 0.0f);
    e.collider.radius = r + 0.1f;
    e.halfCollider = BoxAround(PartsBounds(e.halfParts), 0.05f);
    e.measures.push_back(MeasureBeside(bounds, 0, 6.0, MeasureUnit::Micrometre));
    FitView(e);
    return e;
}

}  // namespace moravel
