/*
 * Splits marked-up text into runs of one colour and style in a single pass from left to right.
 * Characters gather in a run, and an accepted tag flushes that run under the old state before
 * changing it. Colours nest as a stack above the base colour, while bold and italic are depth
 * counters. StripRichText joins the same spans, so both functions agree on what counts as a tag.
 */
#include "platform/ui/rich_text.h"

#include <cctype>
#include <optional>
#include <utility>

namespace mv {

namespace {

std::optional<glm::vec4> ParseColour(std::string_view v) {
    static const std::pair<std::string_view, glm::vec4> kNames[] = {
        {"red", {1, 0, 0, 1}},        {"green", {0, 0.5f, 0, 1}},      {"blue", {0, 0, 1, 1}},
        {"white", {1, 1, 1, 1}},      {"black", {0, 0, 0, 1}},         {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.65f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}}};
    // The value may be quoted: <color="#FF7700">.
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    for (auto& [name, c] : kNames)
        if (v == name) return c;
    // Names match exactly, in lower case; other values need # and six or eight hex digits.
    if (v.empty() || v[0] != '#' || (v.size() != 7 && v.size() != 9)) return std::nullopt;
    glm::vec4 c(1.0f);
    // Each pair of digits fills one channel, so six digits leave alpha at 1. #FF8000 reads as 255,
    // 128, 0 and gives 1, about 0.502, 0.
    for (size_t i = 1, k = 0; i < v.size(); i += 2, ++k) {
        int value = 0;
        for (size_t j = i; j < i + 2; ++j) {
            int d = std::isdigit(static_cast<unsigned char>(v[j])) ? v[j] - '0'
                    : std::isxdigit(static_cast<unsigned char>(v[j]))
                        ? std::tolower(static_cast<unsigned char>(v[j])) - 'a' + 10
                        : -1;
            if (d < 0) return std::nullopt;
            value = value * 16 + d;
        }
        c[static_cast<int>(k)] = value / 255.0f;
    }
    return c;
}

}  // namespace

std::vector<RichSpan> ParseRichText(std::string_view text, glm::vec4 base) {
    std::vector<RichSpan> spans;
    std::vector<glm::vec4> colours{base};
    int bold = 0, italic = 0;
    std::string run;
    auto flush = [&] {
        if (run.empty()) return;
        // Extends the last span when the style is back to what it was: "a<b></b>c" yields the
        // single span "ac".
        if (!spans.empty() && spans.back().color == colours.back() && spans.back().bold == (bold > 0) &&
            spans.back().italic == (italic > 0))
            spans.back().text += run;
        else spans.push_back({run, colours.back(), bold > 0, italic > 0});
        run.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i);
            // Without a later > the bracket is ordinary text.
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                bool handled = true;
                if (tag == "b" || tag == "i") {
                    flush();
                    (tag == "b" ? bold : italic)++;
                } else if ((tag == "/b" && bold > 0) || (tag == "/i" && italic > 0)) {
                    flush();
                    (tag == "/b" ? bold : italic)--;
                } else if (tag.starts_with("color=")) {
                    std::string_view value = tag.substr(6);
                    // The value may be quoted: <color="#FF4400">.
                    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                        value = value.substr(1, value.size() - 2);
                    auto c = ParseColour(value);
                    // The colour is parsed before anything is flushed, so a bad value leaves the
                    // state untouched and the tag is kept as text.
                    if (c) {
                        flush();
                        colours.push_back(*c);
                    } else {
                        handled = false;
                    }
                } else if (tag == "/color" && colours.size() > 1) {
                    flush();
                    // The size check above keeps the base colour on the stack, so colours.back()
                    // stays valid.
                    colours.pop_back();
                } else {
                    // Unknown tags, and end tags with nothing open, stay in the text.
                    handled = false;
                }
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // A rejected tag gives up only its first character here, so in "1 < 2 <b>x</b>" the stray
        // bracket is kept and the real tag after it is still found.
        run.push_back(text[i++]);
    }
    // Tags left open apply to the end of the text.
    flush();
    return spans;
}

std::string StripRichText(std::string_view text) {
    std::string out;
    for (auto& s : ParseRichText(text)) out += s.text;
    return out;
}

}  // namespace mv
