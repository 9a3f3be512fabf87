// Draws rich text through the glyph atlas into a quad batch: lays the label out (cached,
// since most labels do not change between frames) and adds one quad per visible glyph.
#pragma once

#include "platform/backend/gl/glyph_atlas.h"
#include "platform/backend/gl/quad_batch.h"
#include "platform/backend/gl/text_layout.h"

#include <string>
#include <unordered_map>

namespace mv {

struct TextRequest {
    const std::string* text = nullptr;
    glm::vec4 color{1.0f};
    bool bold = false;
    TextStyle style;
    glm::vec2 box{0.0f};  // width, height; zero: laid out around the anchor point
    bool bestFit = false;
    int minSize = 10, maxSize = 40;
};

class TextPainter {
public:
    TextPainter(FontLibrary& fonts, GlyphAtlas& atlas) : fonts_(fonts), atlas_(atlas) {}

    const TextBlock& Layout(const TextRequest& request);
    // Adds the glyphs with the block's top-left at `origin`, y up, one block pixel being
    // `scale` units of the batch's space.
    void Paint(const TextBlock& block, glm::vec2 origin, float scale, QuadBatch& batch);

    // Characters drawn so far that the font does not have (they would show as boxes).
    int missingGlyphs() const { return missing_; }

private:
    FontLibrary& fonts_;
    GlyphAtlas& atlas_;
    std::unordered_map<std::string, TextBlock> cache_;
    int missing_ = 0;
};

}  // namespace mv
