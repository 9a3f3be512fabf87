// DejaVu Sans (regular and bold) opened with SDL2_ttf at each pixel size in use. DejaVu
// covers every character of the course content, Greek letters and arrows included.
//
// The fonts are looked for in the content folder's "fonts" folder first, then in the
// folders where Debian (fonts-dejavu-core) and other systems install them.
#pragma once

#include "platform/backend/gl/font_metrics.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace mv {

class FontLibrary : public FontMetrics {
public:
    FontLibrary() = default;
    ~FontLibrary() override;
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Finds both faces; false with a message naming the folders searched when one is missing.
    bool Open(const std::string& contentDir, std::string& error);
    static std::vector<std::string> SearchFolders(const std::string& contentDir);

    // Sizes are clamped to 1..512 pixels.
    TTF_Font* Font(int size, bool bold);
    bool HasGlyph(char32_t code, bool bold);

    float Advance(char32_t code, int size, bool bold) override;
    float Kerning(char32_t previous, char32_t code, int size, bool bold) override;
    float LineHeight(int size, bool bold) override;
    float Ascent(int size, bool bold) override;

private:
    std::string paths_[2];  // regular, bold
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::map<std::tuple<char32_t, int, bool>, float> advances_;
};

}  // namespace mv
