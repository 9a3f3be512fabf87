// Contrast ratios between the colours the UI draws, by the WCAG 2.1 formula.
#pragma once

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace moravel::contrast {

// Relative luminance of an sRGB colour (alpha ignored).
double Luminance(glm::vec4 colour);
// (lighter + 0.05) / (darker + 0.05): 1 to 21.
double Ratio(glm::vec4 a, glm::vec4 b);
// `top` with its alpha laid over the opaque `below`.
glm::vec4 Over(glm::vec4 top, glm::vec4 below);

// One thing drawn on a backdrop: a text colour on its panel (or a control on its track).
// A translucent backdrop is judged over both a black and a white scene behind it, and the
// worse of the two counts.
struct Pair {
    std::string what;
    glm::vec4 foreground;
    glm::vec4 background;
    double required;  // 4.5 for text, 3 for large text and for controls
};

struct Verdict {
    const Pair* pair;
    double ratio;
    bool passes;
};

std::vector<Verdict> Check(const std::vector<Pair>& pairs);
std::string Hex(glm::vec4 colour);

}  // namespace moravel::contrast
