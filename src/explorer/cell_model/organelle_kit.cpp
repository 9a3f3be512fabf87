/*
 * Turns generated meshes into organelle parts and derives the rest of an entry from their
 * vertices: bounds, pick shapes, rulers, cut halves and viewing distance. Vertices are first moved
 * by each part's local placement, so these results are in the organelle's own space. A builder
 * fills the parts first, then sets the colliders from their bounds, and calls FitView last because
 * it enlarges colliders that must already exist. Nothing is shared between calls; finished meshes
 * are held as shared const data, so changing one means replacing it.
 */
#include "explorer/cell_model/organelle_kit.h"

#include "platform/core/object.h"
#include "platform/render/ambient_occlusion.h"
#include "platform/render/mesh_clip.h"
#include "platform/render/primitives.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace moravel {

// Opacity picks the look: an alpha below 1 adds a rim and draws both sides, so the far wall shows
// through the near one.
OrganellePart MakePart(std::string name, mv::Mesh mesh, const glm::vec4& color, const Placement& local) {
    OrganellePart part{std::move(name), std::make_shared<const mv::Mesh>(std::move(mesh)), local, color};
    part.specular = kMembraneSpecular;
    if (color.a < 1.0f) {
        part.rim = kMembraneRim;
        part.twoSided = true;
    }
    return part;
}

// Bounds, radius and cutting read only the main mesh, so the coarse one should keep the same
// outline.
OrganellePart WithLod(OrganellePart part, mv::Mesh coarse, float belowViewShare) {
    part.lods.push_back({std::make_shared<const mv::Mesh>(std::move(coarse)), belowViewShare});
    return part;
}

namespace {
template <class F>
void ForEachVertex(const std::vector<OrganellePart>& parts, F&& f) {
    for (const auto& part : parts) {
        const glm::mat4 m = part.local.Matrix();
        for (const auto& p : part.mesh->positions) f(glm::vec3(m * glm::vec4(p, 1.0f)));
    }
}
}  // namespace

Box3 PartsBounds(const std::vector<OrganellePart>& parts) {
    // Starts inverted, so the first vertex replaces both corners; with no vertices it stays
    // inverted and an empty box is returned.
    Box3 b{glm::vec3(std::numeric_limits<float>::max()), glm::vec3(std::numeric_limits<float>::lowest())};
    ForEachVertex(parts, [&](const glm::vec3& p) {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    });
    return b.min.x <= b.max.x ? b : Box3{};
}

float PartsRadius(const std::vector<OrganellePart>& parts) {
    float r = 0.0f;
    ForEachVertex(parts, [&](const glm::vec3& p) { r = std::max(r, glm::length(p)); });
    return r;
}

// The radius is half the box's diagonal, so a cube of side 2 gets about 1.73 plus the margin.
// Callers with round bodies overwrite it with a tighter one.
PickShape SphereAround(const Box3& bounds, float margin) {
    PickShape s;
    s.kind = PickShape::Kind::Sphere;
    s.center = bounds.center();
    s.radius = glm::length(bounds.size()) * 0.5f + margin;
    return s;
}

PickShape BoxAround(const Box3& bounds, float margin) {
    PickShape s;
    s.kind = PickShape::Kind::Box;
    s.center = bounds.center();
    s.size = bounds.size() + glm::vec3(2.0f * margin);
    return s;
}

float FramingDistance(float radius) {
    // A sphere fills a view of field f at radius / sin(f / 2); 15 % more leaves room round it.
    return 1.15f * radius / std::sin(glm::radians(kVerticalFieldOfView * 0.5f));
}

// Converts the smallest comfortable touch area into model units: its share of the view's height,
// times the height visible at this distance.
float PickExtentAt(float distance) {
    const float viewHeight = 2.0f * distance * std::tan(glm::radians(kVerticalFieldOfView * 0.5f));
    return viewHeight * kPickAreaDp / kSmallestViewHeightDp;
}

namespace {
void GrowTo(PickShape& shape, float extent) {
    if (shape.kind == PickShape::Kind::Sphere) shape.radius = std::max(shape.radius, extent * 0.5f);
    else shape.size = glm::max(shape.size, glm::vec3(extent));
}
}  // namespace

// The extent grows with the viewing distance, so small organelles stay easy to tap. An entry
// without half parts keeps its half collider untouched.
void FitView(OrganelleEntry& entry) {
    entry.initialDist = FramingDistance(PartsRadius(entry.parts));
    const float extent = PickExtentAt(entry.initialDist);
    GrowTo(entry.collider, extent);
    if (!entry.halfParts.empty()) GrowTo(entry.halfCollider, extent);
}

glm::vec3 ViewFromIn(const glm::vec3& rotation) {
    return glm::normalize(glm::inverse(mv::Euler(rotation)) * kFocusViewFrom);
}

// Removes the view's component along the axis so the cut runs lengthwise: a view from (3, 0, 4)
// with axis x becomes (0.6, 0, 0.8), then (0, 0, 1). A zero axis means any cut will do, and the
// view direction itself is used.
glm::vec3 CutFacing(const glm::vec3& viewFrom, const glm::vec3& axis) {
    const glm::vec3 v = glm::normalize(viewFrom);
    if (glm::length(axis) < 1e-6f) return v;
    const glm::vec3 a = glm::normalize(axis);
    const glm::vec3 n = v - a * glm::dot(v, a);
    return glm::length(n) > 1e-4f ? glm::normalize(n) : glm::normalize(glm::cross(a, glm::vec3(0, 1, 0)));
}

// Keeps the half facing away from the normal. A negative offset moves the cut face back, deeper
// into that half.
mv::Mesh HalfCutMesh(const mv::Mesh& mesh, const glm::vec3& cutNormal, float offset) {
    return mv::HalfCut(mesh, cutNormal * offset, -cutNormal);
}

std::vector<OrganellePart> HalfCutParts(const std::vector<OrganellePart>& parts, const glm::vec3& cutNormal,
                                        float offset) {
    std::vector<OrganellePart> half;
    for (const auto& part : parts) {
        // The placement is baked in before cutting, because the plane is given in organelle space.
        mv::Mesh cut = HalfCutMesh(mv::Transformed(*part.mesh, part.local.Matrix()), cutNormal, offset);
        // A part wholly on the removed side leaves nothing to draw.
        if (cut.indices.empty()) continue;
        // The section is solid: opaque, whatever the whole part was.
        OrganellePart p = MakePart(part.name, std::move(cut), glm::vec4(glm::vec3(part.color), 1.0f));
        half.push_back(std::move(p));
    }
    return half;
}

// Works on copies because the parts' meshes are const; coarse levels are not baked.
void BakeOcclusion(std::vector<OrganellePart>& parts) {
    if (parts.empty()) return;
    std::vector<mv::Mesh> meshes;
    meshes.reserve(parts.size());
    std::vector<mv::Mesh*> targets;
    std::vector<glm::mat4> placements;
    for (const auto& part : parts) {
        meshes.push_back(*part.mesh);
        placements.push_back(part.local.Matrix());
    }
    // Pointers are taken only once the vector is full, so no reallocation can leave them dangling.
    for (auto& m : meshes) targets.push_back(&m);
    const float radius = std::clamp(0.12f * PartsRadius(parts), 0.04f, 0.2f);
    mv::BakeOcclusion(targets, placements, radius, 0.65f);
    for (std::size_t i = 0; i < parts.size(); ++i)
        parts[i].mesh = std::make_shared<const mv::Mesh>(std::move(meshes[i]));
}

// The value is only the label; the ruler's length comes from the box.
Measure MeasureBeside(const Box3& b, int axis, double value, MeasureUnit unit) {
    // Set off by a tenth of the organelle's largest side, at least a little.
    const glm::vec3 size = b.size();
    const float gap = std::max(0.1f * std::max({size.x, size.y, size.z}), 0.05f);
    glm::vec3 start = b.center(), end = b.center();
    start[axis] = b.min[axis];
    end[axis] = b.max[axis];
    const int aside = axis == 1 ? 0 : 1;  // below, or to the right of a vertical one
    const float offset = axis == 1 ? b.max.x + gap : b.min.y - gap;
    start[aside] = end[aside] = offset;
    return {start, end, value, unit};
}

glm::vec3 EulerTowards(const glm::vec3& direction) {
    // Euler(x, y, 0) = Ry * Rx turns +y to (sin x sin y, cos x, sin x cos y).
    const glm::vec3 d = glm::normalize(direction);
    // Rounding can push d.y just past 1, where acos would return NaN.
    const float x = std::acos(std::clamp(d.y, -1.0f, 1.0f));
    const float y = std::atan2(d.x, d.z);
    return {glm::degrees(x), glm::degrees(y), 0.0f};
}

// Takes the centre from the bounds but the size from the nominal radius, as the box's diagonal
// would overshoot a round body.
void FinishVesicle(OrganelleEntry& entry, float radius) {
    const Box3 bounds = PartsBounds(entry.parts);
    entry.collider = SphereAround(bounds, 0.0f);
    entry.collider.radius = radius + 0.05f;
    entry.measures.push_back(MeasureBeside(bounds, 0, 0.5, MeasureUnit::Micrometre));
    FitView(entry);
}

}  // namespace moravel
