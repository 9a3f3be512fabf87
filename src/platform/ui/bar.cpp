/*
 * Turns a bar's size and value into its handle's anchors: both setters clamp their input and end
 * in UpdateHandle, which does nothing without a handle.
 */
#include "platform/ui/bar.h"

#include "platform/ui/rect_transform.h"

#include <algorithm>

namespace mv {

void Bar::setSize(float s) {
    size_ = std::clamp(s, 0.0f, 1.0f);
    UpdateHandle();
}

void Bar::setValue(float v) {
    value_ = std::clamp(v, 0.0f, 1.0f);
    UpdateHandle();
}

void Bar::UpdateHandle() const {
    RectTransform* h = handleRect.get();
    if (!h) return;
    // Value moves the handle through the space it leaves free: size 0.2 and value 0.25 start at
    // 0.2.
    float start = value_ * (1.0f - size_);
    float lo = start, hi = start + size_;
    if (direction == BarDirection::RightToLeft || direction == BarDirection::TopToBottom) {
        // Mirrored, the span 0.2..0.4 becomes 0.6..0.8.
        lo = 1.0f - (start + size_);
        hi = 1.0f - start;
    }
    bool horizontal = direction == BarDirection::LeftToRight || direction == BarDirection::RightToLeft;
    glm::vec2 offMin = h->offsetMin(), offMax = h->offsetMax();
    h->anchorMin = horizontal ? glm::vec2(lo, 0.0f) : glm::vec2(0.0f, lo);
    h->anchorMax = horizontal ? glm::vec2(hi, 1.0f) : glm::vec2(1.0f, hi);
    // Keep the handle's insets, now measured from the new anchors.
    h->setOffsetMin(offMin);
    h->setOffsetMax(offMax);
}

}  // namespace mv
