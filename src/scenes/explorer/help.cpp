#include "scenes/explorer/help.h"

#include "scenes/explorer/parts.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace moravel {

namespace {

float ColumnWidth(float areaWidth, int columns) { return (areaWidth - help::kGap * (columns - 1)) / columns; }

// Width of a cell's words on the shape's canvas width.
float WordsWidth(const HelpShape& shape) {
    return ColumnWidth(shape.canvasWidth - 2 * help::kPanelInset - help::kAreaLeft - help::kAreaRight, shape.columns) -
           2 * help::kPadding;
}

// Lines the words take when wrapped at word ends, with the body font's mean advance (about
// half an em, a little more in bold).
float Lines(const std::string& words, int size, float em, float width) {
    const auto perLine = static_cast<std::size_t>(std::max(1.0f, std::floor(width / (em * static_cast<float>(size)))));
    const std::string wrapped = WrapText(words, perLine);
    return 1.0f + static_cast<float>(std::count(wrapped.begin(), wrapped.end(), '\n'));
}

float TitleHeight(const std::string& title, float width) {
    return Lines(title, help::kTitleSize, 0.58f, width) * help::kTitleLine;
}

}  // namespace

HelpShape HelpShapeFor(bool portrait) { return portrait ? HelpShape{2, 720.0f, 112.0f} : HelpShape{}; }

std::vector<HelpSlot> HelpLayout(const std::vector<HelpText>& items, const HelpShape& shape) {
    const std::size_t n = items.size();
    const float width = WordsWidth(shape);
    std::vector<float> weight(n);
    for (std::size_t i = 0; i < n; ++i)
        weight[i] = TitleHeight(items[i].title, width) +
                    Lines(items[i].text, help::kTextSize, 0.5f, width) * help::kTextLine + 2 * help::kPadding +
                    help::kGap;
    // Cuts split the items into one run per column, in order; keep the cuts whose tallest
    // run is the least tall.
    auto sum = [&](std::size_t from, std::size_t to) {
        return std::accumulate(weight.begin() + from, weight.begin() + to, 0.0f);
    };
    const int columns = std::max(1, shape.columns);
    std::vector<std::size_t> cuts(columns + 1, n), best;
    cuts[0] = 0;
    float bestTallest = -1.0f;
    // Every way of placing the inner cuts in order (a handful of items, two or three columns).
    auto search = [&](auto&& self, int c, std::size_t from) -> void {
        if (c == columns) {
            float tallest = 0.0f;
            for (int k = 0; k < columns; ++k) tallest = std::max(tallest, sum(cuts[k], cuts[k + 1]));
            if (bestTallest < 0.0f || tallest < bestTallest) bestTallest = tallest, best = cuts;
            return;
        }
        for (std::size_t at = from; at <= n; ++at) {
            cuts[c] = at;
            self(self, c + 1, at);
        }
        cuts[c] = n;
    };
    search(search, 1, 0);
    cuts = best;
    std::vector<HelpSlot> slots(n);
    for (int c = 0; c < columns; ++c) {
        const float total = sum(cuts[c], cuts[c + 1]);
        float at = 0.0f;
        for (std::size_t i = cuts[c]; i < cuts[c + 1]; ++i) {
            slots[i].column = c;
            slots[i].columns = columns;
            slots[i].top = at / total;
            at += weight[i];
            slots[i].bottom = at / total;
            slots[i].titleHeight = TitleHeight(items[i].title, width);
        }
    }
    return slots;
}

glm::vec2 HelpTitleBox(const HelpSlot& slot, glm::vec2 area) {
    return {ColumnWidth(area.x, slot.columns) - 2 * help::kPadding, slot.titleHeight};
}

glm::vec2 HelpTextBox(const HelpSlot& slot, glm::vec2 area) {
    const float cell = (slot.bottom - slot.top) * area.y - help::kGap;
    return {ColumnWidth(area.x, slot.columns) - 2 * help::kPadding, cell - slot.titleHeight - 2 * help::kPadding};
}

glm::vec2 HelpArea(glm::vec2 canvas, const HelpShape& shape) {
    return {canvas.x - 2 * help::kPanelInset - help::kAreaLeft - help::kAreaRight,
            canvas.y - 2 * help::kPanelInset - shape.areaTop - help::kAreaBottom};
}

}  // namespace moravel
