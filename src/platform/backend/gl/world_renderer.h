// Draws one camera's part of the frame: clears its viewport, draws the opaque meshes, then
// the transparent ones sorted back to front, then its 3D text labels.
//
// Matrices arrive ready for OpenGL (see platform/render/world_draw.h): projection × view ×
// model is used as given. Meshes are clockwise seen from the front in the engine's
// left-handed space; a correct camera keeps that winding on screen, so front faces are the
// clockwise ones there, and a mirroring model matrix swaps them.
#pragma once

#include "platform/backend/gl/mesh_cache.h"
#include "platform/backend/gl/quad_batch.h"
#include "platform/backend/gl/shader_program.h"
#include "platform/backend/gl/text_painter.h"
#include "platform/backend/gl/texture_cache.h"
#include "platform/render/draw_list.h"

#include <string>
#include <vector>

namespace mv {

class WorldRenderer {
public:
    WorldRenderer(MeshCache& meshes, TextureCache& textures, TextPainter& text, QuadBatch& batch)
        : meshes_(meshes), textures_(textures), text_(text), batch_(batch) {}

    bool Init(GlDialect dialect, std::string& error);
    void Draw(const DrawCamera& camera, const DrawLight& light, glm::ivec2 framebuffer);

    int drawCalls() const { return drawCalls_; }
    void ResetStats() { drawCalls_ = 0; }

private:
    void DrawMeshes(const DrawCamera& camera, bool transparent);
    void DrawTexts(const DrawCamera& camera, const glm::mat4& viewProjection);

    MeshCache& meshes_;
    TextureCache& textures_;
    TextPainter& text_;
    QuadBatch& batch_;
    ShaderProgram program_;
    struct {
        int model, viewProjection, normalMatrix, color, texture, textured, unlit, lightDirection, lightColor,
            ambient;
    } loc_{};
    std::vector<std::pair<float, const DrawMesh*>> transparent_;
    int drawCalls_ = 0;
};

}  // namespace mv
