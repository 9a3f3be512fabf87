#include "platform/backend/gl/glyph_atlas.h"

#include "platform/backend/gl/gl_api.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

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
    std::vector<unsigned char> zeros(static_cast<std::size_t>(kPageSize) * kPageSize, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kPageSize, kPageSize, 0, GL_RED, GL_UNSIGNED_BYTE, zeros.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    pages_.push_back(fresh);
    return Reserve(w, h, x, y, page);
}

const AtlasGlyph& GlyphAtlas::Get(char32_t code, int size, bool bold) {
    auto key = std::make_tuple(code, size, bold);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    AtlasGlyph& glyph = glyphs_[key];

    TTF_Font* font = fonts_.Font(size, bold);
    int minx = 0, maxx, miny, maxy, advance;
    if (!font || TTF_GlyphMetrics32(font, code, &minx, &maxx, &miny, &maxy, &advance) != 0) return glyph;
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, code, SDL_Color{255, 255, 255, 255});
    if (!rendered) return glyph;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!argb) return glyph;

    // The surface spans the whole line height with the pen at x = -min(0, minx) and the
    // baseline at the font's ascent; crop it to the inked pixels.
    SDL_LockSurface(argb);
    auto alpha = [&](int x, int y) {
        return static_cast<unsigned char>(static_cast<const Uint32*>(
            static_cast<const void*>(static_cast<const unsigned char*>(argb->pixels) + y * argb->pitch))[x] >> 24);
    };
    int x0 = argb->w, y0 = argb->h, x1 = -1, y1 = -1;
    for (int y = 0; y < argb->h; ++y)
        for (int x = 0; x < argb->w; ++x)
            if (alpha(x, y)) {
                x0 = std::min(x0, x); x1 = std::max(x1, x);
                y0 = std::min(y0, y); y1 = std::max(y1, y);
            }
    if (x1 >= 0) {
        const int w = x1 - x0 + 1, h = y1 - y0 + 1;
        std::vector<unsigned char> coverage(static_cast<std::size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) coverage[static_cast<std::size_t>(y) * w + x] = alpha(x0 + x, y0 + y);
        int px = 0, py = 0;
        Page* page = nullptr;
        if (Reserve(w, h, px, py, page)) {
            glBindTexture(GL_TEXTURE_2D, page->texture);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexSubImage2D(GL_TEXTURE_2D, 0, px, py, w, h, GL_RED, GL_UNSIGNED_BYTE, coverage.data());
            glyph.texture = page->texture;
            glyph.uvMin = glm::vec2(px, py) / float(kPageSize);
            glyph.uvMax = glm::vec2(px + w, py + h) / float(kPageSize);
            glyph.size = glm::vec2(w, h);
            glyph.offset = glm::vec2(std::min(0, minx) + x0, y0 - TTF_FontAscent(font));
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return glyph;
}

}  // namespace mv
