// GLSL sources of the renderer's programs, without the version line (see
// ShaderProgram), in the subset shared by GLSL 3.30 core and GLSL ES 3.00.
#pragma once

#include <string>
#include <vector>

namespace mv::shaders {

// Lit meshes, drawn instanced, each instance optionally bowed along its x axis (see
// MeshRenderer::bend): a key and a fill directional light, a hemisphere ambient
// (sky above, ground below) dimmed by the baked occlusion, an optional highlight and Fresnel
// rim, evaluated per pixel; the instance colour with alpha, times the texture where the
// fragment source is preceded by kTexturedDefine (a program of its own, so that untextured
// meshes never pay for a texture read, which a software rasteriser would make whatever a
// branch says). Back faces are lit as the inner side of a shell. Attributes as in mesh_cache.h.
extern const char* const kMeshVertex;
// Attribute names of the mesh program, by index.
const std::vector<std::string>& MeshAttributes();
extern const char* const kMeshFragment;
extern const char* const kTexturedDefine;

// Flat 2D quads for the canvas, the immediate-mode GUI and 3D text labels: vertex colour
// times a texture; in glyph mode the texture's red channel is the coverage.
// Attributes: 0 position (x, y), 1 uv, 2 colour.
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;

// Passes over a finished picture: a screen-covering triangle (no attributes), a plain copy,
// and an edge pass that blends each pixel on a staircase edge with its neighbour across the
// edge, by how far it stands out (an approximate anti-aliasing where multisampling is
// missing or done in software).
extern const char* const kFullScreenVertex;
extern const char* const kCopyFragment;
extern const char* const kEdgeFragment;

}  // namespace mv::shaders
