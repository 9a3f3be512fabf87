// Rich-text markup of UI labels and 3D text: <color=#rrggbb>, <color=#rrggbbaa>,
// <color=name>, <b>, <i>, <size=N> and their closing tags. Tags are not shown; a tag that is
// not well formed (unknown name, bad value, closing a tag that is not open) is shown as
// typed, which is how authors notice a typo.
#pragma once

#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace mv {

struct StyledChar {
    char32_t code = 0;
    glm::vec4 color{1.0f};
    bool bold = false;
    int size = 0;  // pixels; 0: the label's size
};

// Decodes UTF-8 text with its markup into styled characters. Invalid UTF-8 bytes become
// U+FFFD so that a broken string still shows where it is broken.
std::vector<StyledChar> ParseRichText(std::string_view text, const glm::vec4& color, bool bold);

// The text without its markup, as a learner sees it.
std::u32string PlainText(const std::vector<StyledChar>& chars);

char32_t DecodeUtf8(std::string_view text, std::size_t& pos);

}  // namespace mv
