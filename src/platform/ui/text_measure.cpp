#include "platform/ui/text_measure.h"

#include "platform/ui/rich_text.h"
#include "platform/ui/utf8.h"

#include <algorithm>

namespace mv {

glm::vec2 EstimatedTextMeasure::Size(std::string_view text, int size, bool bold, bool wrap, float width) {
    // A mean advance of 0.62 em (0.68 bold) and lines of 1.2 em, both above the body font's.
    const float advance = (bold ? 0.68f : 0.62f) * static_cast<float>(size);
    const float lineHeight = 1.2f * static_cast<float>(size);
    const std::u32string chars = DecodeUtf8(StripRichText(text));
    float widest = 0.0f, x = 0.0f, wordStart = 0.0f;
    int lines = chars.empty() ? 0 : 1;
    for (char32_t c : chars) {
        if (c == U'\n') {
            widest = std::max(widest, x);
            x = wordStart = 0.0f;
            ++lines;
            continue;
        }
        x += advance;
        if (c == U' ') wordStart = x;
        if (wrap && x > width && x > advance) {
            // The word moves to the next line whole, unless it fills a line by itself.
            widest = std::max(widest, wordStart > 0.0f ? wordStart : x - advance);
            x = wordStart > 0.0f ? x - wordStart : advance;
            wordStart = 0.0f;
            ++lines;
        }
    }
    widest = std::max(widest, x);
    return {widest, static_cast<float>(lines) * lineHeight};
}

}  // namespace mv
