// Golgi apparatus: a stack of flattened, curved cisternae with swollen rims, and vesicles.
// The stack's axis is local y; its concave cis face looks to -y. The cisternae change colour
// from the cis face to the trans face; vesicles from the ER arrive at the cis face and others
// bud from the trans rims. The half model is cut through the stack's axis, towards the
// viewer, so the section shows every cisterna in order.
#include "explorer/cell_model/generators.h"
#include "explorer/cell_model/organelle_kit.h"
#include "explorer/cell_model/palette.h"
#include "platform/render/noise.h"
#include "platform/render/primitives.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace moravel {
namespace {

constexpr int kCisternae = 5;
constexpr float kSpacing = 0.19f;
constexpr float kBend = 0.22f;  // height gained per unit squared from the middle
constexpr float kHalfThick = 0.05f;
constexpr float kVesicleRadius = 0.08f;

float HalfWidth(int k) { return 1.25f - 0.09f * std::abs(k - kCisternae / 2); }
float HalfDepth(int k) { return 0.6f - 0.03f * std::abs(k - kCisternae / 2); }

// Height of cisterna k's middle surface above (x, z).
float MiddleY(int k, float x, float z) { return (k - kCisternae / 2) * kSpacing + kBend * (x * x + 0.5f * z * z); }

mv::Mesh Cisterna(int k) {
    const float a = HalfWidth(k), b = HalfDepth(k);
    return mv::Deformed(mv::Ellipsoid({a, kHalfThick, b}, 40, 14), [=](const glm::vec3& p) {
        // Flat in the middle, swollen towards the rims, then bent into a shallow bowl.
        const float s = std::min(1.0f, (p.x * p.x) / (a * a) + (p.z * p.z) / (b * b));
        const float swell = 1.0f + 1.6f * s * s;
        return glm::vec3(p.x, MiddleY(k, p.x, p.z) + p.y * swell, p.z);
    });
}

// Buds on the rims of the trans-most cisternae, on both ends.
mv::Mesh TransBuds() {
    mv::Mesh vesicles;
    const mv::Mesh bud = mv::IcoSphere(kVesicleRadius, 2);
    for (std::uint32_t i = 0; i < 12; ++i) {
        const int k = kCisternae - 1 - static_cast<int>(i % 3);
        const float side = i % 2 == 0 ? 1.0f : -1.0f;
        const float z = (mv::HashUnit(501, i) - 0.5f) * 1.4f * HalfDepth(k);
        const float x =
            side * (HalfWidth(k) * std::sqrt(1.0f - std::pow(z / HalfDepth(k), 2.0f)) + kVesicleRadius * 0.8f);
        const glm::vec3 at(x, MiddleY(k, x, z) + 0.02f, z);
        mv::Append(vesicles, mv::Transformed(bud, glm::translate(glm::mat4(1.0f), at)));
    }
    return vesicles;
}

// Small vesicles from the ER just below the cis face, about to fuse with it.
mv::Mesh CisArrivals() {
    mv::Mesh vesicles;
    const mv::Mesh vesicle = mv::IcoSphere(kVesicleRadius * 0.8f, 2);
    for (std::uint32_t i = 0; i < 7; ++i) {
        const float x = (mv::HashUnit(502, i) - 0.5f) * 1.8f;
        const float z = (mv::HashUnit(503, i) - 0.5f) * 0.8f;
        const glm::vec3 at(x, MiddleY(0, x, z) - kHalfThick - 0.13f - 0.08f * mv::HashUnit(504, i), z);
        mv::Append(vesicles, mv::Transformed(vesicle, glm::translate(glm::mat4(1.0f), at)));
    }
    return vesicles;
}

}  // namespace

std::vector<OrganellePart> GolgiVesicleParts() {
    return {WithLod(MakePart("vesicle", mv::IcoSphere(kVesicleRadius * 1.1f, 3), palette::kGolgiVesicle),
                    mv::IcoSphere(kVesicleRadius * 1.1f, 1), 0.04f)};
}

OrganelleEntry BuildGolgi(const glm::vec3& viewFrom) {
    OrganelleEntry e;
    // Centre the stack on the organelle's origin.
    const float lift = -MiddleY(kCisternae / 2, 0.6f, 0.0f);
    const Placement centred{{0.0f, lift, 0.0f}};
    for (int k = 0; k < kCisternae; ++k) {
        const float t = static_cast<float>(k) / (kCisternae - 1);
        e.parts.push_back(MakePart("cisterna[" + std::to_string(k) + "]", Cisterna(k),
                                   glm::mix(palette::kGolgiCis, palette::kGolgiTrans, t), centred));
    }
    e.parts.push_back(MakePart("vesicles", TransBuds(), palette::kGolgiVesicle, centred));
    e.parts.push_back(MakePart("cisVesicles", CisArrivals(), palette::kGolgiCis, centred));
    e.halfParts = HalfCutParts(e.parts, CutFacing(viewFrom, {0, 1, 0}));

    const Box3 bounds = PartsBounds(e.parts);
    e.collider = BoxAround(bounds, 0.05f);
    e.halfCollider = BoxAround(PartsBounds(e.halfParts), 0.05f);
    // A cisterna is about 1 µm across; a stack about 0.3 µm high.
    e.measures.push_back(MeasureBeside(bounds, 0, 1.0, MeasureUnit::Micrometre));
    // The height ruler spans the stack at its middle, where the bend adds nothing.
    const float x = bounds.max.x + 0.15f;
    const float bottom = MiddleY(0, 0.0f, 0.0f) - kHalfThick + lift,
                top = MiddleY(kCisternae - 1, 0.0f, 0.0f) + kHalfThick + lift;
    e.measures.push_back({{x, bottom, 0.0f}, {x, top, 0.0f}, 0.3, MeasureUnit::Micrometre});
    FitView(e);
    return e;
}

}  // namespace moravel
