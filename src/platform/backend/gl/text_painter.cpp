/*
 * Layout turns a request into a block of placed glyphs and remembers it; Paint turns a block into
 * quads and can be repeated at different origins and scales. Layout works with y down, and Paint
 * flips it to the batch's y up.
 */
#include "platform/backend/gl/text_painter.h"

#include <cstring>

namespace mv {

namespace {

// Every input of the layout has to be in the key, or a changed label would get a stale block.
// Colour counts because it is stored in the glyphs, so a fading label adds an entry per shade.
std::string CacheKey(const TextRequest& r) {
    struct Packed {
        float color[4];
        float box[2];
        int size, minSize, maxSize, alignment;
        bool bold, wrap, bestFit;
    } p{};
    for (int i = 0; i < 4; ++i) p.color[i] = r.color[i];
    p.box[0] = r.box.x;
    p.box[1] = r.box.y;
    p.size = r.style.size;
    p.minSize = r.minSize;
    p.maxSize = r.maxSize;
    p.alignment = static_cast<int>(r.style.alignment);
    p.bold = r.bold;
    p.wrap = r.style.wrap;
    p.bestFit = r.bestFit;
    std::string key(sizeof p, '\0');
    std::memcpy(key.data(), &p, sizeof p);
    key += *r.text;
    return key;
}

}  // namespace

const TextBlock& TextPainter::Layout(const TextRequest& request) {
    std::string key = CacheKey(request);
    auto it = cache_.find(key);
    if (it != cache_.end()) return it->second;
    // Clearing invalidates references returned earlier, so a block should be used before the next
    // Layout call.
    if (cache_.size() > 4096) cache_.clear();  // labels that keep changing (timers, counters)

    auto chars = StyleRichText(*request.text, request.color, request.bold);
    TextStyle style = request.style;
    if (request.bestFit) style.size = BestFitSize(chars, style, request.box, request.minSize, request.maxSize, fonts_);
    TextBlock block = LayoutText(chars, style, request.box, fonts_);
    // Counted when a label is laid out, not on cache hits.
    for (auto& g : block.glyphs)
        if (!fonts_.HasGlyph(g.code, g.bold)) ++missing_;
    return cache_.emplace(std::move(key), std::move(block)).first->second;
}

void TextPainter::Paint(const TextBlock& block, glm::vec2 origin, float scale, QuadBatch& batch) {
    for (const PlacedGlyph& g : block.glyphs) {
        const AtlasGlyph& a = atlas_.Get(g.code, g.size, g.bold);
        if (!a.texture) continue;
        const glm::vec2 topLeft = g.pen + a.offset;
        // With scale 1, a glyph whose top is at 8 and height is 12 spans origin.y - 20 to origin.y
        // - 8.
        const glm::vec2 p0 = origin + glm::vec2(topLeft.x, -(topLeft.y + a.size.y)) * scale;
        const glm::vec2 p1 = origin + glm::vec2(topLeft.x + a.size.x, -topLeft.y) * scale;
        batch.Add(a.texture, true, p0, p1, {a.uvMin.x, a.uvMax.y}, {a.uvMax.x, a.uvMin.y}, g.color);
    }
}

}  // namespace mv
