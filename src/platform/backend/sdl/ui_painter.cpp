/*
 * Paints UI items through the batch in list order. Rectangles are x, y, width and height in pixels
 * and are first brought to a bottom-left origin, which the projection uses with one unit per
 * pixel. Boxes and pictures then become one quad each, while text is laid out and painted by
 * text_. Items with no opacity are skipped.
 */
#include "platform/backend/sdl/ui_painter.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace mv {

namespace {

// Rectangle converted to bottom-left pixels.
glm::vec4 BottomLeft(const glm::vec4& r, UiOrigin origin, float height) {
    // From a top-left origin, y = 10 and height 30 in a frame 720 high become 720 - 10 - 30 = 680,
    // the lower edge.
    return origin == UiOrigin::BottomLeft ? r : glm::vec4(r.x, height - r.y - r.w, r.z, r.w);
}

}  // namespace

void UiPainter::Paint(const std::vector<DrawUiItem>& items, UiOrigin origin, glm::ivec2 fb) {
    if (items.empty()) return;
    const float h = static_cast<float>(fb.y);
    batch_.Begin(glm::ortho(0.0f, static_cast<float>(fb.x), 0.0f, h));
    for (const DrawUiItem& item : items) {
        if (item.color.a <= 0.0f) continue;
        const glm::vec4 r = BottomLeft(item.rect, origin, h);
        // A clip without width means no clipping, which is passed on as a zero rectangle.
        batch_.SetScissor(item.clip.z > 0 ? BottomLeft(item.clip, origin, h) : glm::vec4(0.0f));
        switch (item.kind) {
            case DrawUiItem::Kind::Rect:
            case DrawUiItem::Kind::Image: {
                const Texture& t = item.kind == DrawUiItem::Kind::Image ? textures_.Get(item.sprite) : textures_.White();
                batch_.Add(t.id, false, {r.x, r.y}, {r.x + r.z, r.y + r.w}, {0, 0}, {1, 1}, item.color);
                break;
            }
            case DrawUiItem::Kind::Text: {
                if (item.text.empty()) break;
                TextRequest request;
                request.text = &item.text;
                request.color = item.color;
                request.bold = item.bold;
                request.style = {static_cast<int>(std::lround(item.fontSize)), item.alignment, item.wrap};
                request.box = {r.z, r.w};
                request.bestFit = item.bestFit;
                request.minSize = static_cast<int>(std::lround(item.minFontSize));
                request.maxSize = static_cast<int>(std::lround(item.maxFontSize));
                // Text is placed from the top edge of its box, y plus height, and at whole pixels.
                text_.Paint(text_.Layout(request), {std::round(r.x), std::round(r.y + r.w)}, 1.0f, batch_);
                break;
            }
        }
    }
    batch_.Flush();
    batch_.SetScissor(glm::vec4(0.0f));
}

}  // namespace mv
