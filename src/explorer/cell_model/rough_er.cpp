// Rough endoplasmic reticulum: flattened cisternae curving round one side of the nucleus,
// stacked outwards from the envelope and studded with ribosomes on their cytosolic faces.
#include "explorer/cell_model/generators.h"
#include "explorer/cell_model/organelle_kit.h"
#include "explorer/cell_model/palette.h"
#include "platform/render/noise.h"
#include "platform/render/primitives.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace moravel {
namespace {

constexpr int kLayers = 4;            // outwards from the envelope
constexpr int kSheets = kLayers * 2;  // each layer an upper and a lower ribbon
constexpr float kHalfThick = 0.07f;
constexpr float kPillow = 0.35f;  // below 1 flattens the lens into a pillow of even thickness
constexpr int kRibosomesPerSheet = 110;
constexpr std::uint32_t kSeed = 601;

struct Sheet {
    float radius;       // distance from the nucleus centre
    float halfAzimuth;  // radians of arc each way
    float halfElevation;
    float azimuth;  // of the middle
    float elevation;
};

// Ribbons of neighbouring layers are staggered so that each one's edge shows.
Sheet SheetAt(int k, float nucleusRadius) {
    const int layer = k / 2;
    const float stagger = layer % 2 == 0 ? 1.0f : -1.0f;
    const float elevation = k % 2 == 0 ? 17.0f + 3.0f * stagger : -15.0f + 3.0f * stagger;
    return {nucleusRadius + 0.5f + 0.42f * layer, glm::radians(48.0f - 4.0f * layer), glm::radians(14.0f - layer),
            glm::radians(7.0f * stagger), glm::radians(elevation)};
}

// From the flat sheet's coordinates (x along the arc, y across, z up the arc) to the
// nucleus frame, wrapping round the nucleus with a gentle wobble.
glm::vec3 Wrap(const Sheet& s, int k, const glm::vec3& p) {
    const float azimuth = p.x / s.radius + s.azimuth, elevation = p.z / s.radius + s.elevation;
    const float wobble = 0.12f * mv::Noise3({azimuth * 3.0f, elevation * 3.0f, k * 1.7f}, kSeed);
    const float r = s.radius + p.y + wobble;
    return {r * std::cos(elevation) * std::cos(azimuth), r * std::sin(elevation),
            r * std::cos(elevation) * std::sin(azimuth)};
}

float Pillow(float y) { return std::copysign(kHalfThick * std::pow(std::abs(y) / kHalfThick, kPillow), y); }

}  // namespace

OrganelleEntry BuildRoughEr(const CellFrame& frame) {
    mv::Mesh sheets, ribosomes;
    const mv::Mesh dot = mv::IcoSphere(0.05f, 0);
    for (int k = 0; k < kSheets; ++k) {
        const Sheet s = SheetAt(k, frame.nucleusRadius);
        const float a = s.radius * s.halfAzimuth, b = s.radius * s.halfElevation;
        mv::Append(sheets, mv::Deformed(mv::Ellipsoid({a, kHalfThick, b}, 28, 14), [&](const glm::vec3& p) {
                       return Wrap(s, k, {p.x, Pillow(p.y), p.z});
                   }));
        for (std::uint32_t i = 0; i < kRibosomesPerSheet; ++i) {
            auto h = [&](std::uint32_t j) { return mv::HashUnit(kSeed + k, i * 3 + j) * 2.0f - 1.0f; };
            const float u = h(0), v = h(1), s2 = u * u + v * v;
            if (s2 > 0.85f) continue;
            // On the pillow's surface (both faces), a little above it.
            const float y = kHalfThick * std::pow(1.0f - s2, 0.5f * kPillow) + 0.03f;
            const glm::vec3 at = Wrap(s, k, {u * a, h(2) < 0.0f ? -y : y, v * b});
            mv::Append(ribosomes, mv::Transformed(dot, glm::translate(glm::mat4(1.0f), at)));
        }
    }
    // The sheets are built round the nucleus centre; the organelle's origin is their middle.
    OrganelleEntry e;
    e.parts.push_back(MakePart("cisternae", std::move(sheets), palette::kRoughEr));
    e.parts.push_back(MakePart("ribosomes", std::move(ribosomes), palette::kBoundRibosome));
    const glm::vec3 middle = PartsBounds(e.parts).center();
    for (auto& part : e.parts) part.local.position = -middle;
    e.placement.rotation = {0.0f, frame.endoplasmicYaw, 0.0f};
    e.placement.position = frame.nucleusCentre + glm::vec3(e.placement.Matrix() * glm::vec4(middle, 0.0f));

    const Box3 bounds = PartsBounds(e.parts);
    e.collider = BoxAround(bounds, 0.05f);
    // ER sheets are 60-100 nm thick; the ruler crosses the outermost sheet at its middle.
    const Sheet outer = SheetAt(kSheets - 2, frame.nucleusRadius);
    const glm::vec3 in = Wrap(outer, kSheets - 2, {0, -kHalfThick, 0}) - middle;
    const glm::vec3 out = Wrap(outer, kSheets - 2, {0, kHalfThick, 0}) - middle;
    const glm::vec3 up(0.0f, 0.12f, 0.0f);
    e.measures.push_back({in + up, out + up, 80.0, MeasureUnit::Nanometre});
    FitView(e);
    return e;
}

}  // namespace moravel
