/*
 * Computes contrast from the bottom up: channels are linearised, weighted into a luminance, and
 * two luminances make a ratio. The check flattens translucent colours first, because the ratio
 * itself ignores alpha, and keeps the lowest result per pair.
 */
#include "contrast.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace moravel::contrast {

namespace {

double Linear(float channel) {
    // Clamping keeps a channel outside 0 to 1 from pushing the ratio past 21.
    const double c = std::clamp(channel, 0.0f, 1.0f);
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

double Luminance(glm::vec4 colour) {
    return 0.2126 * Linear(colour.r) + 0.7152 * Linear(colour.g) + 0.0722 * Linear(colour.b);
}

double Ratio(glm::vec4 a, glm::vec4 b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

glm::vec4 Over(glm::vec4 top, glm::vec4 below) {
    return glm::vec4(glm::vec3(top) * top.a + glm::vec3(below) * (1.0f - top.a), 1.0f);
}

std::vector<Verdict> Check(const std::vector<Pair>& pairs) {
    std::vector<Verdict> out;
    for (const auto& p : pairs) {
        // 21 is the highest possible ratio, so the first scene can only lower or equal it.
        double worst = 21.0;
        for (glm::vec4 scene : {glm::vec4(0, 0, 0, 1), glm::vec4(1, 1, 1, 1)}) {
            const glm::vec4 backdrop = Over(p.background, scene);
            // The foreground goes over the flattened backdrop, so its own alpha lowers the
            // contrast too.
            worst = std::min(worst, Ratio(Over(p.foreground, backdrop), backdrop));
        }
        // The verdict points into the caller's vector, which must outlive it and not be
        // reallocated.
        out.push_back({&p, worst, worst >= p.required});
    }
    return out;
}

std::string Hex(glm::vec4 colour) {
    char text[16];
    auto byte = [](float c) { return static_cast<int>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); };
    if (colour.a < 0.999f)
        std::snprintf(text, sizeof text, "#%02X%02X%02X/%02d%%", byte(colour.r), byte(colour.g), byte(colour.b),
                      static_cast<int>(std::lround(colour.a * 100)));
    else std::snprintf(text, sizeof text, "#%02X%02X%02X", byte(colour.r), byte(colour.g), byte(colour.b));
    return text;
}

}  // namespace moravel::contrast
