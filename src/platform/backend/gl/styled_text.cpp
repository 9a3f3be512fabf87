/*
 * Flattens parsed rich text spans into one entry per character, each with its own colour and
 * weight.
 */
#include "platform/backend/gl/styled_text.h"

#include "platform/ui/rich_text.h"
#include "platform/ui/utf8.h"

namespace mv {

std::vector<StyledChar> StyleRichText(std::string_view text, const glm::vec4& color, bool bold) {
    std::vector<StyledChar> out;
    out.reserve(text.size());
    for (const RichSpan& span : ParseRichText(text, color)) {
        glm::vec4 c = span.color;
        // The label's own colour already has its alpha; multiplying again would turn 0.5 into
        // 0.25.
        if (c != color) c.a *= color.a;
        for (char32_t code : DecodeUtf8(span.text)) out.push_back({code, c, bold || span.bold});
    }
    return out;
}

std::u32string PlainText(const std::vector<StyledChar>& chars) {
    std::u32string s;
    s.reserve(chars.size());
    for (auto& c : chars) s.push_back(c.code);
    return s;
}

}  // namespace mv
