// Layout of the explorer's help screen: the items flow down three columns in reading order
// (two on a portrait canvas, 720 units wide), split where the columns come out most even,
// and each item takes a share of its column's height in proportion to its text. The shares
// are anchors, so the cells grow with the canvas (1280 × 720 canvas units at 16:9, 1280 × 960
// at 4:3, 720 × 1280 in portrait).
#pragma once

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace moravel {

struct HelpText {
    std::string title, text;
};

// The screen's shape for a canvas orientation: columns, the canvas width they share and the
// height of the top row (the screen's title and how to close it; two lines in portrait).
struct HelpShape {
    int columns = 3;
    float canvasWidth = 1280.0f;
    float areaTop = 56.0f;
};
HelpShape HelpShapeFor(bool portrait);

struct HelpSlot {
    int column = 0;
    int columns = 3;
    float top = 0.0f, bottom = 1.0f;  // share of the cells area from its top, 0..1
    float titleHeight = 0.0f;         // canvas units
};

namespace help {
inline constexpr int kTitleSize = 24;
inline constexpr int kTextSize = 22;
inline constexpr float kGap = 6.0f;      // between cells
inline constexpr float kPadding = 6.0f;  // inside a cell, around its words
inline constexpr float kTitleLine = 29.0f;
inline constexpr float kTextLine = 26.0f;
// Insets of the cells area in the help panel (left, bottom, right); the top one is the
// shape's areaTop.
inline constexpr float kAreaLeft = 8.0f, kAreaBottom = 6.0f, kAreaRight = 8.0f;
// Insets of the help panel in the canvas.
inline constexpr float kPanelInset = 4.0f;
}  // namespace help

std::vector<HelpSlot> HelpLayout(const std::vector<HelpText>& items, const HelpShape& shape);

// Size of the box an item's text gets in a cells area of this size (canvas units).
glm::vec2 HelpTextBox(const HelpSlot& slot, glm::vec2 area);
glm::vec2 HelpTitleBox(const HelpSlot& slot, glm::vec2 area);

// The cells area of the help panel on a canvas of this size.
glm::vec2 HelpArea(glm::vec2 canvas, const HelpShape& shape);

}  // namespace moravel
