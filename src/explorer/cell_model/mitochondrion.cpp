// Mitochondrion: a translucent outer membrane around a ridged inner membrane. The half-cut
// model opens it lengthwise towards the viewer and shows both membranes in section, the
// cristae (shelf-like folds of the inner membrane reaching into the matrix), and the matrix
// with its ring of DNA and its ribosome granules.
#include "explorer/cell_model/generators.h"
#include "explorer/cell_model/organelle_kit.h"
#include "explorer/cell_model/palette.h"
#include "platform/render/mesh_clip.h"
#include "platform/render/noise.h"
#include "platform/render/primitives.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace moravel {
namespace {

constexpr float kOuterRadius = 0.42f;
constexpr float kInnerRadius = 0.34f;
constexpr float kLength = 1.7f;  // of the straight middle; the whole is 2.54 long
constexpr int kCristae = 7;
constexpr float kWall = 0.035f;
constexpr float kBow = 0.12f;  // the middle rises this much above the ends
// The matrix face sits a little behind the cut, so the cut cristae stand out in front of it.
constexpr float kMatrixDepth = 0.03f;

// Height of the bent centre line at x.
float CentreY(float x) {
    const float u = x / (kLength * 0.5f + kOuterRadius);
    return kBow * (1.0f - u * u);
}

// A gentle bend in the xy plane, the same for every layer so that they stay nested.
mv::Mesh Bent(mv::Mesh m) {
    const float half = kLength * 0.5f + kOuterRadius;
    return mv::Deformed(std::move(m), [half](const glm::vec3& p) {
        const float u = p.x / half;
        return glm::vec3(p.x, p.y + kBow * (1.0f - u * u), p.z);
    });
}

// A capsule lying along x, in steps along its length fine enough for the ridges and the bow
// (the one built in and the one a drifting mitochondrion sways with).
mv::Mesh Body(float radius, int segments) {
    const glm::mat4 alongX = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0, 0, 1));
    return Bent(mv::Transformed(mv::Capsule(radius, kLength, segments, 8, 2 * kCristae), alongX));
}

// Ridges where the cristae meet the inner membrane, seen through the outer one.
mv::Mesh RidgedInner() {
    const float half = kLength * 0.5f + kOuterRadius;
    return mv::Deformed(Body(kInnerRadius, 32), [half](const glm::vec3& p) {
        const float ridge = 1.0f - 0.07f * std::abs(std::sin(p.x * 3.14159f * kCristae / (kLength + 2 * kInnerRadius)));
        const float axis = kBow * (1.0f - (p.x / half) * (p.x / half));  // the bent centre line
        return glm::vec3(p.x, axis + (p.y - axis) * ridge, p.z * ridge);
    });
}

// Folds alternate from the top and the bottom of the inner membrane, each turned round the
// long axis so that they lie across the cut however it faces.
mv::Mesh Cristae(const glm::vec3& cutNormal) {
    mv::Mesh folds;
    const float span = kLength + kInnerRadius;
    // "Up" in the section: across the long axis, within the cut plane.
    glm::vec3 up = glm::normalize(glm::cross(cutNormal, glm::vec3(1, 0, 0)));
    if (up.y < 0.0f) up = -up;
    const float roll = std::atan2(up.z, up.y);
    for (int i = 0; i < kCristae; ++i) {
        const float x = -span * 0.5f + span * (i + 0.5f) / kCristae;
        const float side = i % 2 == 0 ? 1.0f : -1.0f;
        const float reach = kInnerRadius - kWall;
        const glm::vec3 radii(0.06f, reach * 0.7f, reach * 0.85f);
        const glm::mat4 at = glm::rotate(glm::mat4(1.0f), roll, glm::vec3(1, 0, 0)) *
                             glm::translate(glm::mat4(1.0f), {x, side * (reach - radii.y), 0.0f});
        mv::Append(folds, mv::Transformed(mv::Ellipsoid(radii, 16, 10), at));
    }
    return Bent(std::move(folds));
}

// The circular DNA and ribosome granules, just in front of the matrix face.
void AddMatrixContents(std::vector<OrganellePart>& parts, const glm::vec3& cutNormal) {
    const glm::mat4 facing = glm::mat4_cast(glm::quat(glm::vec3(0, 1, 0), cutNormal));
    const float depth = -kMatrixDepth * 0.5f;
    // Onto the matrix face, just in front of it.
    auto onFace = [&](const glm::vec3& p) { return p - cutNormal * (glm::dot(p, cutNormal) - depth); };
    mv::Mesh dna;
    for (float x : {-0.55f, 0.5f}) {
        const glm::mat4 at = glm::translate(glm::mat4(1.0f), onFace({x, CentreY(x), 0.0f})) * facing;
        mv::Append(dna, mv::Transformed(mv::Torus(0.075f, 0.012f, 24, 6), at));
    }
    mv::Mesh granules;
    const mv::Mesh granule = mv::IcoSphere(0.022f, 1);
    const glm::vec3 up = glm::normalize(glm::cross(cutNormal, glm::vec3(1, 0, 0)));
    for (std::uint32_t i = 0; i < 14; ++i) {
        const float x = (mv::HashUnit(411, i) - 0.5f) * (kLength + 0.3f);
        const float across = (mv::HashUnit(412, i) - 0.5f) * 0.3f;
        const glm::vec3 at = onFace(glm::vec3(x, CentreY(x), 0.0f) + up * across);
        mv::Append(granules, mv::Transformed(granule, glm::translate(glm::mat4(1.0f), at)));
    }
    parts.push_back(MakePart("matrixDna", HalfCutMesh(dna, cutNormal), palette::kMitoDna));
    parts.push_back(MakePart("matrixGranules", HalfCutMesh(granules, cutNormal), palette::kMitoGranule));
}

}  // namespace

OrganelleEntry BuildMitochondrion(const glm::vec3& viewFrom) {
    OrganelleEntry e;
    e.parts.push_back(
        MakePart("outerMembrane", mv::Displaced(Body(kOuterRadius, 32), 0.02f, 2.0f, 401, 2), palette::kMitoOuter));
    e.parts.push_back(MakePart("innerMembrane", RidgedInner(), palette::kMitoInner));
    e.parts.back().twoSided = true;  // seen from inside at the closest zoom

    // Cut lengthwise, the section towards the viewer: both walls, the folds and the matrix.
    const glm::vec3 n = CutFacing(viewFrom, {1, 0, 0});
    e.halfParts.push_back(
        MakePart("outerMembrane", HalfCutMesh(mv::Shell(Body(kOuterRadius, 32), kWall), n), palette::kMitoOuterCut));
    e.halfParts.push_back(
        MakePart("innerMembrane", HalfCutMesh(mv::Shell(Body(kInnerRadius, 32), kWall), n), palette::kMitoInner));
    e.halfParts.push_back(MakePart("cristae", HalfCutMesh(Cristae(n), n), palette::kMitoInner));
    e.halfParts.push_back(
        MakePart("matrix", HalfCutMesh(Body(kInnerRadius - kWall * 1.2f, 32), n, -kMatrixDepth), palette::kMitoMatrix));
    AddMatrixContents(e.halfParts, n);

    const Box3 bounds = PartsBounds(e.parts);
    e.collider = BoxAround(bounds, 0.05f);
    e.halfCollider = BoxAround(PartsBounds(e.halfParts), 0.05f);
    e.measures.push_back(MeasureBeside(bounds, 0, 2.0, MeasureUnit::Micrometre));
    e.measures.push_back(MeasureBeside(bounds, 1, 0.5, MeasureUnit::Micrometre));
    FitView(e);
    return e;
}

}  // namespace moravel
