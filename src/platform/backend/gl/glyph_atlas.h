// Glyph bitmaps from the font library packed into single-channel atlas textures, one set of pages
// shared by every size and face, each glyph rendered the first time it is drawn. The first
// page also holds a small block of full coverage for plain rectangles, so that panels and
// their labels share one texture: one draw call, and on a software rasteriser one compiled
// variant of the quad program instead of one per texture format (each costs tens of
// milliseconds on a start with an empty shader cache).
#pragma once

#include "platform/backend/gl/font_library.h"

#include <glm/glm.hpp>

#include <map>
#include <tuple>
#include <vector>

namespace mv {

struct AtlasGlyph {
    unsigned texture = 0;                // 0: nothing to draw (a blank glyph)
    glm::vec2 uvMin{0.0f}, uvMax{0.0f};  // uvMin at the bitmap's top-left
    glm::vec2 size{0.0f};                // bitmap pixels
    glm::vec2 offset{0.0f};              // bitmap top-left from the pen, y down
};

class GlyphAtlas {
public:
    static constexpr int kPageSize = 1024;

    explicit GlyphAtlas(FontLibrary& fonts) : fonts_(fonts) {}
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    const AtlasGlyph& Get(char32_t code, int size, bool bold);
    // Full coverage, uvMin == uvMax: a rectangle drawn with it in glyph mode is its colour.
    const AtlasGlyph& Solid();

private:
    struct Page {
        unsigned texture = 0;
        int x = 0, y = 0, rowHeight = 0;  // shelf packing cursor
    };
    bool Reserve(int w, int h, int& x, int& y, Page*& page);

    FontLibrary& fonts_;
    std::vector<Page> pages_;
    std::map<std::tuple<char32_t, int, bool>, AtlasGlyph> glyphs_;
    AtlasGlyph solid_;
};

}  // namespace mv
