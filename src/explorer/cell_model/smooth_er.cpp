// Smooth endoplasmic reticulum: a network of branching tubules with three-way junctions,
// beyond the rough ER's outer edge and without ribosomes.
#include "explorer/cell_model/generators.h"
#include "explorer/cell_model/organelle_kit.h"
#include "explorer/cell_model/palette.h"
#include "platform/render/noise.h"
#include "platform/render/primitives.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <set>
#include <utility>

namespace moravel {
namespace {

// Upper limit, not a promise: Nodes() returns fewer if its 2000 tries run out first.
constexpr int kNodes = 16;
constexpr glm::vec3 kExtent{2.1f, 1.2f, 2.1f};
constexpr float kTubeRadius = 0.06f;  // 60-100 nm tubules, enlarged
constexpr std::uint32_t kSeed = 651;

std::vector<glm::vec3> Nodes() {
    std::vector<glm::vec3> nodes;
    // Each try i hashes its own three inputs, i * 3 to i * 3 + 2, under a fixed seed, so the same
    // network is built on every run.
    for (std::uint32_t i = 0; nodes.size() < kNodes && i < 2000; ++i) {
        auto h = [i](std::uint32_t k) { return mv::HashUnit(kSeed, i * 3 + k) * 2.0f - 1.0f; };
        const glm::vec3 u(h(0), h(1), h(2));
        // Dropping the corners of the cube leaves points of a unit ball, which kExtent stretches
        // into an ellipsoid with half axes 2.1, 1.2 and 2.1.
        if (glm::dot(u, u) > 1.0f) continue;
        const glm::vec3 p = u * kExtent;
        // The spacing is tested after the stretch, in model units, so the flatter y axis keeps the
        // same 0.75 gap.
        if (std::any_of(nodes.begin(), nodes.end(), [&](const glm::vec3& q) { return glm::distance(p, q) < 0.75f; }))
            continue;
        nodes.push_back(p);
    }
    return nodes;
}

// Each node joins its two nearest neighbours: a connected-looking net of mostly
// three-way junctions.
std::set<std::pair<int, int>> Links(const std::vector<glm::vec3>& nodes) {
    std::set<std::pair<int, int>> links;
    const int n = static_cast<int>(nodes.size());
    for (int i = 0; i < n; ++i) {
        std::vector<int> order;
        for (int j = 0; j < n; ++j)
            if (j != i) order.push_back(j);
        std::sort(order.begin(), order.end(),
                  [&](int a, int b) { return glm::distance(nodes[i], nodes[a]) < glm::distance(nodes[i], nodes[b]); });
        // The smaller index goes first, so a link chosen from both ends is stored once: node 2
        // picking 5 and node 5 picking 2 both give (2, 5). With 16 nodes this yields between 16
        // and 32 links.
        for (int k = 0; k < 2 && k < static_cast<int>(order.size()); ++k) links.insert(std::minmax(i, order[k]));
    }
    return links;
}

}  // namespace

OrganelleEntry BuildSmoothEr(const CellFrame& frame) {
    const auto nodes = Nodes();
    mv::Mesh tubules, junctions;
    std::uint32_t bendSeed = 0;
    for (auto [a, b] : Links(nodes)) {
        // h reads bendSeed by reference, so the counter may advance only after mid is computed.
        // The seed differs from the one that placed the nodes.
        auto h = [&](std::uint32_t k) { return mv::HashUnit(kSeed + 1, bendSeed * 3 + k) * 2.0f - 1.0f; };
        const glm::vec3 mid = (nodes[a] + nodes[b]) * 0.5f + glm::vec3(h(0), h(1), h(2)) * 0.3f;
        ++bendSeed;
        mv::Append(tubules, mv::SplineTube({nodes[a], mid, nodes[b]}, 6, mv::ConstantRadius(kTubeRadius), 6,
                                           mv::TubeEnds::Open));
    }
    // Radius 0.087 against the tube's 0.06: the spheres cover the open tube ends that meet at each
    // node.
    const mv::Mesh junction = mv::IcoSphere(kTubeRadius * 1.45f, 1);
    for (const auto& p : nodes) mv::Append(junctions, mv::Transformed(junction, glm::translate(glm::mat4(1.0f), p)));

    OrganelleEntry e;
    e.parts.push_back(MakePart("tubules", std::move(tubules), palette::kSmoothEr));
    e.parts.push_back(MakePart("junctions", std::move(junctions), palette::kSmoothEr));
    const glm::vec3 middle = PartsBounds(e.parts).center();
    for (auto& part : e.parts) part.local.position = -middle;
    // Beyond the rough ER, on the same side of the nucleus and a little lower.
    e.placement.rotation = {0.0f, frame.endoplasmicYaw, 0.0f};
    // The rotation must be set before Matrix() is read; w = 0 applies it to the offset without any
    // translation.
    e.placement.position = frame.nucleusCentre +
                           glm::vec3(e.placement.Matrix() * glm::vec4(frame.nucleusRadius + 3.9f, -1.4f, 0.0f, 0.0f));

    const Box3 bounds = PartsBounds(e.parts);
    e.collider = BoxAround(bounds, 0.05f);
    // Tubules are about 60-100 nm across; the ruler crosses the first junction.
    const glm::vec3 at = nodes.front() - middle + glm::vec3(0.0f, kTubeRadius * 2.5f, 0.0f);
    // The ruler is 0.12 long, one tubule diameter, and lies 0.15 above the junction's centre,
    // clear of its sphere. The nodes are still in unshifted coordinates, hence the subtraction of
    // middle.
    e.measures.push_back(
        {at - glm::vec3(kTubeRadius, 0, 0), at + glm::vec3(kTubeRadius, 0, 0), 80.0, MeasureUnit::Nanometre});
    FitView(e);
    return e;
}

}  // namespace moravel
