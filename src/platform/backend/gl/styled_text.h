// A label's rich text as styled characters for layout. The markup is read by the UI's own
// parser (platform/ui/rich_text.h), so the renderer and the widgets agree on what is a tag
// and what is shown as typed.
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
};

// `color` and `bold` apply outside tags; a tag's colour keeps the label's alpha, so a
// fading label fades its coloured words too. Malformed UTF-8 shows as U+FFFD.
std::vector<StyledChar> StyleRichText(std::string_view text, const glm::vec4& color, bool bold);

std::u32string PlainText(const std::vector<StyledChar>& chars);

}  // namespace mv
