/*
 * Walks the items in list order, so later ones are drawn over earlier ones, and turns each into
 * quads in a shared batch. Rectangles are first brought to pixels with y up, then filled with
 * plain colour, a picture or laid-out text. The batch's transform and clip are shared state: Paint
 * sets the transform at the start and clears the clip at the end.
 */
#include "platform/backend/gl/ui_painter.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace mv {

namespace {

// Rectangle converted to bottom-left pixels.
glm::vec4 BottomLeft(const glm::vec4& r, UiOrigin origin, float height) {
    // In a framebuffer 600 high, a rectangle 50 high whose top is 10 from the upper edge gets y =
    // 540, its lower edge measured from the bottom.
    return origin == UiOrigin::BottomLeft ? r : glm::vec4(r.x, height - r.y - r.w, r.z, r.w);
}

// Quad and uv rectangle (x0, y0, x1, y1) of a picture filling `r` as `fit` says.
void Place(const glm::vec4& r, const Texture& t, ImageFit fit, glm::vec4& quad, glm::vec4& uv) {
    quad = {r.x, r.y, r.x + r.z, r.y + r.w};
    uv = {0, 0, 1, 1};
    // Also guards the divisions below: an empty rectangle or texture keeps the stretched quad.
    if (fit == ImageFit::Stretch || t.width <= 0 || t.height <= 0 || r.z <= 0 || r.w <= 0) return;
    const float picture = float(t.width) / float(t.height), box = r.z / r.w;
    if (fit == ImageFit::Fit) {
        // Centred inside, bands left empty on the longer side.
        glm::vec2 size = picture > box ? glm::vec2(r.z, r.z / picture) : glm::vec2(r.w * picture, r.w);
        // A 200 by 100 picture in a 100 by 100 box becomes 100 by 50, with 25 left empty above and
        // below.
        glm::vec2 at = glm::vec2(r.x, r.y) + (glm::vec2(r.z, r.w) - size) * 0.5f;
        quad = {at.x, at.y, at.x + size.x, at.y + size.y};
    } else {
        // Covers the rectangle; the picture's overflow is cut off evenly on both sides.
        glm::vec2 shown = picture > box ? glm::vec2(box / picture, 1) : glm::vec2(1, picture / box);
        // The same picture covering that box shows half its width, u from 0.25 to 0.75, at full
        // height.
        glm::vec2 from = (glm::vec2(1) - shown) * 0.5f;
        uv = {from.x, from.y, from.x + shown.x, from.y + shown.y};
    }
}

}  // namespace

void UiPainter::Paint(const std::vector<DrawUiItem>& items, UiOrigin origin, glm::ivec2 fb) {
    if (items.empty()) return;
    const float h = static_cast<float>(fb.y);
    batch_.Begin(glm::ortho(0.0f, static_cast<float>(fb.x), 0.0f, h));
    for (const DrawUiItem& item : items) {
        // Skipped before the texture lookup, so an invisible item does not load its picture.
        if (item.color.a <= 0.0f) continue;
        const glm::vec4 r = BottomLeft(item.rect, origin, h);
        // Set for each item, with the zero rectangle where it has no clip width, so that the
        // previous item's clip does not carry over.
        batch_.SetScissor(item.clip.z > 0 ? BottomLeft(item.clip, origin, h) : glm::vec4(0.0f));
        switch (item.kind) {
            case DrawUiItem::Kind::Rect:
            case DrawUiItem::Kind::Image: {
                // An image without a sprite name is drawn as a plain rectangle.
                const bool picture = item.kind == DrawUiItem::Kind::Image && !item.sprite.empty();
                if (!picture) {
                    // Plain colour, through the glyphs' texture (see GlyphAtlas::Solid).
                    const AtlasGlyph& solid = atlas_.Solid();
                    batch_.Add(solid.texture, true, {r.x, r.y}, {r.x + r.z, r.y + r.w}, solid.uvMin, solid.uvMax,
                               item.color);
                    break;
                }
                // A picture that failed to load comes back as the 1 by 1 white texture, so under
                // ImageFit::Fit it appears as a centred square in the item's colour.
                const Texture& t = textures_.Get(item.sprite);
                glm::vec4 quad, uv;
                Place(r, t, item.fit, quad, uv);
                batch_.Add(t.id, false, {quad.x, quad.y}, {quad.z, quad.w}, {uv.x, uv.y}, {uv.z, uv.w}, item.color);
                break;
            }
            case DrawUiItem::Kind::Text: {
                if (item.text.empty()) break;
                TextRequest request;
                // Borrowed from the item, which outlives the request.
                request.text = &item.text;
                request.color = item.color;
                request.bold = item.bold;
                request.style = {static_cast<int>(std::lround(item.fontSize)), item.alignment, item.wrap};
                request.box = {r.z, r.w};
                request.bestFit = item.bestFit;
                request.minSize = static_cast<int>(std::lround(item.minFontSize));
                request.maxSize = static_cast<int>(std::lround(item.maxFontSize));
                // Text hangs from the top edge, which is r.y + r.w with y up. The origin is
                // rounded so that glyphs are not shifted by a fraction of a pixel. The block is
                // painted at once, before another Layout call could clear the cache it lives in.
                text_.Paint(text_.Layout(request), {std::round(r.x), std::round(r.y + r.w)}, 1.0f, batch_);
                break;
            }
        }
    }
    // Draws what is still queued before the clip is reset for the batch's next user.
    batch_.Flush();
    batch_.SetScissor(glm::vec4(0.0f));
}

}  // namespace mv
