// DejaVu Sans (regular and bold) at each pixel size in use. DejaVu covers every character of
// the course content, Greek letters and arrows included. The glyphs are rasterised by one of
// two decoders, chosen at link time: SDL2_ttf on the desktop, stb_truetype in the browser.
//
// The fonts are looked for in the content folder's "fonts" folder first, then in the
// folders where Debian (fonts-dejavu-core) and other systems install them.
#pragma once

#include "platform/backend/gl/font_metrics.h"

#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace mv {

// One glyph's inked pixels, cropped: single-channel coverage, top row first.
struct GlyphBitmap {
    int width = 0, height = 0;  // 0 x 0 for a blank glyph (a space)
    std::vector<unsigned char> coverage;
    glm::vec2 offset{0.0f};  // bitmap top-left from the pen, y down
};

class FontLibrary : public FontMetrics {
public:
    FontLibrary();
    ~FontLibrary() override;
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Finds both faces; false with a message naming the folders searched when one is missing.
    bool Open(const std::string& contentDir, std::string& error);
    static std::vector<std::string> SearchFolders(const std::string& contentDir);

    bool HasGlyph(char32_t code, bool bold);
    // False when the face has no such glyph; sizes are clamped to 1..512 pixels.
    bool Render(char32_t code, int size, bool bold, GlyphBitmap& out);

    float Advance(char32_t code, int size, bool bold) override;
    float Kerning(char32_t previous, char32_t code, int size, bool bold) override;
    float LineHeight(int size, bool bold) override;
    float Ascent(int size, bool bold) override;

private:
    struct Faces;  // the decoder's open faces
    // The paths of both faces, or false with the message of Open.
    bool FindFaces(const std::string& contentDir, std::string& error);

    std::string paths_[2];  // regular, bold
    std::unique_ptr<Faces> faces_;
    std::map<std::tuple<char32_t, int, bool>, float> advances_;
};

}  // namespace mv
