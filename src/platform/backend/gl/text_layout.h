// Places the characters of a label in its rectangle: line breaks, word wrapping, the
// nine alignments and best-fit sizing. Coordinates are pixels from the rectangle's top-left
// corner, y down; each glyph is placed by its pen position on the baseline.
#pragma once

#include "platform/backend/gl/font_metrics.h"
#include "platform/backend/gl/styled_text.h"
#include "platform/render/draw_list.h"

#include <glm/glm.hpp>

#include <vector>

namespace mv {

struct PlacedGlyph {
    char32_t code = 0;
    glm::vec2 pen{0.0f};  // x on the baseline, y of the baseline
    int size = 0;
    bool bold = false;
    glm::vec4 color{1.0f};
};

struct TextBlock {
    std::vector<PlacedGlyph> glyphs;  // spaces and line breaks are left out
    glm::vec2 size{0.0f};             // width of the widest line, height of all lines
    int lines = 0;
};

struct TextStyle {
    int size = 16;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
};

// `box` is the rectangle's width and height; without wrapping only the alignment uses it.
TextBlock LayoutText(const std::vector<StyledChar>& chars, const TextStyle& style, glm::vec2 box, FontMetrics& metrics);

// The largest whole size in minSize..maxSize at which the text fits the box (wrapped as the
// style says); minSize when none does.
int BestFitSize(const std::vector<StyledChar>& chars, TextStyle style, glm::vec2 box, int minSize, int maxSize,
                FontMetrics& metrics);

}  // namespace mv
