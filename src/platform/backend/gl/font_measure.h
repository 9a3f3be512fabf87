// The UI's text measure answered by the fonts the renderer draws with, laid out as it lays
// them out, so that a box sized by it holds its text exactly as drawn.
#pragma once

#include "platform/backend/gl/font_metrics.h"
#include "platform/ui/text_measure.h"

namespace mv {

class FontMeasure : public TextMeasure {
public:
    explicit FontMeasure(FontMetrics& fonts) : fonts_(fonts) {}
    glm::vec2 Size(std::string_view text, int size, bool bold, bool wrap, float width) override;

private:
    FontMetrics& fonts_;
};

}  // namespace mv
