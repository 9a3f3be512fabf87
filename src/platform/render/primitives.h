// Procedural mesh builders and the edits that combine them.
//
// Sections: shapes · tubes along paths · edits (merge, transform, normals, shells, noise)
//
// Every builder returns a triangle mesh with unit normals whose triangles are clockwise seen
// from the front in the engine's left-handed coordinates, which makes cross(b - a, c - a) point
// out of the front face. Closed shapes are closed once coincident positions are welded (seams
// of revolved shapes repeat positions). The same parameters always give the same mesh.
// Cutting a mesh in half lives in mesh_clip.h, the noise in noise.h.
#pragma once

#include "platform/render/mesh.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <vector>

namespace mv {

// [shapes] ---------------------------------------------------------------------------------

enum class TubeEnds { Open, Capped };  // also the ends of a cylinder

// Revolved shapes stand on the y axis and are centred on the origin.

// One point of a profile revolved about the y axis: distance from the axis, height, and the
// outward normal in the (radius, height) plane. A radius of 0 closes the shape at a pole.
struct ProfilePoint {
    float radius = 0.0f;
    float y = 0.0f;
    glm::vec2 normal{1.0f, 0.0f};
};
// Profile points that repeat a position with another normal make a hard edge (a cylinder rim).
Mesh Lathe(const std::vector<ProfilePoint>& profile, int segments);

Mesh UvSphere(float radius, int segments, int rings);
Mesh IcoSphere(float radius, int subdivisions);  // 20 * 4^subdivisions triangles
Mesh Ellipsoid(const glm::vec3& radii, int segments, int rings);
// Ring about the y axis: `majorRadius` to the tube's centre line, `minorRadius` of the tube.
Mesh Torus(float majorRadius, float minorRadius, int majorSegments, int minorSegments);
Mesh Cylinder(float radius, float height, int segments, TubeEnds ends);
// Cylinder of `length` ended by two half spheres: total height length + 2 * radius. The
// cylinder is `sideRings` steps long (more where the capsule is to be bent).
Mesh Capsule(float radius, float length, int segments, int rings, int sideRings = 1);
Mesh Box(const glm::vec3& size);                                    // flat faces
Mesh Disc(float radius, int segments);                              // in the xz plane, facing +y
Mesh Plane(const glm::vec2& size, int divisionsX, int divisionsZ);  // xz plane, facing +y

// [tubes along paths] -------------------------------------------------------------------------

// Radius at a fraction 0..1 of the path's length.
using RadiusProfile = std::function<float(float t)>;
RadiusProfile ConstantRadius(float radius);

// Tube through the path's points; frames are carried along the path without twisting.
Mesh Tube(const std::vector<glm::vec3>& path, const RadiusProfile& radius, int sides, TubeEnds ends);
// Uniform Catmull-Rom curve through every control point, ends included.
std::vector<glm::vec3> CatmullRom(const std::vector<glm::vec3>& controls, int samplesPerSpan);
Mesh SplineTube(const std::vector<glm::vec3>& controls, int samplesPerSpan, const RadiusProfile& radius, int sides,
                TubeEnds ends);

// [edits] ----------------------------------------------------------------------------------

void Append(Mesh& into, const Mesh& part);
Mesh Merge(const std::vector<Mesh>& parts);
// Positions by the matrix, normals by its inverse transpose; a mirroring matrix keeps the
// triangles front-facing.
Mesh Transformed(Mesh mesh, const glm::mat4& matrix);
// Turns the mesh inside out: reverses every triangle and negates the normals.
Mesh Flipped(Mesh mesh);
// Moves every position through `deform`, then recomputes smooth normals.
Mesh Deformed(Mesh mesh, const std::function<glm::vec3(const glm::vec3&)>& deform);

enum class Shading { Smooth, Flat };
// Smooth: area-weighted normals shared by coincident positions (no seams). Flat: every
// triangle gets its own three vertices with the face normal.
Mesh Shaded(Mesh mesh, Shading shading);

// Pushes every vertex along its normal by amplitude * fractal noise(position * frequency),
// then recomputes smooth normals. Coincident vertices move together.
Mesh Displaced(Mesh mesh, float amplitude, float frequency, std::uint32_t seed, int octaves = 3);

// A closed smooth surface made into a wall: the surface plus a copy moved `thickness` inward
// along the normals and turned inside out. Cutting it open shows the wall's section.
Mesh Shell(const Mesh& closed, float thickness);

std::size_t TriangleCount(const Mesh& mesh);
// FNV-1a over positions, normals, uvs, occlusion and indices: equal meshes give equal values.
std::uint64_t ContentHash(const Mesh& mesh);

}  // namespace mv
