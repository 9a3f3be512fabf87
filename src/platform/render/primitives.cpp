// Shapes and tubes. Every triangle is added through AddTriangle, which turns it to face the
// way its vertex normals point, so each builder only has to get positions and normals right.
#include "platform/render/primitives.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace mv {
namespace {

constexpr float kTau = glm::two_pi<float>();

// Takes a normal of any length except zero, which cannot be normalized. The returned index is what
// the triangle helpers expect.
std::uint32_t AddVertex(Mesh& m, const glm::vec3& p, const glm::vec3& n) {
    m.positions.push_back(p);
    m.normals.push_back(glm::normalize(n));
    return static_cast<std::uint32_t>(m.positions.size() - 1);
}

// Degenerate triangles (two corners at one place, as at a pole) are left out.
void AddTriangle(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    // The cross product's length is |ab| * |ac| * sine of the angle at a, so the limit is on the
    // angle and works alike for tiny and huge meshes. Coincident corners give 0 <= 0 and are
    // dropped as well.
    const glm::vec3 ab = m.positions[b] - m.positions[a];
    const glm::vec3 ac = m.positions[c] - m.positions[a];
    const glm::vec3 face = glm::cross(ab, ac);
    if (glm::length(face) <= 1e-6f * glm::length(ab) * glm::length(ac)) return;
    // The sum of the three normals decides the front side. Swapping two corners reverses the face,
    // which is why callers may pass corners in either direction.
    if (glm::dot(face, m.normals[a] + m.normals[b] + m.normals[c]) < 0.0f) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

// a, b, c, d go round the quad.
void AddQuad(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    // The halves are judged separately: where one side of the quad shrinks to a pole, one triangle
    // is dropped and the other closes the shape.
    AddTriangle(m, a, b, c);
    AddTriangle(m, a, c, d);
}

// Angle of segment i of n; the last one repeats the first exactly so that seams weld.
float SegmentAngle(int i, int n) { return i == n ? 0.0f : kTau * static_cast<float>(i) / n; }

// Rows of `columns + 1` vertices starting at `first`, joined row to row.
void AddGrid(Mesh& m, std::uint32_t first, int rows, int columns) {
    // A row has one vertex more than it has columns, because its last vertex repeats the first
    // position on closed rings. With 8 columns the stride is 9, so the quad at row 1, column 2
    // starts at first + 11 and has first + 20 above it in the next row.
    const auto stride = static_cast<std::uint32_t>(columns + 1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            std::uint32_t a = first + r * stride + c;
            AddQuad(m, a, a + 1, a + stride + 1, a + stride);
        }
}

}  // namespace

// [shapes] ---------------------------------------------------------------------------------

Mesh Lathe(const std::vector<ProfilePoint>& profile, int segments) {
    Mesh m;
    // Too few points or segments to enclose anything: the result is an empty mesh, which the
    // shapes built on Lathe pass on.
    if (profile.size() < 2 || segments < 3) return m;
    for (const ProfilePoint& pt : profile)
        for (int i = 0; i <= segments; ++i) {
            float a = SegmentAngle(i, segments);
            glm::vec3 dir(std::cos(a), 0.0f, std::sin(a));
            // The profile normal turns with the profile: its x part goes along dir and its y part
            // stays vertical. Two profile points at one position make a strip without area, which
            // AddTriangle drops, leaving just the change of normal.
            AddVertex(m, glm::vec3(dir.x * pt.radius, pt.y, dir.z * pt.radius),
                      glm::vec3(dir.x * pt.normal.x, pt.normal.y, dir.z * pt.normal.x));
        }
    AddGrid(m, 0, static_cast<int>(profile.size()) - 1, segments);
    return m;
}

namespace {
// Circular arc of `rings` steps from angle a0 to a1 (radians above the equator) about height y.
void AddArc(std::vector<ProfilePoint>& out, float radius, float y, float a0, float a1, int rings) {
    // Both ends are included, so this adds rings + 1 points.
    for (int k = 0; k <= rings; ++k) {
        float a = a0 + (a1 - a0) * static_cast<float>(k) / rings;
        // Exactly 0 at a pole, so that the pole's vertices weld.
        float c = std::abs(std::abs(a) - glm::half_pi<float>()) < 1e-6f ? 0.0f : std::cos(a);
        // The cosine and sine serve as the normal too, since on a circle it points straight away
        // from the centre.
        out.push_back({radius * c, y + radius * std::sin(a), {c, std::sin(a)}});
    }
}
}  // namespace

// At least 2 rings, because with 1 both rows would be poles and no triangle would have area. With
// 8 segments and 4 rings there are 5 rows of 9 vertices and 48 triangles: 64 from the grid less 8
// at each pole.
Mesh UvSphere(float radius, int segments, int rings) {
    std::vector<ProfilePoint> profile;
    AddArc(profile, radius, 0.0f, -glm::half_pi<float>(), glm::half_pi<float>(), std::max(rings, 2));
    return Lathe(profile, segments);
}

// Starts from the 12 corners of an icosahedron, t being the golden ratio, and splits every
// triangle in four per step. Vertices are shared and there is no seam: one step goes from 12 to 42
// vertices and from 20 to 80 triangles.
Mesh IcoSphere(float radius, int subdivisions) {
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    std::vector<glm::vec3> v = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                                {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    std::vector<std::uint32_t> f = {0, 11, 5,  0, 5,  1, 0, 1, 7, 0, 7,  10, 0, 10, 11, 1, 5, 9, 5, 11,
                                    4, 11, 10, 2, 10, 7, 6, 7, 1, 8, 3,  9,  4, 3,  4,  2, 3, 2, 6, 3,
                                    6, 8,  3,  8, 9,  4, 9, 5, 2, 4, 11, 6,  2, 10, 8,  6, 7, 9, 8, 1};
    for (auto& p : v) p = glm::normalize(p);
    for (int s = 0; s < subdivisions; ++s) {
        std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> middle;
        auto mid = [&](std::uint32_t a, std::uint32_t b) {
            // The smaller index comes first, so the two triangles on an edge look up the same key
            // and share its middle vertex. Without that the surface would have doubled vertices.
            auto key = std::minmax(a, b);
            auto [it, added] = middle.try_emplace(key, static_cast<std::uint32_t>(v.size()));
            // Pushing the middle out to the unit sphere is what makes the shape rounder; the index
            // stored above is the place this vertex takes.
            if (added) v.push_back(glm::normalize(v[a] + v[b]));
            return it->second;
        };
        std::vector<std::uint32_t> next;
        for (std::size_t i = 0; i < f.size(); i += 3) {
            std::uint32_t a = f[i], b = f[i + 1], c = f[i + 2];
            std::uint32_t ab = mid(a, b), bc = mid(b, c), ca = mid(c, a);
            // Three triangles at the corners and one in the middle.
            next.insert(next.end(), {a, ab, ca, b, bc, ab, c, ca, bc, ab, bc, ca});
        }
        f = std::move(next);
    }
    Mesh m;
    for (const auto& p : v) AddVertex(m, p * radius, p);
    for (std::size_t i = 0; i < f.size(); i += 3) AddTriangle(m, f[i], f[i + 1], f[i + 2]);
    return m;
}

// A stretched unit sphere. Transformed corrects the normals for the uneven scale by inverting the
// matrix, so no radius may be 0.
Mesh Ellipsoid(const glm::vec3& radii, int segments, int rings) {
    glm::mat4 scale(1.0f);
    scale[0][0] = radii.x;
    scale[1][1] = radii.y;
    scale[2][2] = radii.z;
    return Transformed(UvSphere(1.0f, segments, rings), scale);
}

Mesh Torus(float majorRadius, float minorRadius, int majorSegments, int minorSegments) {
    Mesh m;
    if (majorSegments < 3 || minorSegments < 3) return m;
    for (int i = 0; i <= majorSegments; ++i) {
        float a = SegmentAngle(i, majorSegments);
        glm::vec3 out(std::cos(a), 0.0f, std::sin(a));
        for (int j = 0; j <= minorSegments; ++j) {
            float b = SegmentAngle(j, minorSegments);
            // b runs round the tube: at 0 the normal points away from the y axis, a quarter turn
            // later straight up. Both directions repeat their first vertex at the end, hence the
            // <= in the two loops.
            glm::vec3 n = out * std::cos(b) + glm::vec3(0.0f, std::sin(b), 0.0f);
            AddVertex(m, out * majorRadius + n * minorRadius, n);
        }
    }
    AddGrid(m, 0, majorSegments, minorSegments);
    return m;
}

// Capped, the profile has six points, and the strips between repeated rims vanish. With 8 segments
// that makes 16 triangles on the side and 8 in each cap.
Mesh Cylinder(float radius, float height, int segments, TubeEnds ends) {
    const float h = height * 0.5f;
    std::vector<ProfilePoint> side = {{radius, -h, {1.0f, 0.0f}}, {radius, h, {1.0f, 0.0f}}};
    if (ends == TubeEnds::Open) return Lathe(side, segments);
    // Rims repeat the side's positions with the caps' normals: hard edges.
    return Lathe({{0.0f, -h, {0.0f, -1.0f}},
                  {radius, -h, {0.0f, -1.0f}},
                  side[0],
                  side[1],
                  {radius, h, {0.0f, 1.0f}},
                  {0.0f, h, {0.0f, 1.0f}}},
                 segments);
}

Mesh Capsule(float radius, float length, int segments, int rings, int sideRings) {
    const float h = length * 0.5f;
    const int half = std::max(rings, 1);
    std::vector<ProfilePoint> profile;
    AddArc(profile, radius, -h, -glm::half_pi<float>(), 0.0f, half);
    // Adds the inner rows only, as the two arcs already supply the rows at -h and h. Length 2 with
    // 4 side rings adds y = -0.5, 0 and 0.5.
    for (int k = 1; k < sideRings; ++k)
        profile.push_back({radius, -h + length * static_cast<float>(k) / sideRings, {1.0f, 0.0f}});
    AddArc(profile, radius, h, 0.0f, glm::half_pi<float>(), half);
    return Lathe(profile, segments);
}

Mesh Box(const glm::vec3& size) {
    Mesh m;
    const glm::vec3 h = size * 0.5f;
    // Each face gets four vertices of its own, 24 in all, so that normals are not shared across
    // the edges. u and v are half the face's extents along the other two axes.
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f}) {
            glm::vec3 n(0.0f), u(0.0f), v(0.0f);
            n[axis] = side;
            u[(axis + 1) % 3] = h[(axis + 1) % 3];
            v[(axis + 2) % 3] = h[(axis + 2) % 3];
            const glm::vec3 c = n * h[axis];
            auto first = AddVertex(m, c - u - v, n);
            AddVertex(m, c + u - v, n);
            AddVertex(m, c + u + v, n);
            AddVertex(m, c - u + v, n);
            AddQuad(m, first, first + 1, first + 2, first + 3);
        }
    return m;
}

Mesh Disc(float radius, int segments) {
    Mesh m;
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    auto centre = AddVertex(m, glm::vec3(0.0f), up);
    // The rim has segments + 1 vertices, so the last triangle's centre + 2 + i stays in range
    // without wrapping.
    for (int i = 0; i <= segments; ++i) {
        float a = SegmentAngle(i, segments);
        AddVertex(m, glm::vec3(std::cos(a), 0.0f, std::sin(a)) * radius, up);
    }
    for (int i = 0; i < segments; ++i) AddTriangle(m, centre, centre + 1 + i, centre + 2 + i);
    return m;
}

Mesh Plane(const glm::vec2& size, int divisionsX, int divisionsZ) {
    Mesh m;
    // At least one division, which also keeps the divisions below from dividing by zero. Width 4
    // in 2 divisions puts vertices at x = -2, 0 and 2.
    divisionsX = std::max(divisionsX, 1);
    divisionsZ = std::max(divisionsZ, 1);
    for (int r = 0; r <= divisionsZ; ++r)
        for (int c = 0; c <= divisionsX; ++c)
            AddVertex(m,
                      glm::vec3((static_cast<float>(c) / divisionsX - 0.5f) * size.x, 0.0f,
                                (static_cast<float>(r) / divisionsZ - 0.5f) * size.y),
                      glm::vec3(0.0f, 1.0f, 0.0f));
    AddGrid(m, 0, divisionsZ, divisionsX);
    return m;
}

// [tubes along paths] -------------------------------------------------------------------------

RadiusProfile ConstantRadius(float radius) {
    return [radius](float) { return radius; };
}

// Places a ring of sides + 1 vertices at each path point, square to the path there, and joins the
// rings with AddGrid.
Mesh Tube(const std::vector<glm::vec3>& rawPath, const RadiusProfile& radius, int sides, TubeEnds ends) {
    Mesh m;
    std::vector<glm::vec3> path;
    // Repeated points are dropped first, because a step of no length has no direction; this also
    // keeps the total length above 0.
    for (const auto& p : rawPath)
        if (path.empty() || glm::distance(path.back(), p) > 1e-6f) path.push_back(p);
    if (path.size() < 2 || sides < 3) return m;

    const std::size_t n = path.size();
    std::vector<float> along(n, 0.0f);
    for (std::size_t k = 1; k < n; ++k) along[k] = along[k - 1] + glm::distance(path[k - 1], path[k]);
    const float total = along.back();
    std::vector<float> r(n);
    // The radius goes by distance travelled, not by point number, so unevenly spaced points do not
    // distort the profile.
    for (std::size_t k = 0; k < n; ++k) r[k] = radius(along[k] / total);

    std::vector<glm::vec3> tangent(n);
    // Inner points take the direction between their two neighbours, end points that of their
    // single segment.
    for (std::size_t k = 0; k < n; ++k)
        tangent[k] = glm::normalize(path[std::min(k + 1, n - 1)] - path[k == 0 ? 0 : k - 1]);
    // A start normal square to the first tangent, then carried along by projection.
    glm::vec3 normal = std::abs(tangent[0].y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    for (std::size_t k = 0; k < n; ++k) {
        // Removing the part along the new tangent turns the previous normal by no more than the
        // bend needs. Picking a fresh normal at each point could make the rings jump and twist the
        // tube.
        normal = glm::normalize(normal - tangent[k] * glm::dot(normal, tangent[k]));
        const glm::vec3 binormal = glm::cross(tangent[k], normal);
        const std::size_t lo = k == 0 ? 0 : k - 1, hi = std::min(k + 1, n - 1);
        // Change of radius per unit of length. Where the tube widens, its normals lean back
        // against the path: growing from 1 to 2 over a length of 2 gives dir - 0.5 * tangent.
        const float slope = (r[hi] - r[lo]) / std::max(along[hi] - along[lo], 1e-6f);
        for (int j = 0; j <= sides; ++j) {
            float a = SegmentAngle(j, sides);
            glm::vec3 dir = normal * std::cos(a) + binormal * std::sin(a);
            AddVertex(m, path[k] + dir * r[k], dir - tangent[k] * slope);
        }
    }
    AddGrid(m, 0, static_cast<int>(n) - 1, sides);
    if (ends == TubeEnds::Open) return m;

    // Caps copy the end rings' positions with the end's normal.
    for (std::size_t k : {std::size_t{0}, n - 1}) {
        // An end that tapers to a point is already closed by the grid.
        if (r[k] <= 1e-6f) continue;
        const glm::vec3 out = k == 0 ? -tangent[k] : tangent[k];
        // Rings were added in path order, sides + 1 vertices each, so this is where ring k begins.
        const auto ring = static_cast<std::uint32_t>(k * (sides + 1));
        auto centre = AddVertex(m, path[k], out);
        // The argument refers into the vector that AddVertex appends to. push_back copes with
        // that, but p must not be read after it.
        for (int j = 0; j <= sides; ++j) AddVertex(m, m.positions[ring + j], out);
        for (int j = 0; j < sides; ++j) AddTriangle(m, centre, centre + 1 + j, centre + 2 + j);
    }
    return m;
}

// Returns 1 + spans * samplesPerSpan points: 4 controls at 8 samples give 25. Input too short to
// interpolate comes back unchanged.
std::vector<glm::vec3> CatmullRom(const std::vector<glm::vec3>& c, int samplesPerSpan) {
    if (c.size() < 2 || samplesPerSpan < 1) return c;
    std::vector<glm::vec3> out{c.front()};
    const std::size_t last = c.size() - 1;
    for (std::size_t i = 0; i < last; ++i) {
        // The end controls stand in for their missing neighbours, so the curve reaches both ends.
        const glm::vec3 p0 = c[i == 0 ? 0 : i - 1], p1 = c[i], p2 = c[i + 1], p3 = c[std::min(i + 2, last)];
        // Starts at 1 because the span's first point was added by the span before. At t = 1 the
        // formula works out to p2, so the curve passes through the controls.
        for (int s = 1; s <= samplesPerSpan; ++s) {
            float t = static_cast<float>(s) / samplesPerSpan, t2 = t * t, t3 = t2 * t;
            out.push_back(0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                                  (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3));
        }
    }
    return out;
}

// The radius profile runs over the length of the sampled curve, not over the control points.
Mesh SplineTube(const std::vector<glm::vec3>& controls, int samplesPerSpan, const RadiusProfile& radius, int sides,
                TubeEnds ends) {
    return Tube(CatmullRom(controls, samplesPerSpan), radius, sides, ends);
}

}  // namespace mv
