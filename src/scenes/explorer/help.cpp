#include "scenes/explorer/help.h"

#include "scenes/explorer/parts.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace moravel {

namespace {

float ColumnWidth(float areaWidth) { return (areaWidth - help::kGap * (help::kColumns - 1)) / help::kColumns; }

// Width of a cell's words on the 1280-unit-wide canvas.
constexpr float kWordsWidth =
    (1280.0f - 2 * help::kPanelInset - help::kAreaLeft - help::kAreaRight - help::kGap * (help::kColumns - 1)) /
        help::kColumns -
    2 * help::kPadding;

// Lines the words take when wrapped at word ends, with the body font's mean advance (about
// half an em, a little more in bold).
float Lines(const std::string& words, int size, float em) {
    const auto perLine =
        static_cast<std::size_t>(std::max(1.0f, std::floor(kWordsWidth / (em * static_cast<float>(size)))));
    const std::string wrapped = WrapText(words, perLine);
    return 1.0f + static_cast<float>(std::count(wrapped.begin(), wrapped.end(), '\n'));
}

float TitleHeight(const std::string& title) { return Lines(title, help::kTitleSize, 0.58f) * help::kTitleLine; }

}  // namespace

std::vector<HelpSlot> HelpLayout(const std::vector<HelpText>& items) {
    const std::size_t n = items.size();
    std::vector<float> weight(n);
    for (std::size_t i = 0; i < n; ++i)
        weight[i] = TitleHeight(items[i].title) + Lines(items[i].text, help::kTextSize, 0.5f) * help::kTextLine +
                    2 * help::kPadding + help::kGap;
    // Two cuts split the items into three runs in order; keep the cuts whose tallest run is
    // the least tall.
    auto sum = [&](std::size_t from, std::size_t to) {
        return std::accumulate(weight.begin() + from, weight.begin() + to, 0.0f);
    };
    std::size_t bestA = std::min<std::size_t>(n, 1), bestB = std::min<std::size_t>(n, 2);
    float best = -1.0f;
    for (std::size_t a = 0; a <= n; ++a)
        for (std::size_t b = a; b <= n; ++b) {
            const float tallest = std::max({sum(0, a), sum(a, b), sum(b, n)});
            if (best < 0.0f || tallest < best) best = tallest, bestA = a, bestB = b;
        }
    std::vector<HelpSlot> slots(n);
    const std::size_t cuts[] = {0, bestA, bestB, n};
    for (int c = 0; c < help::kColumns; ++c) {
        const float total = sum(cuts[c], cuts[c + 1]);
        float at = 0.0f;
        for (std::size_t i = cuts[c]; i < cuts[c + 1]; ++i) {
            slots[i].column = c;
            slots[i].top = at / total;
            at += weight[i];
            slots[i].bottom = at / total;
            slots[i].titleHeight = TitleHeight(items[i].title);
        }
    }
    return slots;
}

glm::vec2 HelpTitleBox(const HelpSlot& slot, glm::vec2 area) {
    return {ColumnWidth(area.x) - 2 * help::kPadding, slot.titleHeight};
}

glm::vec2 HelpTextBox(const HelpSlot& slot, glm::vec2 area) {
    const float cell = (slot.bottom - slot.top) * area.y - help::kGap;
    return {ColumnWidth(area.x) - 2 * help::kPadding, cell - slot.titleHeight - 2 * help::kPadding};
}

glm::vec2 HelpArea(glm::vec2 canvas) {
    return {canvas.x - 2 * help::kPanelInset - help::kAreaLeft - help::kAreaRight,
            canvas.y - 2 * help::kPanelInset - help::kAreaTop - help::kAreaBottom};
}

}  // namespace moravel
