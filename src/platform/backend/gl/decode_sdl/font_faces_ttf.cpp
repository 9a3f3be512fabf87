// The font decoder of the desktop: SDL2_ttf, one TTF_Font per face and pixel size.
#include "platform/backend/gl/font_library.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>

namespace mv {

// Keeps one open TTF_Font for each pair of pixel size and weight, since a TTF_Font is opened at a
// fixed size. Fonts are opened at first use, owned by the map and closed together when the library
// goes.
struct FontLibrary::Faces {
    std::string paths[2];
    // Keyed by clamped size and bold. A null value is a remembered failure to open, so that the
    // file is not tried again for each glyph.
    std::map<std::pair<int, bool>, TTF_Font*> fonts;

    ~Faces() {
        for (auto& [key, font] : fonts)
            if (font) TTF_CloseFont(font);
    }
    TTF_Font* Font(int size, bool bold) {
        // Clamped before the key is made, so sizes outside the range share a font: 0 and 1 both
        // give the entry for 1, 600 and 512 the one for 512.
        size = std::clamp(size, 1, 512);
        auto key = std::make_pair(size, bold);
        auto it = fonts.find(key);
        if (it != fonts.end()) return it->second;
        TTF_Font* font = TTF_OpenFont(paths[bold ? 1 : 0].c_str(), size);
        if (font) TTF_SetFontKerning(font, 1);
        fonts[key] = font;
        return font;
    }
};

FontLibrary::FontLibrary() : faces_(std::make_unique<Faces>()) {}
FontLibrary::~FontLibrary() = default;

bool FontLibrary::Open(const std::string& contentDir, std::string& error) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = std::string("SDL2_ttf: ") + TTF_GetError();
        return false;
    }
    if (!FindFaces(contentDir, error)) return false;
    // Font() opens from these copies, so they have to be set before the first call to it.
    faces_->paths[0] = paths_[0];
    faces_->paths[1] = paths_[1];
    // Opening the regular face at 16 proves that the file is usable. The font stays in the map,
    // where HasGlyph finds it again; the bold face is opened when first asked for.
    if (!faces_->Font(16, false)) {
        error = "cannot open " + paths_[0] + ": " + TTF_GetError();
        return false;
    }
    return true;
}

// Which characters a face covers does not depend on the size, so any one size can answer.
bool FontLibrary::HasGlyph(char32_t code, bool bold) {
    TTF_Font* font = faces_->Font(16, bold);
    return font && TTF_GlyphIsProvided32(font, code);
}

// Draws the glyph in white with SDL2_ttf, then keeps just the alpha of the smallest box holding
// all its ink. `out` is reset first, so it is 0 x 0 on failure too.
bool FontLibrary::Render(char32_t code, int size, bool bold, GlyphBitmap& out) {
    out = GlyphBitmap{};
    TTF_Font* font = faces_->Font(size, bold);
    int minx = 0, maxx, miny, maxy, advance;
    if (!font || TTF_GlyphMetrics32(font, code, &minx, &maxx, &miny, &maxy, &advance) != 0) return false;
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, code, SDL_Color{255, 255, 255, 255});
    if (!rendered) return false;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!argb) return false;

    // The surface spans the whole line height with the pen at x = -min(0, minx) and the
    // baseline at the font's ascent; crop it to the inked pixels.
    SDL_LockSurface(argb);
    // The pitch counts bytes, so the row is found on a byte pointer before x counts whole pixels.
    // In ARGB8888 alpha is the top 8 bits of the 32-bit value, whatever the byte order of the
    // machine.
    auto alpha = [&](int x, int y) {
        return static_cast<unsigned char>(static_cast<const Uint32*>(static_cast<const void*>(
                                              static_cast<const unsigned char*>(argb->pixels) + y * argb->pitch))[x] >>
                                          24);
    };
    // Starts as an inside-out box that the first inked pixel replaces. x1 still at -1 after the
    // scan means there was no ink, as with a space; the glyph then stays 0 x 0 and the call still
    // succeeds.
    int x0 = argb->w, y0 = argb->h, x1 = -1, y1 = -1;
    for (int y = 0; y < argb->h; ++y)
        for (int x = 0; x < argb->w; ++x)
            if (alpha(x, y)) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 >= 0) {
        // Both bounds are inclusive, hence the + 1: ink from column 2 to column 9 is 8 wide.
        out.width = x1 - x0 + 1;
        out.height = y1 - y0 + 1;
        out.coverage.resize(static_cast<std::size_t>(out.width) * out.height);
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x)
                out.coverage[static_cast<std::size_t>(y) * out.width + x] = alpha(x0 + x, y0 + y);
        // Moves the crop from surface to pen coordinates. With minx -2 and x0 0 the bitmap starts
        // 2 pixels left of the pen; with y0 4 and an ascent of 15 its top is at -11, 11 pixels
        // above the baseline.
        out.offset = glm::vec2(std::min(0, minx) + x0, y0 - TTF_FontAscent(font));
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return true;
}

// Remembers each answer in advances_, a failed lookup as 0. The key holds the size as asked,
// before clamping.
float FontLibrary::Advance(char32_t code, int size, bool bold) {
    auto key = std::make_tuple(code, size, bold);
    auto it = advances_.find(key);
    if (it != advances_.end()) return it->second;
    int minx, maxx, miny, maxy, advance = 0;
    TTF_Font* font = faces_->Font(size, bold);
    if (!font || TTF_GlyphMetrics32(font, code, &minx, &maxx, &miny, &maxy, &advance) != 0) advance = 0;
    return advances_[key] = static_cast<float>(advance);
}

float FontLibrary::Kerning(char32_t previous, char32_t code, int size, bool bold) {
    TTF_Font* font = faces_->Font(size, bold);
    return font ? static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font, previous, code)) : 0.0f;
}

// Without a font the size itself stands in, so that lines still have a height.
float FontLibrary::LineHeight(int size, bool bold) {
    TTF_Font* font = faces_->Font(size, bold);
    return font ? static_cast<float>(TTF_FontLineSkip(font)) : static_cast<float>(size);
}

float FontLibrary::Ascent(int size, bool bold) {
    TTF_Font* font = faces_->Font(size, bold);
    return font ? static_cast<float>(TTF_FontAscent(font)) : static_cast<float>(size);
}

}  // namespace mv
