/*
 * Scrolls by shifting the content's anchored position, using canvas rectangles to measure it
 * against the viewport. In those rectangles w is the height and y + w the top edge, with y growing
 * upwards. The normalized setter turns its target into a relative move and leaves the limiting to
 * ScrollBy.
 */
#include "platform/ui/scroll_list.h"

#include "platform/ui/rect_transform.h"

#include <algorithm>

namespace mv {

glm::vec4 ScrollList::viewportCanvasRect() const {
    RectTransform* own = gameObject().GetComponent<RectTransform>();
    return own ? own->canvasRect() : glm::vec4(0.0f);
}

float ScrollList::Overflow() const {
    RectTransform* c = content.get();
    if (!c) return 0.0f;
    return std::max(0.0f, c->canvasRect().w - viewportCanvasRect().w);
}

void ScrollList::ScrollBy(float dy) {
    RectTransform* c = content.get();
    if (!c) return;
    glm::vec4 view = viewportCanvasRect();
    glm::vec4 rect = c->canvasRect();
    // With both tops at 500 and an overflow of 300, dy = 400 gives scrolled -400, clamped to -300,
    // so the content's top stops at 800.
    float viewTop = view.y + view.w, top = rect.y + rect.w + dy;
    // Scrolled distance from the top: 0 at the top, Overflow() at the bottom.
    float scrolled = std::clamp(viewTop - top, -Overflow(), 0.0f);
    float wantedTop = viewTop - scrolled;
    float move = wantedTop - (rect.y + rect.w);
    // The anchored position is in the parent's units, so the content's own scale is divided out;
    // the floors avoid division by zero.
    float unitsPerLocal = c->canvasScale().y / std::max(1e-6f, c->transform().localScale.y);
    glm::vec2 p = c->anchoredPosition();
    p.y += move / std::max(1e-6f, unitsPerLocal);
    c->setAnchoredPosition(p);
}

float ScrollList::verticalNormalizedPosition() const {
    RectTransform* c = content.get();
    float overflow = Overflow();
    // Content that fits counts as being at the top, which also avoids dividing by zero.
    if (!c || overflow <= 0.0f) return 1.0f;
    glm::vec4 view = viewportCanvasRect();
    glm::vec4 rect = c->canvasRect();
    float below = (rect.y + rect.w) - (view.y + view.w);  // scrolled down by this much
    return std::clamp(1.0f - below / overflow, 0.0f, 1.0f);
}

void ScrollList::setVerticalNormalizedPosition(float v) {
    RectTransform* c = content.get();
    if (!c) return;
    float target = (1.0f - std::clamp(v, 0.0f, 1.0f)) * Overflow();
    glm::vec4 view = viewportCanvasRect();
    glm::vec4 rect = c->canvasRect();
    float below = (rect.y + rect.w) - (view.y + view.w);
    ScrollBy(target - below);
}

}  // namespace mv
