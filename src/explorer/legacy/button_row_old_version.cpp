#include "explorer/legacy/button_row_old_version.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace moravel {

namespace {

constexpr float kTarget = 88.0f;  // the smallest touch target, in canvas units

// A generous estimate of a one-line caption's box: 0.66 em a letter (wider than the font's
// mean, so wide letters fit) plus one for slack, 1.5 em a line, and an inset on each side.
float Letters(const std::string& s) {
    return static_cast<float>(std::count_if(s.begin(), s.end(), [](unsigned char c) { return (c & 0xC0) != 0x80; }));
}

glm::vec2 CaptionBox(const std::string& caption, float px) {
    const float letters = Letters(caption);
    const float inset = 0.5f * px;
    return {0.66f * px * (letters + 1) + 2 * inset, 1.5f * px + inset};
}

}  // namespace

ButtonRow LayOutButtonRow(glm::vec2 screen, float factor, float plate, int fontSize, float textScale, float unit,
                          float viewShare, const std::array<std::string, 4>& captions, const std::string& fullscreen) {
    const float f = factor, W = screen.x, H = screen.y;
    ButtonRow row;
    if (textScale <= 1.0f) {
        row.side = plate;
        row.iconsY = H - plate - 5 * f;
        for (int i = 0; i < 4; ++i) row.text[i] = {10 * f * (i + 1) + plate * i, row.iconsY, plate, plate};
        row.fullscreen = {viewShare * W - plate - 7 * f, 5 * f, plate, plate};
        return row;
    }
    const float px = static_cast<float>(fontSize) * textScale;
    row.side = std::max(plate, kTarget * unit);
    const float gap = std::max(10 * f, 8.0f);
    float height = row.side;
    std::array<float, 4> widths{};
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 box = CaptionBox(captions[i], px);
        widths[i] = std::max(row.side, box.x);
        height = std::max(height, box.y);
    }
    // Rows from the left edge to the 3D view's right edge, where the information starts.
    const float left = 10 * f, limit = viewShare * W - gap;
    std::array<int, 4> rowOf{};
    float x = left;
    int rows = 1;
    for (int i = 0; i < 4; ++i) {
        if (x > left && x + widths[i] > limit) {
            ++rows;
            x = left;
        }
        rowOf[i] = rows - 1;
        row.text[i] = {x, 0, widths[i], height};
        x += widths[i] + gap;
    }
    const float bottom = H - 5 * f;
    for (int i = 0; i < 4; ++i) row.text[i].y = bottom - (rows - rowOf[i]) * (height + gap) + gap;
    row.iconsY = row.text[0].y - gap - row.side;
    const glm::vec2 box = CaptionBox(fullscreen, px);
    const float w = std::max(row.side, box.x), h = std::max(row.side, box.y);
    row.fullscreen = {std::max(left + row.side + gap, viewShare * W - w - 7 * f), 5 * f, w, h};
    return row;
}

float PageTextHeight(const std::string& text, float px, float width) {
    // Words wrap whole, so a line holds a little less than its letters' share of the width.
    const float perLine = std::max(1.0f, std::floor(width / (0.66f * px)));
    float lines = 0;
    std::istringstream paragraphs(text);
    for (std::string paragraph; std::getline(paragraphs, paragraph);)
        lines += std::max(1.0f, std::ceil(Letters(paragraph) / perLine));
    return lines * 1.5f * px + px;
}

}  // namespace moravel
