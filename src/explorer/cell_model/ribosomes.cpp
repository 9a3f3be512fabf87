// Ribosomes: the selectable one is a polysome, a messenger RNA thread read by a row of
// ribosomes (large and small subunit); free ribosomes are single low-detail copies.
#include "explorer/cell_model/generators.h"
#include "explorer/cell_model/organelle_kit.h"
#include "explorer/cell_model/palette.h"
#include "platform/render/primitives.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace moravel {
namespace {

constexpr int kRibosomes = 7;
constexpr float kLarge = 0.1f;  // large subunit radius: 20 nm enlarged about eight times

// Point on the messenger RNA, a loose arc, at fraction t.
glm::vec3 Thread(float t) {
    const float a = (t - 0.5f) * 2.4f;
    return {std::sin(a) * 0.55f, (std::cos(a) - 0.8f) * 0.55f, std::sin(3.0f * a) * 0.06f};
}

// The large subunit: a rounded body with a shallow groove where the small one sits; the
// small subunit: a flattened bean. Both smooth enough for a close-up.
mv::Mesh LargeSubunit(int segments, int rings) {
    return mv::Deformed(mv::Ellipsoid({kLarge, kLarge * 0.8f, kLarge * 0.9f}, segments, rings), [](const glm::vec3& p) {
        const float groove =
            1.0f - 0.18f * std::exp(-std::pow(p.x / (kLarge * 0.35f), 2.0f)) * std::max(p.y, 0.0f) / kLarge;
        return glm::vec3(p.x, p.y * groove, p.z);
    });
}

mv::Mesh SmallSubunit(int segments, int rings) {
    return mv::Deformed(mv::Ellipsoid({kLarge * 0.75f, kLarge * 0.45f, kLarge * 0.6f}, segments, rings),
                        [](const glm::vec3& p) { return glm::vec3(p.x, p.y - 0.25f * p.x * p.x / kLarge, p.z); });
}

// Coarse stand-ins while a free ribosome covers under 4 % of the view's height.
constexpr float kRibosomeLod = 0.04f;

}  // namespace

std::vector<OrganellePart> FreeRibosomeParts() {
    return {WithLod(MakePart("large", LargeSubunit(20, 12), palette::kRibosomeLarge),
                    mv::Ellipsoid({kLarge, kLarge * 0.8f, kLarge * 0.9f}, 6, 4), kRibosomeLod),
            WithLod(MakePart("small", SmallSubunit(16, 10), palette::kRibosomeSmall, {{0.0f, kLarge * 0.95f, 0.0f}}),
                    mv::Ellipsoid({kLarge * 0.75f, kLarge * 0.45f, kLarge * 0.6f}, 6, 3), kRibosomeLod)};
}

OrganelleEntry BuildPolysome() {
    OrganelleEntry e;
    std::vector<glm::vec3> path;
    for (int i = 0; i <= 64; ++i) path.push_back(Thread(i / 64.0f));
    e.parts.push_back(MakePart("messengerRna", mv::Tube(path, mv::ConstantRadius(0.015f), 10, mv::TubeEnds::Capped),
                               palette::kMessengerRna));
    mv::Mesh large, small;
    const mv::Mesh largeShape = LargeSubunit(28, 16);
    const mv::Mesh smallShape = SmallSubunit(24, 14);
    for (int i = 0; i < kRibosomes; ++i) {
        const float t = (i + 0.5f) / kRibosomes;
        const glm::vec3 p = Thread(t), along = glm::normalize(Thread(t + 0.01f) - Thread(t - 0.01f));
        // The thread runs between the subunits: large one outside the arc, small one inside.
        const glm::vec3 out = glm::normalize(glm::vec3(-along.y, along.x, 0.0f));
        const float turn = std::atan2(out.x, out.y);
        const glm::mat4 frame = glm::rotate(glm::translate(glm::mat4(1.0f), p), -turn, glm::vec3(0, 0, 1));
        mv::Append(large, mv::Transformed(largeShape, glm::translate(frame, {0.0f, kLarge * 0.55f, 0.0f})));
        mv::Append(small, mv::Transformed(smallShape, glm::translate(frame, {0.0f, -kLarge * 0.4f, 0.0f})));
    }
    e.parts.push_back(MakePart("largeSubunits", std::move(large), palette::kRibosomeLarge));
    e.parts.push_back(MakePart("smallSubunits", std::move(small), palette::kRibosomeSmall));

    const Box3 bounds = PartsBounds(e.parts);
    e.collider = SphereAround(bounds, 0.0f);
    // One ribosome is about 20 nm across; the ruler spans the middle one.
    const glm::vec3 mid = Thread(0.5f);
    const float y = bounds.min.y - 0.08f;
    e.measures.push_back({{mid.x - kLarge, y, 0.0f}, {mid.x + kLarge, y, 0.0f}, 20.0, MeasureUnit::Nanometre});
    FitView(e);
    return e;
}

}  // namespace moravel
