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

// Surface of every part: a soft highlight, and on translucent membranes a Fresnel rim.
inline constexpr float kMembraneSpecular = 0.18f;
inline constexpr float kMembraneRim = 0.9f;

OrganellePart MakePart(std::string name, mv::Mesh mesh, const glm::vec4& color, const Placement& local = {});
// The part with `coarse` drawn in its place while it looks smaller than `belowViewShare` of
// the view's height.
OrganellePart WithLod(OrganellePart part, mv::Mesh coarse, float belowViewShare);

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

// Where the camera is, seen from a focused organelle, when the first focus flight from the
// starting view ends (the orbit keeps the rig's starting angles): on the cell's +z side and
// a little above. Half models open towards it.
inline constexpr glm::vec3 kFocusViewFrom{0.0f, 0.07f, 1.0f};
// kFocusViewFrom in the space of an organelle turned by `rotation` (Euler degrees).
glm::vec3 ViewFromIn(const glm::vec3& rotation);
// Normal of the cut through the organelle's origin that best faces `viewFrom` while
// containing `axis` (so a long body is cut lengthwise); it points towards the viewer.
glm::vec3 CutFacing(const glm::vec3& viewFrom, const glm::vec3& axis);

// Half-cut copies of the parts: keeps the side away from `cutNormal` of the plane through
// `cutNormal * offset`, and caps the cut, so the section faces the way `cutNormal` points;
// the placements are baked into the meshes.
std::vector<OrganellePart> HalfCutParts(const std::vector<OrganellePart>& parts, const glm::vec3& cutNormal,
                                        float offset = 0.0f);
mv::Mesh HalfCutMesh(const mv::Mesh& mesh, const glm::vec3& cutNormal, float offset = 0.0f);

// Bakes ambient occlusion into the parts' meshes (in organelle space, the parts shading each
// other), so folds such as cristae and stacked sheets show: surfaces closer than a share of
// the organelle's size count.
void BakeOcclusion(std::vector<OrganellePart>& parts);

// A ruler along `axis` (0 x, 1 y, 2 z) spanning the bounds, set off below them (or, for a
// vertical ruler, to their right).
Measure MeasureBeside(const Box3& bounds, int axis, double value, MeasureUnit unit);

// Euler degrees (engine order) that turn local +y onto `direction`.
glm::vec3 EulerTowards(const glm::vec3& direction);

}  // namespace moravel
