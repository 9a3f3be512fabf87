/*
 * Lengthens a rectangle downwards, then climbs through its parents making room at each level. At
 * each step the old place is read, the rectangle is lengthened, its point-anchored siblings are
 * shifted, and the parent takes its turn with the same dy.
 */
#include "platform/ui/grow_down.h"

#include "platform/core/object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_list.h"

namespace mv {

namespace {

bool PointAnchored(const RectTransform& r) { return r.anchorMin.y == r.anchorMax.y; }

// Taller by dy with its top where it was in its parent.
void Lengthen(RectTransform& r, float dy) {
    r.sizeDelta.y += dy;
    glm::vec2 p = r.anchoredPosition();
    // With the pivot at 0.5 and dy 10, the pivot drops 5 and the top edge stays put.
    p.y -= (1.0f - r.pivot.y) * dy;
    r.setAnchoredPosition(p);
}

bool ScrollContent(const RectTransform& r) {
    GameObject* view = r.gameObject().transform.parent();
    auto* list = view ? view->GetComponent<ScrollList>() : nullptr;
    return list && list->enabled && list->content.get() == &r;
}

}  // namespace

void GrowDown(RectTransform& rect, float dy) {
    for (RectTransform* r = &rect; r;) {
        // Read before lengthening, because siblings are judged against the old foot.
        const glm::vec4 before = r->canvasRect();
        Lengthen(*r, dy);
        RectTransform* parent = r->parentRect();
        if (!parent) return;
        const bool parentGrows = PointAnchored(*parent);
        for (const auto& child : parent->gameObject().transform.children()) {
            auto* s = child->GetComponent<RectTransform>();
            if (!s || !PointAnchored(*s)) continue;
            bool under = false;
            if (s != r) {
                const glm::vec4 o = s->canvasRect();
                under = o.y + o.w <= before.y + 0.5f && o.x < before.x + before.z && before.x < o.x + o.z;
            }
            // Growing at its foot, the parent carries each child down by its anchor's share.
            const float carried = parentGrows ? (1.0f - s->anchorMin.y) * dy : 0.0f;
            // With dy 10 in a growing parent, a lower sibling anchored at the parent's top moves
            // down 10; one anchored at its bottom is carried already and moves 0.
            const float move = (under ? dy : 0.0f) - carried;
            if (move == 0.0f) continue;
            glm::vec2 p = s->anchoredPosition();
            p.y -= move;
            s->setAnchoredPosition(p);
        }
        if (!parentGrows) return;
        if (ScrollContent(*parent)) return Lengthen(*parent, dy);
        r = parent;
    }
}

}  // namespace mv
