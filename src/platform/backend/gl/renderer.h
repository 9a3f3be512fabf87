// The OpenGL renderer shared by the window backends: draws a DrawList (cameras in depth order, then
// the canvas, then the GUI) into the window's back buffer, the cameras through the
// anti-aliased frame target. The backend presents it at the
// start of the next frame, so until then the frame can be read back for a screenshot
// without an offscreen copy. Needs a current OpenGL 3.3 core or ES 3.0 context.
#pragma once

#include "platform/backend/gl/font_library.h"
#include "platform/backend/gl/frame_target.h"
#include "platform/backend/gl/glyph_atlas.h"
#include "platform/backend/gl/mesh_cache.h"
#include "platform/backend/gl/program_cache.h"
#include "platform/backend/gl/quad_batch.h"
#include "platform/backend/gl/text_painter.h"
#include "platform/backend/gl/texture_cache.h"
#include "platform/backend/gl/ui_painter.h"
#include "platform/backend/gl/world_renderer.h"
#include "platform/render/draw_list.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mv {

struct RenderStats {
    int meshDrawCalls = 0;
    int quadDrawCalls = 0;
};

class Renderer {
public:
    explicit Renderer(const std::string& contentDir);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Loads the entry points through `resolve` (the window system's GetProcAddress), builds
    // the programs (through a cache of linked programs in `programCacheDir`, if given),
    // opens the fonts. False with a message.
    bool Init(GlDialect dialect, void* (*resolve)(const char*), std::string& error,
              AntiAliasing antiAliasing = AntiAliasing::Auto, const std::string& programCacheDir = {});

    // Draws the frame at the framebuffer's size in pixels (the caller swaps).
    void Draw(const DrawList& frame, glm::ivec2 framebuffer);
    // The frame drawn and not yet presented, as RGBA rows, top row first, alpha opaque.
    std::vector<std::uint8_t> ReadPixels(glm::ivec2& size) const;

    const RenderStats& stats() const { return stats_; }
    const FrameTarget& target() const { return target_; }
    const ProgramCache& programs() const { return programs_; }
    WorldRenderer& world() { return world_; }
    FontLibrary& fonts() { return fonts_; }
    TextureCache& textures() { return textures_; }
    TextPainter& text() { return text_; }

private:
    std::string contentDir_;
    FontLibrary fonts_;
    GlyphAtlas atlas_{fonts_};
    TextureCache textures_;
    MeshCache meshes_;
    QuadBatch batch_;
    TextPainter text_{fonts_, atlas_};
    UiPainter ui_{batch_, text_, atlas_, textures_};
    WorldRenderer world_{meshes_, textures_, text_, batch_};
    FrameTarget target_;
    ProgramCache programs_;
    glm::ivec2 size_{0};
    std::vector<const DrawCamera*> order_;
    RenderStats stats_;
    int frames_ = 0;
};

}  // namespace mv
