// The font decoder of the browser build: stb_truetype over the font files read whole. Sizes
// are em sizes in pixels, as SDL2_ttf gives them at 72 dpi, so layout matches the desktop.
#include "platform/backend/gl/font_library.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace mv {

// Holds both font files in memory. One stbtt_fontinfo per face serves every size, as the scale is
// worked out at each call. `info` points into `data`, so the bytes must stay in place for as long
// as the face is used.
struct FontLibrary::Faces {
    std::vector<unsigned char> data[2];
    stbtt_fontinfo info[2];
    bool open[2] = {false, false};

    bool Load(int face, const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        data[face].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // A file that cannot be read leaves the vector empty, and the test stops before the parser
        // looks at bytes that are not there.
        open[face] = !data[face].empty() &&
                     stbtt_InitFont(&info[face], data[face].data(), stbtt_GetFontOffsetForIndex(data[face].data(), 0));
        return open[face];
    }
    // Null for a face that is not loaded; the callers then return false, 0 or the size itself.
    const stbtt_fontinfo* Face(bool bold) const { return open[bold ? 1 : 0] ? &info[bold ? 1 : 0] : nullptr; }
    // The factor from font units to pixels. With 2048 units to the em, size 16 gives 16 / 2048, so
    // a width of 1024 units becomes 8 pixels.
    static float Scale(const stbtt_fontinfo* f, int size) {
        return stbtt_ScaleForMappingEmToPixels(f, static_cast<float>(std::clamp(size, 1, 512)));
    }
};

FontLibrary::FontLibrary() : faces_(std::make_unique<Faces>()) {}
FontLibrary::~FontLibrary() = default;

// Both faces are read and parsed here, so a bad bold file fails the call as well as a bad regular
// one.
bool FontLibrary::Open(const std::string& contentDir, std::string& error) {
    if (!FindFaces(contentDir, error)) return false;
    for (int face = 0; face < 2; ++face)
        if (!faces_->Load(face, paths_[face])) {
            error = "cannot open " + paths_[face] + ": not a TrueType font";
            return false;
        }
    return true;
}

bool FontLibrary::HasGlyph(char32_t code, bool bold) {
    const auto* f = faces_->Face(bold);
    return f && stbtt_FindGlyphIndex(f, static_cast<int>(code)) != 0;
}

bool FontLibrary::Render(char32_t code, int size, bool bold, GlyphBitmap& out) {
    out = GlyphBitmap{};
    const auto* f = faces_->Face(bold);
    if (!f) return false;
    const int glyph = stbtt_FindGlyphIndex(f, static_cast<int>(code));
    // Index 0 is the font's missing-glyph shape, which must not be drawn in place of the
    // character.
    if (glyph == 0 && code != U' ') return false;
    const float scale = Faces::Scale(f, size);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The box is relative to the pen on the baseline, y down. A box from (1, -11) to (9, 0) gives
    // a bitmap of 8 x 11 at offset (1, -11), with no cropping needed.
    stbtt_GetGlyphBitmapBox(f, glyph, scale, scale, &x0, &y0, &x1, &y1);
    if (x1 <= x0 || y1 <= y0) return true;  // blank: nothing inked
    out.width = x1 - x0;
    out.height = y1 - y0;
    out.coverage.assign(static_cast<std::size_t>(out.width) * out.height, 0);
    // The stride equals the width, as coverage is packed without gaps between rows.
    stbtt_MakeGlyphBitmap(f, out.coverage.data(), out.width, out.height, out.width, scale, scale, glyph);
    out.offset = glm::vec2(x0, y0);
    return true;
}

// Rounded to whole pixels and remembered per character, size and weight: 1303 units at 16 / 2048
// are 10.18, so 10.
float FontLibrary::Advance(char32_t code, int size, bool bold) {
    auto key = std::make_tuple(code, size, bold);
    auto it = advances_.find(key);
    if (it != advances_.end()) return it->second;
    const auto* f = faces_->Face(bold);
    float advance = 0.0f;
    if (f) {
        int width = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(f, static_cast<int>(code), &width, &bearing);
        advance = std::round(width * Faces::Scale(f, size));
    }
    return advances_[key] = advance;
}

// Rounding drops small corrections: at 16 / 2048, -50 units (-0.39) come to nothing and -76
// (-0.59) to -1.
float FontLibrary::Kerning(char32_t previous, char32_t code, int size, bool bold) {
    const auto* f = faces_->Face(bold);
    if (!f) return 0.0f;
    return std::round(stbtt_GetCodepointKernAdvance(f, static_cast<int>(previous), static_cast<int>(code)) *
                      Faces::Scale(f, size));
}

float FontLibrary::LineHeight(int size, bool bold) {
    const auto* f = faces_->Face(bold);
    if (!f) return static_cast<float>(size);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(f, &ascent, &descent, &gap);
    // The descent is negative below the baseline, so subtracting it adds to the height. An ascent
    // of 1901, a descent of -483 and no gap make 2384 units, 18.6 pixels at 16 / 2048, rounded up
    // to 19.
    return std::ceil((ascent - descent + gap) * Faces::Scale(f, size));
}

float FontLibrary::Ascent(int size, bool bold) {
    const auto* f = faces_->Face(bold);
    if (!f) return static_cast<float>(size);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(f, &ascent, &descent, &gap);
    return std::ceil(ascent * Faces::Scale(f, size));
}

}  // namespace mv
