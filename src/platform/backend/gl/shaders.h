// GLSL sources of the renderer's two programs, without the version line (see
// ShaderProgram), in the subset shared by GLSL 3.30 core and GLSL ES 3.00.
#pragma once

namespace mv::shaders {

// Lit meshes: one directional light plus ambient, evaluated per pixel; colour with alpha
// times an optional texture. Attributes: 0 position, 1 normal, 2 uv.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;

// Flat 2D quads for the canvas, the immediate-mode GUI and 3D text labels: vertex colour
// times a texture; in glyph mode the texture's red channel is the coverage.
// Attributes: 0 position (x, y), 1 uv, 2 colour.
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;

}  // namespace mv::shaders
