// Where the legacy explorer's immediate-mode buttons go: the four text buttons along the
// bottom, the view's icons and the full-screen button. At the authored text size they are
// the square plates as first drawn; larger, the text buttons grow with their captions (never
// under a touch target) and wrap into rows stacked upward within the 3D view's share of the
// width, with the view's icons on the row above them.
#pragma once

#include "platform/ui/gui.h"

#include <glm/glm.hpp>

#include <array>
#include <string>

namespace moravel {

struct ButtonRow {
    std::array<mv::Rect, 4> text;  // credits, language, help, course
    mv::Rect fullscreen;
    float side = 0;    // the icons' side
    float iconsY = 0;  // the top of the ruler and globe icons
};

// `screen` in pixels; `factor` the spacing scale; `plate` the authored button side; `fontSize`
// the captions' authored size; `textScale` the learner's text size; `unit` pixels per canvas
// unit; `viewShare` the share of the width the 3D view keeps while the information is shown.
ButtonRow LayOutButtonRow(glm::vec2 screen, float factor, float plate, int fontSize, float textScale, float unit,
                          float viewShare, const std::array<std::string, 4>& captions, const std::string& fullscreen);

// A generous height for a wrapped page text drawn `px` pixels high in a column `width` wide
// (the pages scroll what runs past the screen, so too much only leaves room at the end).
float PageTextHeight(const std::string& text, float px, float width);

}  // namespace moravel
