// Mitochondrion: a translucent outer membrane around a ridged inner membrane. The half-cut
// model opens it lengthwise and shows both membranes in section and the cristae, shelf-like
// folds of the inner membrane reaching into the matrix.
#include "explorer/cell_model/generators.h"
#include "explorer/cell_model/organelle_kit.h"
#include "explorer/cell_model/palette.h"
#include "platform/render/mesh_clip.h"
#include "platform/render/primitives.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace moravel {
namespace {

constexpr float kOuterRadius = 0.42f;
constexpr float kInnerRadius = 0.34f;
constexpr float kLength = 1.7f;     // of the straight middle; the whole is 2.54 long
constexpr int kCristae = 7;
constexpr float kWall = 0.035f;
constexpr float kBow = 0.12f;       // the middle rises this much above the ends

// A gentle bend in the xy plane, the same for every layer so that they stay nested.
mv::Mesh Bent(mv::Mesh m) {
    const float half = kLength * 0.5f + kOuterRadius;
    return mv::Deformed(std::move(m), [half](const glm::vec3& p) {
        const float u = p.x / half;
        return glm::vec3(p.x, p.y + kBow * (1.0f - u * u), p.z);
    });
}

// A capsule lying along x.
mv::Mesh Body(float radius, int segments) {
    const glm::mat4 alongX = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0, 0, 1));
    return Bent(mv::Transformed(mv::Capsule(radius, kLength, segments, 6), alongX));
}

// Ridges where the cristae meet the inner membrane, seen through the outer one.
mv::Mesh RidgedInner() {
    const float half = kLength * 0.5f + kOuterRadius;
    return mv::Deformed(Body(kInnerRadius, 20), [half](const glm::vec3& p) {
        const float ridge = 1.0f - 0.07f * std::abs(std::sin(p.x * 3.14159f * kCristae / (kLength + 2 * kInnerRadius)));
        const float axis = kBow * (1.0f - (p.x / half) * (p.x / half));  // the bent centre line
        return glm::vec3(p.x, axis + (p.y - axis) * ridge, p.z * ridge);
    });
}

// Folds alternate from the top and the bottom of the inner membrane.
mv::Mesh Cristae() {
    mv::Mesh folds;
    const float span = kLength + kInnerRadius;
    for (int i = 0; i < kCristae; ++i) {
        const float x = -span * 0.5f + span * (i + 0.5f) / kCristae;
        const float side = i % 2 == 0 ? 1.0f : -1.0f;
        const float reach = kInnerRadius - kWall;
        const glm::vec3 radii(0.045f, reach * 0.62f, reach * 0.85f);
        const glm::mat4 at = glm::translate(glm::mat4(1.0f), {x, side * (reach - radii.y), 0.0f});
        mv::Append(folds, mv::Transformed(mv::Ellipsoid(radii, 12, 6), at));
    }
    return Bent(std::move(folds));
}

}  // namespace

OrganelleEntry BuildMitochondrion() {
    OrganelleEntry e;
    e.parts.push_back(MakePart("outerMembrane", mv::Displaced(Body(kOuterRadius, 20), 0.02f, 2.0f, 401, 2),
                               palette::kMitoOuter));
    e.parts.push_back(MakePart("innerMembrane", RidgedInner(), palette::kMitoInner));

    // Cut lengthwise through the middle (z = 0): the section shows both walls and the folds.
    auto cut = [](const mv::Mesh& m) { return mv::HalfCut(m, glm::vec3(0.0f), {0, 0, 1}); };
    e.halfParts.push_back(MakePart("outerMembrane", cut(mv::Shell(Body(kOuterRadius, 24), kWall)), palette::kMitoOuterCut));
    e.halfParts.push_back(MakePart("innerMembrane", cut(mv::Shell(Body(kInnerRadius, 24), kWall)), palette::kMitoInner));
    e.halfParts.push_back(MakePart("cristae", cut(Cristae()), palette::kMitoInner));

    const Box3 bounds = PartsBounds(e.parts);
    e.collider = BoxAround(bounds, 0.05f);
    e.halfCollider = BoxAround(PartsBounds(e.halfParts), 0.05f);
    e.measures.push_back(MeasureBeside(bounds, 0, 2.0, MeasureUnit::Micrometre));
    e.measures.push_back(MeasureBeside(bounds, 1, 0.5, MeasureUnit::Micrometre));
    FitView(e);
    return e;
}

}  // namespace moravel
