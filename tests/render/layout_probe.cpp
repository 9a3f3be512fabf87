#include "render/layout_probe.h"

#include "platform/backend/gl/styled_text.h"
#include "platform/backend/gl/text_layout.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_list.h"
#include "platform/ui/selectable.h"

#include <cmath>

namespace mv::test {

bool LayoutProbe::OpenFonts(std::string& error) { return fonts_.Open(MORAVEL_SOURCE_DIR "/content", error); }

std::vector<Leaf> LayoutProbe::Leaves(GameObject& object) {
    std::vector<Leaf> out;
    Collect(object, false, false, glm::vec4(0.0f), out);
    return out;
}

// `shown` is the part of the screen the enclosing scroll lists show (width 0: all).
void LayoutProbe::Collect(GameObject& object, bool scrolled, bool inControl, glm::vec4 shown, std::vector<Leaf>& out) {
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
        const glm::vec4 view = list->viewportCanvasRect() * engine_.canvas().scaleFactor();
        shown = shown.z > 0 ? Clip(shown, view) : view;
    }
    for (const auto& child : object.transform.children())
        Collect(*child, scrolled || (list && list->enabled), inControl || control, shown, out);
}

glm::vec2 LayoutProbe::TextSize(const Label& label, glm::vec2 box) {
    const float scale = engine_.canvas().textScale;
    const auto chars = StyleRichText(label.text, glm::vec4(1.0f), label.bold);
    TextStyle style{static_cast<int>(std::lround(label.fontSize * scale)), label.alignment, label.wrap};
    if (label.bestFit)
        style.size = BestFitSize(chars, style, box, static_cast<int>(std::lround(label.minFontSize * scale)),
                                 static_cast<int>(std::lround(label.maxFontSize * scale)), fonts_);
    return LayoutText(chars, style, {box.x, 100000.0f}, fonts_).size;
}

glm::vec4 LayoutProbe::Clip(glm::vec4 a, glm::vec4 b) {
    const glm::vec2 lo = glm::max(glm::vec2(a), glm::vec2(b));
    const glm::vec2 hi = glm::min(glm::vec2(a) + glm::vec2(a.z, a.w), glm::vec2(b) + glm::vec2(b.z, b.w));
    return {lo, glm::max(hi - lo, glm::vec2(0.0f))};
}

}  // namespace mv::test
