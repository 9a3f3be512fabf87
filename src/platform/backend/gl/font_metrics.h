// What text layout needs to know of a font, in pixels at a given pixel size. The desktop
// backend answers from DejaVu Sans (FontLibrary); tests may answer with fixed figures.
#pragma once

namespace mv {

class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    virtual float Advance(char32_t code, int size, bool bold) = 0;
    virtual float Kerning(char32_t previous, char32_t code, int size, bool bold) = 0;
    virtual float LineHeight(int size, bool bold) = 0;
    virtual float Ascent(int size, bool bold) = 0;
};

}  // namespace mv
