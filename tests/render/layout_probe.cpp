/*
 * Measures a laid-out canvas for tests. Leaves walks the object tree through Collect, carrying
 * down whether a scroll list or a control encloses each object and which screen area is still
 * shown. TextSize and SplitWords both style the label's text, take its drawn size from StyleOf and
 * run LayoutText with the probe's fonts, so OpenFonts has to succeed before either is called. Leaf
 * rectangles are in screen pixels, while text boxes are in canvas units.
 */
#include "render/layout_probe.h"

#include "platform/backend/gl/styled_text.h"
#include "platform/backend/gl/text_layout.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_list.h"
#include "platform/ui/selectable.h"

#include <cmath>

namespace mv::test {

namespace {

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
        return;
    }
    const int extra = c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
    // The mask gives the lead byte its length bits, the shift its top code bits. For U+00E3, extra
    // is 1: 0xC0 | 3 is 0xC3, and the loop then adds 0xA3.
    out += static_cast<char>(((0xFF00u >> (extra + 1)) & 0xFFu) | (c >> (6 * extra)));
    for (int k = extra - 1; k >= 0; --k) out += static_cast<char>(0x80 | ((c >> (6 * k)) & 0x3F));
}

}  // namespace

bool LayoutProbe::OpenFonts(std::string& error) { return fonts_.Open(MORAVEL_SOURCE_DIR "/content", error); }

std::vector<Leaf> LayoutProbe::Leaves(GameObject& object) {
    std::vector<Leaf> out;
    Collect(object, false, false, glm::vec4(0.0f), out);
    return out;
}

// `shown` is the part of the screen the enclosing scroll lists show (width 0: all).
void LayoutProbe::Collect(GameObject& object, bool scrolled, bool inControl, glm::vec4 shown, std::vector<Leaf>& out) {
    // An inactive object hides its whole subtree, so the walk stops here.
    if (!object.activeInHierarchy()) return;
    auto* rect = object.GetComponent<RectTransform>();
    auto* label = object.GetComponent<Label>();
    const bool control = object.GetComponent<Selectable>() != nullptr;
    if (rect && (control || (label && !label->text.empty()))) {
        Leaf leaf{object.name, engine_.canvas().ScreenRect(*rect), label, scrolled, inControl};
        leaf.visible = shown.z > 0 ? Clip(leaf.rect, shown) : leaf.rect;
        out.push_back(leaf);
    }
    auto* list = object.GetComponent<ScrollList>();
    if (list && list->enabled) {
        // The viewport is in canvas units; the scale factor turns it into the screen pixels
        // ScreenRect gives. This comes after the object's own leaf, so a list narrows only what
        // its children show.
        const glm::vec4 view = list->viewportCanvasRect() * engine_.canvas().scaleFactor();
        shown = shown.z > 0 ? Clip(shown, view) : view;
    }
    for (const auto& child : object.transform.children())
        Collect(*child, scrolled || (list && list->enabled), inControl || control, shown, out);
}

TextStyle LayoutProbe::StyleOf(const Label& label, const std::vector<StyledChar>& chars, glm::vec2 box) {
    const float scale = engine_.canvas().textScale;
    TextStyle style{static_cast<int>(std::lround(label.fontSize * scale)), label.alignment, label.wrap};
    // Best fit replaces the size above, searching between the label's limits, which grow with the
    // text scale too.
    if (label.bestFit)
        style.size = BestFitSize(chars, style, box, static_cast<int>(std::lround(label.minFontSize * scale)),
                                 static_cast<int>(std::lround(label.maxFontSize * scale)), fonts_);
    return style;
}

// The layout height is practically unlimited, so the result is the height the text needs, even
// beyond box.y. The real box still counts for a best-fit size.
glm::vec2 LayoutProbe::TextSize(const Label& label, glm::vec2 box) {
    const auto chars = StyleRichText(label.text, glm::vec4(1.0f), label.bold);
    return LayoutText(chars, StyleOf(label, chars, box), {box.x, 100000.0f}, fonts_).size;
}

std::vector<std::string> LayoutProbe::SplitWords(const Label& label, glm::vec2 box, float room) {
    std::vector<std::string> out;
    const auto chars = StyleRichText(label.text, glm::vec4(1.0f), label.bold);
    const TextStyle style = StyleOf(label, chars, box);
    if (!style.wrap) return out;
    // The layout leaves out spaces and line breaks: the other characters are its glyphs, in order.
    const TextBlock block = LayoutText(chars, style, {box.x, 100000.0f}, fonts_);
    auto gap = [](char32_t c) { return c == U' ' || c == U'\t' || c == U'\n'; };
    std::size_t glyph = 0;
    for (std::size_t i = 0; i < chars.size();) {
        if (gap(chars[i].code)) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < chars.size() && !gap(chars[end].code)) ++end;
        // The word's first and last glyph. In "ab cd" the second word starts at character 3 but at
        // glyph 2, since the space has none.
        const std::size_t first = glyph, last = glyph + (end - i) - 1;
        glyph += end - i;
        // Different pen heights at the two ends mean the word was broken across lines.
        if (last < block.glyphs.size() && block.glyphs[first].pen.y != block.glyphs[last].pen.y) {
            const std::vector<StyledChar> word(chars.begin() + static_cast<std::ptrdiff_t>(i),
                                               chars.begin() + static_cast<std::ptrdiff_t>(end));
            TextStyle oneLine = style;
            oneLine.wrap = false;
            // Laid out again without wrapping at the same size; a word wider than room would break
            // anyway and is left out.
            if (LayoutText(word, oneLine, {room, 100000.0f}, fonts_).size.x <= room) {
                std::string text;
                for (const auto& c : word) AppendUtf8(text, c.code);
                out.push_back(text);
            }
        }
        i = end;
    }
    return out;
}

// Rectangles are x, y, width, height: (0, 0, 10, 10) and (6, 4, 10, 10) give (6, 4, 4, 6). Without
// overlap the size is held at zero instead of going negative.
glm::vec4 LayoutProbe::Clip(glm::vec4 a, glm::vec4 b) {
    const glm::vec2 lo = glm::max(glm::vec2(a), glm::vec2(b));
    const glm::vec2 hi = glm::min(glm::vec2(a) + glm::vec2(a.z, a.w), glm::vec2(b) + glm::vec2(b.z, b.w));
    return {lo, glm::max(hi - lo, glm::vec2(0.0f))};
}

}  // namespace mv::test
