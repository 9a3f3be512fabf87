// How much room a text takes when drawn: the backend that draws text answers with its fonts
// (Backend::textMeasure), and a backend that draws nothing is answered by an estimate from
// typical advances of a sans-serif face, a little generous, so that boxes sized by it hold
// the text. Sizes are pixels.
#pragma once

#include <glm/glm.hpp>

#include <string_view>

namespace mv {

class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    // Width of the widest line and height of all lines of the (rich) text laid out at `size`
    // pixels, wrapped at `width` pixels when `wrap`.
    virtual glm::vec2 Size(std::string_view text, int size, bool bold, bool wrap, float width) = 0;
};

class EstimatedTextMeasure : public TextMeasure {
public:
    glm::vec2 Size(std::string_view text, int size, bool bold, bool wrap, float width) override;
};

}  // namespace mv
