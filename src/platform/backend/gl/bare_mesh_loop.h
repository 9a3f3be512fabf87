// The yardstick of the frame-cost benchmark: the plainest loop that draws a camera's meshes
// with the renderer's own mesh program, one call per mesh, into an anti-aliased target of
// the same kind the renderer uses (no sorting, no state tracking, no UI; blending where a
// colour is transparent). Needs a current context.
#pragma once

#include "platform/backend/gl/frame_target.h"
#include "platform/backend/gl/mesh_cache.h"
#include "platform/backend/gl/shader_program.h"
#include "platform/render/draw_list.h"

#include <string>

namespace mv {

class BareMeshLoop {
public:
    // `antiAliasing` as the renderer it is compared with uses it.
    bool Init(GlDialect dialect, AntiAliasing antiAliasing, std::string& error);
    void Draw(const DrawCamera& camera, const DrawLight& light, glm::ivec2 framebuffer);

private:
    ShaderProgram program_;
    MeshCache meshes_;
    FrameTarget target_;
    int viewProjection_ = -1, lightDirection_ = -1, lightColor_ = -1, fillColor_ = -1, ambient_ = -1,
        groundAmbient_ = -1, eye_ = -1, unlit_ = -1, rim_ = -1, specular_ = -1;
};

}  // namespace mv
