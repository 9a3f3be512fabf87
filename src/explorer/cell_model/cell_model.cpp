/*
 * Computes transforms, hit tests, ruler labels, lookups and triangle totals from the cell's plain
 * data. Every method is const and reads only its own object, so calls need no order. Both totals
 * walk the same part lists through file-local helpers, and a part's mesh pointer must be set
 * before they count it.
 */
#include "explorer/cell_model/cell_model.h"

#include "platform/core/object.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace moravel {

glm::mat4 Placement::Matrix() const {
    // Applied right to left: a point is scaled, then turned, then moved, so scale follows the
    // unrotated axes.
    return glm::scale(glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(mv::Euler(rotation)), scale);
}

bool PickShape::Contains(const glm::vec3& p) const {
    if (kind == Kind::Sphere) return glm::length(p - center) <= radius;
    const glm::vec3 d = glm::abs(p - center);
    // Sizes are full extents, hence the halves; points exactly on a face count as inside.
    return d.x <= size.x * 0.5f && d.y <= size.y * 0.5f && d.z <= size.z * 0.5f;
}

float PickShape::SmallestExtent() const {
    return kind == Kind::Sphere ? 2.0f * radius : std::min({size.x, size.y, size.z});
}

std::string Measure::Label(int language) const {
    char number[32];
    // %g drops trailing zeros, so 5.0 gives "5" and 0.4 gives "0.4".
    std::snprintf(number, sizeof number, "%g", value);
    std::string text = number;
    if (language == 1 || language == 2) std::replace(text.begin(), text.end(), '.', ',');
    return text + (unit == MeasureUnit::Nanometre ? " nm" : " \u00b5m");
}

const OrganelleEntry* CellModel::Find(ORGANELA id) const {
    auto it = std::find_if(organelles.begin(), organelles.end(), [id](const auto& e) { return e.id == id; });
    // Points into the vector, so adding or removing entries can leave it dangling.
    return it == organelles.end() ? nullptr : &*it;
}

namespace {
// Every mesh of the parts, their stand-ins included.
std::size_t Triangles(const std::vector<OrganellePart>& parts) {
    std::size_t n = 0;
    for (const auto& p : parts) {
        n += p.mesh->indices.size() / 3;
        for (const auto& lod : p.lods) n += lod.mesh->indices.size() / 3;
    }
    return n;
}

// The parts as drawn from afar: their coarsest stand-ins.
std::size_t FarTriangles(const std::vector<OrganellePart>& parts) {
    std::size_t n = 0;
    // Relies on lods running from fine to coarse; without any, the full mesh counts.
    for (const auto& p : parts) n += (p.lods.empty() ? *p.mesh : *p.lods.back().mesh).indices.size() / 3;
    return n;
}
}  // namespace

std::size_t CellModel::TriangleCount() const {
    std::size_t n = 0;
    for (const auto& g : instances) n += Triangles(g.parts);
    for (const auto& e : organelles) n += Triangles(e.parts) + Triangles(e.halfParts);
    return n;
}

std::size_t CellModel::ShownTriangleCount() const {
    std::size_t n = 0;
    // Multiplied per copy: 200 triangles at 30 placements add 6000 here.
    for (const auto& g : instances) n += FarTriangles(g.parts) * g.placements.size();
    for (const auto& e : organelles)
        if (e.startsActive) n += FarTriangles(e.parts);
    return n;
}

}  // namespace moravel
