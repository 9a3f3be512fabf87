// Vertical scroll list: its content child moves up and down under the list's rectangle
// (the viewport) when dragged or scrolled by the wheel, kept within its ends, and drawing
// and pointer hits below the list are clipped to the viewport.
#pragma once

#include "platform/core/object.h"

#include <glm/glm.hpp>

namespace mv {

class RectTransform;

class ScrollList : public Component {
public:
    Ref<RectTransform> content;
    float scrollSensitivity = 30.0f;  // canvas units per wheel step

    // 1 shows the top of the content, 0 its bottom.
    float verticalNormalizedPosition() const;
    void setVerticalNormalizedPosition(float v);

    // Moves the content by dy canvas units (positive: up), then keeps it within its ends.
    void ScrollBy(float dy);
    glm::vec4 viewportCanvasRect() const;
    // The content is taller than the view.
    bool CanScroll() const { return Overflow() > 0.5f; }

private:
    float Overflow() const;  // how far the content is taller than the viewport
};

}  // namespace mv
