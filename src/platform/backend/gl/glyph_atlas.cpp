/*
 * Get and Solid return a stored result where there is one; on a miss they ask Reserve for a free
 * rectangle, copy one byte of coverage per pixel into it and store the texture and uv range.
 * Reserve fills the newest page row by row and opens another when the bitmap no longer fits,
 * without going back to earlier pages. The context must be current, since a lookup may create or
 * fill a texture.
 */
#include "platform/backend/gl/glyph_atlas.h"

#include "platform/backend/gl/gl_api.h"

#include <algorithm>
#include <vector>

namespace mv {

using namespace gl;

GlyphAtlas::~GlyphAtlas() {
    if (!glDeleteTextures) return;
    for (auto& p : pages_) glDeleteTextures(1, &p.texture);
}

bool GlyphAtlas::Reserve(int w, int h, int& x, int& y, Page*& page) {
    constexpr int kGap = 1;  // keeps linear filtering from bleeding between neighbours
    if (w + kGap > kPageSize || h + kGap > kPageSize) return false;
    if (!pages_.empty()) {
        Page& p = pages_.back();
        // The next row starts below the tallest bitmap of this one: heights 20 and 24 in a row at
        // y 0 put it at 0 + 24 + 1 = 25.
        if (p.x + w + kGap > kPageSize) {
            p.x = 0;
            p.y += p.rowHeight + kGap;
            p.rowHeight = 0;
        }
        if (p.y + h + kGap <= kPageSize) {
            x = p.x;
            y = p.y;
            p.x += w + kGap;
            p.rowHeight = std::max(p.rowHeight, h);
            page = &p;
            return true;
        }
    }
    Page fresh;
    glGenTextures(1, &fresh.texture);
    glBindTexture(GL_TEXTURE_2D, fresh.texture);
    // Zero coverage in the gaps lets a filtered glyph edge fade out instead of picking up
    // undefined texels.
    std::vector<unsigned char> zeros(static_cast<std::size_t>(kPageSize) * kPageSize, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kPageSize, kPageSize, 0, GL_RED, GL_UNSIGNED_BYTE, zeros.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    pages_.push_back(fresh);
    // Recurses once: the new page's cursor is at 0, 0 and the check at the top proved that the
    // size fits.
    return Reserve(w, h, x, y, page);
}

const AtlasGlyph& GlyphAtlas::Solid() {
    if (solid_.texture) return solid_;
    // Sampled at the centre of a 2 x 2 block, linear filtering reads only the block.
    int px = 0, py = 0;
    Page* page = nullptr;
    if (!Reserve(2, 2, px, py, page)) return solid_;
    const unsigned char full[4] = {255, 255, 255, 255};
    glBindTexture(GL_TEXTURE_2D, page->texture);
    // With the default alignment of 4, the second row would be read from byte 4, past the end of
    // the array.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, px, py, 2, 2, GL_RED, GL_UNSIGNED_BYTE, full);
    solid_.texture = page->texture;
    // The point where the block's four texels meet: a block at 0, 0 gives 1 / 1024 on both axes.
    solid_.uvMin = solid_.uvMax = glm::vec2(px + 1, py + 1) / float(kPageSize);
    solid_.size = glm::vec2(2.0f);
    return solid_;
}

const AtlasGlyph& GlyphAtlas::Get(char32_t code, int size, bool bold) {
    auto key = std::make_tuple(code, size, bold);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    // Inserted before rendering, so a glyph that is blank or fails is remembered with texture 0
    // and not tried again.
    AtlasGlyph& glyph = glyphs_[key];

    GlyphBitmap bitmap;
    if (!fonts_.Render(code, size, bold, bitmap) || bitmap.width == 0) return glyph;
    int px = 0, py = 0;
    Page* page = nullptr;
    if (Reserve(bitmap.width, bitmap.height, px, py, page)) {
        glBindTexture(GL_TEXTURE_2D, page->texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, px, py, bitmap.width, bitmap.height, GL_RED, GL_UNSIGNED_BYTE,
                        bitmap.coverage.data());
        glyph.texture = page->texture;
        glyph.uvMin = glm::vec2(px, py) / float(kPageSize);
        glyph.uvMax = glm::vec2(px + bitmap.width, py + bitmap.height) / float(kPageSize);
        glyph.size = glm::vec2(bitmap.width, bitmap.height);
        glyph.offset = bitmap.offset;
    }
    return glyph;
}

}  // namespace mv
