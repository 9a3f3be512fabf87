/*
 * Measures UI text by styling it and laying it out with the renderer's own functions, then
 * returning the size of the result.
 */
#include "platform/backend/gl/font_measure.h"

#include "platform/backend/gl/styled_text.h"
#include "platform/backend/gl/text_layout.h"

namespace mv {

glm::vec2 FontMeasure::Size(std::string_view text, int size, bool bold, bool wrap, float width) {
    const auto chars = StyleRichText(text, glm::vec4(1.0f), bold);
    // The height of a million pixels leaves the text in effect unbounded downwards; only the width
    // limits it.
    return LayoutText(chars, TextStyle{size, TextAnchor::UpperLeft, wrap}, {width, 1e6f}, fonts_).size;
}

}  // namespace mv
