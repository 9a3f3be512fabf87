// Paints the canvas items (rectangles from the bottom-left) and the immediate-mode GUI
// items (from the top-left) over the whole framebuffer, back to front.
#pragma once

#include "platform/backend/gl/glyph_atlas.h"
#include "platform/backend/gl/quad_batch.h"
#include "platform/backend/gl/text_painter.h"
#include "platform/backend/gl/texture_cache.h"
#include "platform/render/draw_list.h"

#include <vector>

namespace mv {

enum class UiOrigin { BottomLeft, TopLeft };

class UiPainter {
public:
    UiPainter(QuadBatch& batch, TextPainter& text, GlyphAtlas& atlas, TextureCache& textures)
        : batch_(batch), text_(text), atlas_(atlas), textures_(textures) {}

    void Paint(const std::vector<DrawUiItem>& items, UiOrigin origin, glm::ivec2 framebuffer);

private:
    QuadBatch& batch_;
    TextPainter& text_;
    GlyphAtlas& atlas_;
    TextureCache& textures_;
};

}  // namespace mv
