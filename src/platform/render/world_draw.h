// Gathers the 3D scene into the draw list: every enabled camera, in increasing depth, with
// the renderers and labels it sees, and the scene's light.
//
// What the renderer receives, per camera: `view` maps world space to an OpenGL eye space
// (right-handed, looking down −z; the engine's left-handed +z forward becomes −z), and
// `projection` maps that eye space to OpenGL clip space (z from −1 at the near plane to 1 at
// the far plane). `model` matrices stay in engine (world) space, so the renderer uses
// projection × view × model as given. `viewport` is the camera rect in 0..1 units from the
// bottom-left; the projection's aspect is that of the viewport in pixels. Because clip
// space is that of the left-handed engine, front faces (clockwise seen from the front, see
// mesh.h) stay clockwise on screen: cull with clockwise front faces.
//
// Renderers are culled by the camera's culling mask against their layer and by their
// world bounds against the view frustum; 3D labels by their anchor point. Without a
// Light in the scene, `light.intensity` is 0 (ambient only).
#pragma once

namespace mv {

class Engine;
struct DrawList;

void BuildWorldDrawList(Engine& engine, DrawList& list);

}  // namespace mv
