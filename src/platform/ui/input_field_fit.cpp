// A multi-line field sized to its text: it grows with it, then scrolls it inside.
#include "platform/ui/canvas.h"
#include "platform/ui/grow_down.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_list.h"
#include "platform/ui/text_measure.h"
#include "platform/ui/utf8.h"

#include <algorithm>
#include <cmath>

namespace mv {

namespace {

ScrollList* ListAround(GameObject& object) {
    for (GameObject* o = object.transform.parent(); o; o = o->transform.parent())
        if (auto* list = o->GetComponent<ScrollList>(); list && list->enabled) return list;
    return nullptr;
}

// The shown text up to the caret's bar and on to the end of its word: laid out, its last line
// is the caret's line (a word wraps whole, so the rest of it decides where the line breaks).
std::string ThroughCaret(const std::string& shown, int caret) {
    std::u32string chars = DecodeUtf8(shown);
    size_t end = std::min(chars.size(), static_cast<size_t>(std::max(0, caret)) + 1);
    while (end < chars.size() && chars[end] != U' ' && chars[end] != U'\n') ++end;
    chars.resize(end);
    return EncodeUtf8(chars);
}

}  // namespace

void InputField::FitText(Canvas& canvas) {
    Label* label = textComponent.get();
    RectTransform* own = gameObject().GetComponent<RectTransform>();
    RectTransform* box = label ? label->gameObject().GetComponent<RectTransform>() : nullptr;
    if (!multiLine || !own || !box || box->parentRect() != own) return;
    label->bestFit = false;
    label->wrap = true;
    if (!clip_) {
        // The label's insets as laid out; from now on it hangs from the field's top, as tall
        // as its text, and the field's own scroll list clips and scrolls it.
        const glm::vec4 o = own->canvasRect(), b = box->canvasRect();
        insets_ = {b.x - o.x, b.y - o.y, o.x + o.z - b.x - b.z, o.y + o.w - b.y - b.w};
        box->anchorMin = {0.0f, 1.0f};
        box->anchorMax = {1.0f, 1.0f};
        box->pivot = {0.0f, 1.0f};
        box->sizeDelta = {-(insets_.x + insets_.z), std::max(1.0f, o.w - insets_.y - insets_.w)};
        box->setAnchoredPosition({insets_.x, -insets_.w});
        auto* list = gameObject().AddComponent<ScrollList>();
        list->content = Ref<RectTransform>(box);
        clip_ = Ref<ScrollList>(list);
    }
    const float left = insets_.x, bottom = insets_.y, right = insets_.z, top = insets_.w;

    // Measured as drawn: pixels at the canvas's scale and the learner's text size.
    const float scale = canvas.scaleFactor();
    const int size = static_cast<int>(std::lround(static_cast<float>(label->fontSize) * scale * canvas.textScale));
    const float width = std::max(1.0f, own->rectSize().x - left - right);
    const bool changed = label->text != measured_ || size != measuredSize_ || width != measuredWidth_;
    if (changed) {
        TextMeasure& measure = canvas.textMeasure();
        measured_ = label->text;
        measuredSize_ = size;
        measuredWidth_ = width;
        lineHeight_ = measure.Size("|", size, label->bold, false, 1e6f).y / scale;
        textHeight_ = std::max(lineHeight_, measure.Size(measured_, size, label->bold, true, width * scale).y / scale);
        caretBottom_ = focused_ ? std::max(lineHeight_, measure.Size(ThroughCaret(measured_, caret_), size,
                                                                     label->bold, true, width * scale).y / scale)
                                : 0.0f;
    }

    // Grown from its height as laid out: a new placement (its layout ran again, or the
    // screen turned) starts again from there.
    Heights& h = heights_[canvas.portrait() ? 1 : 0];
    if (own->sizeDelta.y != h.set) h.laidOut = own->sizeDelta.y;
    ScrollList* around = ListAround(gameObject());
    const float limit = maxHeight > 0.0f ? maxHeight : around ? around->viewportCanvasRect().w : 0.0f;
    const float wanted = std::clamp(top + textHeight_ + bottom, h.laidOut, std::max(h.laidOut, limit));
    if (own->anchorMin.y == own->anchorMax.y && std::abs(wanted - own->sizeDelta.y) > 0.5f)
        GrowDown(*own, wanted - own->sizeDelta.y);
    h.set = own->sizeDelta.y;

    // The text scrolls inside the field, by `scrolled` units from its top.
    const float inner = std::max(1.0f, own->rectSize().y - top - bottom);
    box->sizeDelta = {-(left + right), std::max(textHeight_, inner)};
    const float overflow = std::max(0.0f, textHeight_ - inner);
    float scrolled = std::clamp(box->anchoredPosition().y + top, 0.0f, overflow);
    if (changed && focused_) {
        scrolled = std::max(std::min(scrolled, caretBottom_ - lineHeight_), caretBottom_ - inner);
        scrolled = std::clamp(scrolled, 0.0f, overflow);
    }
    box->setAnchoredPosition({left, -top + scrolled});
    if (!changed || !focused_ || !around) return;
    // The caret's line in view in the scroll list around the field too.
    const glm::vec4 field = own->canvasRect(), view = around->viewportCanvasRect();
    const float lineBottom = field.y + field.w - top - caretBottom_ + scrolled;
    const float lineTop = lineBottom + lineHeight_;
    if (lineTop > view.y + view.w) around->ScrollBy(-(lineTop - view.y - view.w));
    else if (lineBottom < view.y) around->ScrollBy(view.y - lineBottom);
}

}  // namespace mv
