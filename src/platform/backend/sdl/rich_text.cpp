/*
 * Turns marked-up UTF-8 into a list of characters, each with its own colour, weight and size.
 * ParseRichText walks the bytes: at a '<' it lets ApplyTag try to change the current style;
 * otherwise, or when the tag is refused, it decodes one character with DecodeUtf8 and stores it
 * with that style. Open tags sit on a stack with the style they replaced, so a closing tag can
 * restore it.
 */
#include "platform/backend/sdl/rich_text.h"

#include <charconv>
#include <optional>
#include <utility>

namespace mv {

namespace {

// Named colours bring their own alpha of 1, while six hex digits take inheritedAlpha and eight
// replace it: #ff8000 gives (1, 0.502, 0, inheritedAlpha). Names must be in lower case; hex digits
// may be in either.
std::optional<glm::vec4> ParseColor(std::string_view value, float inheritedAlpha) {
    static const std::pair<std::string_view, glm::vec4> kNamed[] = {
        {"black", {0, 0, 0, 1}},        {"white", {1, 1, 1, 1}},         {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}},      {"lime", {0, 1, 0, 1}},          {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 1, 0, 1}},       {"cyan", {0, 1, 1, 1}},          {"aqua", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},      {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
        {"orange", {1, 0.65f, 0, 1}},   {"purple", {0.5f, 0, 0.5f, 1}},  {"brown", {0.65f, 0.16f, 0.16f, 1}},
        {"navy", {0, 0, 0.5f, 1}},      {"maroon", {0.5f, 0, 0, 1}},     {"olive", {0.5f, 0.5f, 0, 1}},
        {"teal", {0, 0.5f, 0.5f, 1}},   {"silver", {0.75f, 0.75f, 0.75f, 1}},
    };
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (value.empty()) return std::nullopt;
    if (value[0] != '#') {
        for (auto& [name, c] : kNamed)
            if (name == value) return c;
        return std::nullopt;
    }
    value.remove_prefix(1);
    if (value.size() != 6 && value.size() != 8) return std::nullopt;
    glm::vec4 c(0.0f, 0.0f, 0.0f, inheritedAlpha);
    for (std::size_t i = 0; i < value.size(); i += 2) {
        unsigned byte = 0;
        auto [end, err] = std::from_chars(value.data() + i, value.data() + i + 2, byte, 16);
        // Both digits must be used up: from_chars reads "1g" as 1 and stops early without an
        // error.
        if (err != std::errc() || end != value.data() + i + 2) return std::nullopt;
        c[static_cast<int>(i / 2)] = byte / 255.0f;
    }
    return c;
}

struct Style {
    glm::vec4 color;
    bool bold;
    int size;
};

// Applies the tag at text[pos] ('<'); returns its length, or 0 when it is not a tag.
std::size_t ApplyTag(std::string_view text, std::size_t pos, std::vector<std::pair<std::string, Style>>& stack,
                     Style& style) {
    // A plain '<' may reach as far as the '>' of a later tag. The text between is then no known
    // name, so just this '<' is shown, and the later tag is still met on its own.
    std::size_t close = text.find('>', pos);
    if (close == std::string_view::npos) return 0;
    std::string_view body = text.substr(pos + 1, close - pos - 1);
    std::size_t length = close - pos + 1;
    if (!body.empty() && body[0] == '/') {
        std::string_view name = body.substr(1);
        // Only the innermost open tag can be closed: with b and then i open, a closing b is
        // refused.
        if (stack.empty() || stack.back().first != name) return 0;
        style = stack.back().second;
        stack.pop_back();
        return length;
    }
    std::string_view name = body, value;
    if (auto eq = body.find('='); eq != std::string_view::npos) {
        name = body.substr(0, eq);
        value = body.substr(eq + 1);
    }
    Style next = style;
    if (name == "b" && value.empty()) {
        next.bold = true;
    } else if (name == "i" && value.empty()) {
        // Shown upright: the course text uses italics only for emphasis of names.
    } else if (name == "color") {
        auto c = ParseColor(value, style.color.a);
        if (!c) return 0;
        next.color = *c;
    } else if (name == "size") {
        int px = 0;
        auto [end, err] = std::from_chars(value.data(), value.data() + value.size(), px);
        if (err != std::errc() || end != value.data() + value.size() || px <= 0 || px > 512) return 0;
        next.size = px;
    } else {
        return 0;
    }
    // Stores the style from before this tag. An i tag is pushed too, though it changes nothing,
    // because its closing tag needs an entry to match.
    stack.emplace_back(std::string(name), style);
    style = next;
    return length;
}

}  // namespace

// Needs pos < s.size() and moves pos on by at least one byte, which is what ends the loop in
// ParseRichText. The bytes 0xC3 0xA9 give extra = 1 and (3 << 6) | 0x29 = 0xE9.
char32_t DecodeUtf8(std::string_view s, std::size_t& pos) {
    const auto b0 = static_cast<unsigned char>(s[pos]);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    const int extra = (b0 >> 5) == 0x6 ? 1 : (b0 >> 4) == 0xE ? 2 : (b0 >> 3) == 0x1E ? 3 : 0;
    if (extra == 0 || pos + extra >= s.size()) {
        ++pos;
        return U'\uFFFD';
    }
    char32_t cp = b0 & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        const auto b = static_cast<unsigned char>(s[pos + i]);
        if ((b & 0xC0) != 0x80) {
            // Skips the lead byte alone, so that a valid character right after a broken sequence
            // is still decoded.
            ++pos;
            return U'\uFFFD';
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    static const char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    pos += extra + 1;
    // Refuses overlong forms, values past the end of Unicode and surrogates; the whole sequence
    // becomes one U+FFFD. 0xC0 0x80 decodes to 0, which is below kMin[1] = 0x80.
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return U'\uFFFD';
    return cp;
}

std::vector<StyledChar> ParseRichText(std::string_view text, const glm::vec4& color, bool bold) {
    std::vector<StyledChar> out;
    out.reserve(text.size());
    std::vector<std::pair<std::string, Style>> stack;
    Style style{color, bold, 0};
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] == '<') {
            if (std::size_t n = ApplyTag(text, pos, stack, style)) {
                pos += n;
                continue;
            }
        }
        char32_t cp = DecodeUtf8(text, pos);
        out.push_back({cp, style.color, style.bold, style.size});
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
