/*
 * Turns styled characters into placed glyphs: BreakLines cuts the text into index ranges and
 * measures them, then LayoutText walks each range and sets pen positions by the alignment.
 * Breaking, line widths and pen positions all add up advances through Measure::Step, so they agree
 * with one another. BestFitSize repeats the breaking at trial sizes without placing anything.
 */
#include "platform/backend/gl/text_layout.h"

#include <algorithm>
#include <cmath>

namespace mv {

namespace {

struct Line {
    std::size_t begin = 0, end = 0;  // characters [begin, end), trailing spaces excluded
    float width = 0, height = 0, ascent = 0;
};

float HorizontalFactor(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter: return 0.5f;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight: return 1.0f;
        default: return 0.0f;
    }
}

float VerticalFactor(TextAnchor a) {
    switch (a) {
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight: return 0.5f;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight: return 1.0f;
        default: return 0.0f;
    }
}

// A no-break space is a space that is no break point, so it is not one here.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }

// Keeps references to the characters and the metrics, so both must outlive it.
class Measure {
public:
    Measure(const std::vector<StyledChar>& chars, int baseSize, FontMetrics& metrics)
        : chars_(chars), base_(baseSize), metrics_(metrics) {}

    // Advance of character i when it follows character i - 1 on the same line.
    float Step(std::size_t i, std::size_t lineBegin) const {
        const StyledChar& c = chars_[i];
        float a = metrics_.Advance(c.code, base_, c.bold);
        // Kerning applies only between neighbours of the same weight on the same line. The first
        // test also keeps i - 1 from going below zero.
        if (i > lineBegin && chars_[i - 1].bold == c.bold)
            a += metrics_.Kerning(chars_[i - 1].code, c.code, base_, c.bold);
        return a;
    }
    // Trims trailing spaces, then measures what is left. Height and ascent start from the regular
    // face, so an empty line still takes up room, and one bold character can raise them for its
    // whole line.
    void Close(Line& line) const {
        while (line.end > line.begin && IsSpace(chars_[line.end - 1].code)) --line.end;
        line.width = 0;
        line.height = metrics_.LineHeight(base_, false);
        line.ascent = metrics_.Ascent(base_, false);
        for (std::size_t i = line.begin; i < line.end; ++i) {
            line.width += Step(i, line.begin);
            line.height = std::max(line.height, metrics_.LineHeight(base_, chars_[i].bold));
            line.ascent = std::max(line.ascent, metrics_.Ascent(base_, chars_[i].bold));
        }
    }

private:
    const std::vector<StyledChar>& chars_;
    int base_;
    FontMetrics& metrics_;
};

// Splits at line breaks and, when wrapping, before the word that would cross the width; a
// word wider than the box is broken between characters.
std::vector<Line> BreakLines(const std::vector<StyledChar>& chars, const Measure& m, bool wrap, float width) {
    std::vector<Line> lines;
    Line line;
    float x = 0;
    std::size_t lastBreak = 0;  // index after the last space of the line; 0: none
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i].code;
        if (c == U'\n') {
            line.end = i;
            lines.push_back(line);
            // Starts after the line break, which thus belongs to neither line; two breaks in a row
            // leave an empty line between them.
            line = Line{i + 1, i + 1};
            x = 0;
            lastBreak = 0;
            continue;
        }
        float step = m.Step(i, line.begin);
        // Spaces never force a wrap, since Close trims them at a line's end. The 0.01 absorbs
        // rounding in the summed advances, and the last test gives each line at least one
        // character even in a box narrower than that.
        if (wrap && !IsSpace(c) && x + step > width + 0.01f && i > line.begin) {
            // With 10 pixel characters and a width of 45, "ab cd" overflows at d; lastBreak is 3,
            // so the first line is "ab" and c moves down with d.
            std::size_t cut = lastBreak > line.begin ? lastBreak : i;
            line.end = cut;
            lines.push_back(line);
            line = Line{cut, cut};
            lastBreak = 0;
            x = 0;
            // The moved characters are measured afresh because the first one no longer has a
            // neighbour to kern with.
            for (std::size_t j = cut; j < i; ++j) x += m.Step(j, cut);
            step = m.Step(i, line.begin);
        }
        x += step;
        if (IsSpace(c)) lastBreak = i + 1;
    }
    // The last line is added even when empty, so text ending in a line break counts one more line.
    line.end = chars.size();
    lines.push_back(line);
    for (auto& l : lines) m.Close(l);
    return lines;
}

}  // namespace

TextBlock LayoutText(const std::vector<StyledChar>& chars, const TextStyle& style, glm::vec2 box,
                     FontMetrics& metrics) {
    TextBlock block;
    if (chars.empty()) return block;
    Measure m(chars, style.size, metrics);
    std::vector<Line> lines = BreakLines(chars, m, style.wrap, box.x);
    for (auto& l : lines) {
        block.size.x = std::max(block.size.x, l.width);
        block.size.y += l.height;
    }
    block.lines = static_cast<int>(lines.size());
    const float hx = HorizontalFactor(style.alignment);
    // The spare height is negative when the text is taller than the box: 130 pixels centred in 100
    // start at -15 and spill over both ends equally.
    float top = std::round((box.y - block.size.y) * VerticalFactor(style.alignment));
    for (auto& l : lines) {
        // Only the start of the line is rounded to a whole pixel; the advances after it may be
        // fractional.
        float x = std::round((box.x - l.width) * hx);
        const float baseline = top + l.ascent;
        for (std::size_t i = l.begin; i < l.end; ++i) {
            const StyledChar& c = chars[i];
            // A space places no glyph but still moves the pen below.
            if (!IsSpace(c.code)) block.glyphs.push_back({c.code, {x, baseline}, style.size, c.bold, c.color});
            x += m.Step(i, l.begin);
        }
        top += l.height;
    }
    return block;
}

int BestFitSize(const std::vector<StyledChar>& chars, TextStyle style, glm::vec2 box, int minSize, int maxSize,
                FontMetrics& metrics) {
    minSize = std::max(1, minSize);
    maxSize = std::max(minSize, maxSize);
    auto fits = [&](int size) {
        style.size = size;
        Measure m(chars, size, metrics);
        float height = 0;
        for (auto& l : BreakLines(chars, m, style.wrap, box.x)) {
            if (l.width > box.x + 0.01f) return false;
            height += l.height;
        }
        return height <= box.y + 0.01f;
    };
    // Binary search that relies on larger sizes fitting no better than smaller ones. Once the
    // smallest size has passed, lo is always a size that fits.
    int lo = minSize, hi = maxSize;
    if (!fits(lo)) return minSize;
    while (lo < hi) {
        // Rounds up so that the range shrinks: with lo = 10 and hi = 11, rounding down would try
        // 10 again for ever.
        int mid = (lo + hi + 1) / 2;
        if (fits(mid)) lo = mid;
        else hi = mid - 1;
    }
    return lo;
}

}  // namespace mv
