// Cytoskeleton: microtubules radiating from the centrosome towards the membrane on the side
// away from the nucleus, and a cortex of thin actin filaments just under the membrane where
// they arrive. The organelle's local +y points from the centrosome out along that side.
#include "explorer/cell_model/generators.h"
#include "explorer/cell_model/organelle_kit.h"
#include "explorer/cell_model/palette.h"
#include "platform/render/noise.h"
#include "platform/render/primitives.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace moravel {
namespace {

constexpr int kMicrotubules = 26;
constexpr float kMicrotubuleRadius = 0.04f;  // 25 nm, enlarged
constexpr float kConeCos = 0.57f;            // within about 55° of the axis
constexpr int kActinFilaments = 70;
constexpr float kActinRadius = 0.02f;       // 7 nm, enlarged
constexpr float kClearOfCentrioles = 1.2f;  // the collider starts this far out
constexpr std::uint32_t kSeed = 901;

glm::vec3 RandomUnit(std::uint32_t seed, std::uint32_t i) {
    for (std::uint32_t k = 0;; ++k) {
        glm::vec3 u(mv::HashUnit(seed, (i * 64 + k) * 3), mv::HashUnit(seed, (i * 64 + k) * 3 + 1),
                    mv::HashUnit(seed, (i * 64 + k) * 3 + 2));
        u = u * 2.0f - 1.0f;
        const float len = glm::length(u);
        if (len > 0.05f && len <= 1.0f) return u / len;
    }
}

// Distance along the ray from `from` (inside the cell) to the smooth membrane.
float ToMembrane(const CellFrame& f, const glm::vec3& from, const glm::vec3& dir) {
    const glm::vec3 p = from / f.membraneRadii, d = dir / f.membraneRadii;
    const float a = glm::dot(d, d), b = 2.0f * glm::dot(p, d), c = glm::dot(p, p) - 1.0f;
    return (-b + std::sqrt(b * b - 4.0f * a * c)) / (2.0f * a);
}

// A point `depth` under the membrane in direction `dir` from the cell centre.
glm::vec3 UnderMembrane(const CellFrame& f, const glm::vec3& dir, float depth) {
    return dir * (ToMembrane(f, glm::vec3(0.0f), dir) - f.membraneWobble - depth);
}

}  // namespace

OrganelleEntry BuildCytoskeleton(const CellFrame& f) {
    const glm::vec3 axis = glm::normalize(f.centrosome - f.nucleusCentre);
    mv::Mesh microtubules, actin;
    for (std::uint32_t i = 0, made = 0; made < kMicrotubules && i < 500; ++i) {
        const glm::vec3 u = RandomUnit(kSeed, i);
        if (glm::dot(u, axis) < kConeCos) continue;
        const float length = ToMembrane(f, f.centrosome, u) - f.membraneWobble - 0.35f;
        const glm::vec3 bend = glm::normalize(glm::cross(u, RandomUnit(kSeed + 1, i))) * (0.04f * length);
        std::vector<glm::vec3> controls;
        for (float t : {0.0f, 0.35f, 0.7f, 1.0f}) {
            const float s = 0.35f + (length - 0.35f) * t;
            controls.push_back(f.centrosome + u * s + bend * std::sin(t * 3.14159f));
        }
        mv::Append(microtubules,
                   mv::SplineTube(controls, 5, mv::ConstantRadius(kMicrotubuleRadius), 5, mv::TubeEnds::Capped));
        ++made;
    }
    // Short filaments lying along the membrane, round where the axis meets it.
    const glm::vec3 cortex = glm::normalize(f.centrosome + axis * ToMembrane(f, f.centrosome, axis));
    for (std::uint32_t i = 0, made = 0; made < kActinFilaments && i < 2000; ++i) {
        const glm::vec3 u = RandomUnit(kSeed + 2, i);
        const glm::vec3 dir = glm::normalize(cortex + u * 0.42f);
        const glm::vec3 along =
            glm::normalize(glm::cross(dir, RandomUnit(kSeed + 3, i))) * (0.09f + 0.06f * mv::HashUnit(kSeed + 4, i));
        const float depth = 0.15f + 0.2f * mv::HashUnit(kSeed + 5, i);
        std::vector<glm::vec3> controls;
        for (float t : {-1.0f, 0.0f, 1.0f})
            controls.push_back(UnderMembrane(f, glm::normalize(dir + along * t), depth));
        mv::Append(actin, mv::SplineTube(controls, 4, mv::ConstantRadius(kActinRadius), 4, mv::TubeEnds::Capped));
        ++made;
    }

    // Organelle space: +y along the axis, the origin in the middle of the collider, which
    // starts clear of the centrioles and ends at the membrane.
    OrganelleEntry e;
    e.placement.rotation = EulerTowards(axis);
    e.placement.position = f.centrosome;
    const glm::mat4 toLocal = glm::inverse(e.placement.Matrix());
    e.parts.push_back(
        MakePart("microtubules", mv::Transformed(std::move(microtubules), toLocal), palette::kMicrotubule));
    e.parts.push_back(MakePart("actin", mv::Transformed(std::move(actin), toLocal), palette::kActin));
    const Box3 reach = PartsBounds(e.parts);
    const float mid = (kClearOfCentrioles + reach.max.y) * 0.5f;
    for (auto& part : e.parts) part.local.position = {0.0f, -mid, 0.0f};
    e.placement.position = f.centrosome + axis * mid;

    e.collider.kind = PickShape::Kind::Box;
    e.collider.center = glm::vec3(0.0f);
    e.collider.size = {3.2f, reach.max.y - kClearOfCentrioles, 3.2f};
    // A microtubule is about 25 nm across, an actin filament about 7 nm.
    const glm::vec3 side(e.collider.size.x * 0.5f + 0.1f, 0.0f, 0.0f);
    e.measures.push_back({side, side + glm::vec3(0.0f, 2.0f * kMicrotubuleRadius, 0.0f), 25.0, MeasureUnit::Nanometre});
    const glm::vec3 top(0.0f, e.collider.size.y * 0.5f, 0.0f);
    e.measures.push_back({top, top + glm::vec3(2.0f * kActinRadius, 0.0f, 0.0f), 7.0, MeasureUnit::Nanometre});
    FitView(e);
    return e;
}

}  // namespace moravel
