// Helpers shared by the organelle builders: parts, bounds, colliders, framing and measures.
#pragma once

#include "explorer/cell_model/cell_model.h"
#include "platform/render/mesh.h"

#include <string>
#include <vector>

namespace moravel {

// Pick area every collider keeps at its framing distance, on the shortest screens the
// course runs on (a phone held sideways).
inline constexpr float kPickAreaDp = 48.0f;
inline constexpr float kSmallestViewHeightDp = 320.0f;
inline constexpr float kVerticalFieldOfView = 60.0f;  // degrees

OrganellePart MakePart(std::string name, mv::Mesh mesh, const glm::vec4& color, const Placement& local = {});

struct Box3 {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
};

// Bounds of the parts in organelle space, their placements applied.
Box3 PartsBounds(const std::vector<OrganellePart>& parts);
// Largest distance of any vertex from the organelle's origin.
float PartsRadius(const std::vector<OrganellePart>& parts);

PickShape SphereAround(const Box3& bounds, float margin);
PickShape BoxAround(const Box3& bounds, float margin);

// Orbit radius at which a sphere of `radius` around the pivot fills the view with a margin.
float FramingDistance(float radius);
// Shortest collider extent that still covers the pick area seen from `distance`.
float PickExtentAt(float distance);
// Sets initialDist from the parts and grows both colliders to the pick extent there.
void FitView(OrganelleEntry& entry);
// Ends a round vesicle of `radius`: a pick sphere just outside it, a 0.5 µm ruler beside
// it, and the framing distance.
void FinishVesicle(OrganelleEntry& entry, float radius);

// Half-cut copies of the parts, keeping the side z >= `cutZ` of organelle space and capping
// the cut; the placements are baked into the meshes.
std::vector<OrganellePart> HalfCutParts(const std::vector<OrganellePart>& parts, float cutZ = 0.0f);

// A ruler along `axis` (0 x, 1 y, 2 z) spanning the bounds, set off below them (or, for a
// vertical ruler, to their right).
Measure MeasureBeside(const Box3& bounds, int axis, double value, MeasureUnit unit);

// Euler degrees (engine order) that turn local +y onto `direction`.
glm::vec3 EulerTowards(const glm::vec3& direction);

}  // namespace moravel
