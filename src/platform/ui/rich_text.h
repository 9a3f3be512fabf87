// Rich-text markup of labels and 3D text: <color=#rrggbb> (or #rrggbbaa, or a colour name
// such as red), <b>, <i>, each closed by its end tag. Anything that is not a well-formed
// tag is plain text, as typed.
#pragma once

#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace mv {

struct RichSpan {
    std::string text;
    glm::vec4 color{1.0f};
    bool bold = false;
    bool italic = false;
};

// Runs of text with their colour and style; `base` is the colour outside colour tags.
std::vector<RichSpan> ParseRichText(std::string_view text, glm::vec4 base = glm::vec4(1.0f));
// The text without its tags.
std::string StripRichText(std::string_view text);

}  // namespace mv
