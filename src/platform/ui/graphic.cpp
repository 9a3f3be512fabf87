/*
 * Finds a graphic's rectangle and mixes its draw colour, with the enclosing groups fading only the
 * alpha.
 */
#include "platform/ui/graphic.h"

#include "platform/ui/rect_transform.h"

namespace mv {

RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

glm::vec4 Graphic::drawColor(const UiDrawContext& ctx) const {
    glm::vec4 c = color * tint;
    c.a *= ctx.alpha;
    return c;
}

}  // namespace mv
