#include "activities/assessment/hangman_layout.h"

#include "activities/assessment/hangman_text.h"

#include <algorithm>
#include <cmath>

namespace moravel {

namespace {

constexpr float kMargin = 16;      // canvas units kept free at the screen's edges
constexpr float kKeyTarget = 96;   // 48 dp
constexpr float kKeyGap = 8;
constexpr float kFontUnits = 32;   // the board's labels' font size
// Average advance of the board's font, generous, in ems.
constexpr float kAdvance = 0.62f;

}  // namespace

float HangmanLayout::keyboardHeight() const {
    const auto n = static_cast<float>(rows.size());
    return n * keySide + (n - 1) * keyGap;
}

float HangmanLayout::keyboardWidth() const {
    std::size_t most = 0;
    for (const auto& row : rows) most = std::max(most, row.size());
    return static_cast<float>(most) * (keySide + keyGap) - keyGap;
}

glm::vec2 HangmanLayout::KeyAt(std::size_t row, std::size_t column) const {
    const float n = static_cast<float>(rows[row].size());
    const float pitch = keySide + keyGap;
    return {(static_cast<float>(column) - (n - 1) / 2) * pitch,
            keyboardHeight() / 2 - keySide / 2 - static_cast<float>(row) * pitch};
}

HangmanLayout LayOutHangman(glm::vec2 view, float unitsPerWorld, float textScale, float besideRight) {
    HangmanLayout out;
    // Upright the authored board is wider than the view, so it is laid out anew there too.
    if ((textScale <= 1.0f && view.x >= view.y) || unitsPerWorld <= 0) return out;
    out.large = true;
    const float u = unitsPerWorld;
    out.unitsPerWorld = u;
    out.margin = kMargin / u;
    out.width = view.x - 2 * out.margin;
    const float beside = besideRight > 0 ? besideRight / u + out.margin : 0.0f;
    out.textWidth = out.width - beside;
    out.textCentre = -beside / 2;

    // Body text for the hint, a label's size for the keys, a heading's for the tiles.
    const float hintEm = 32 * textScale / u;
    out.hintCharacterSize = hintEm / kFontUnits;
    out.hintWrap = static_cast<std::size_t>(std::max(8.0f, std::floor(out.textWidth / (kAdvance * hintEm))));
    out.hintLine = 1.25f * hintEm;
    out.tileEm = 40 * textScale / u;

    const float keyEm = 28 * textScale / u;
    out.keyCharacterSize = keyEm / kFontUnits;
    out.keySide = std::max(kKeyTarget / u, 1.75f * keyEm);
    out.keyGap = kKeyGap / u;
    const auto perRow = static_cast<std::size_t>(
        std::max(1.0f, std::floor((out.width + out.keyGap) / (out.keySide + out.keyGap))));
    const auto& authored = KeyboardRows();
    std::size_t widest = 0;
    for (const auto& row : authored) widest = std::max(widest, row.size());
    if (perRow >= widest) {
        out.rows = authored;
    } else {  // the same keys in order, in rows as long as the view holds
        std::u16string all;
        for (const auto& row : authored) all += row;
        for (std::size_t i = 0; i < all.size(); i += perRow) out.rows.push_back(all.substr(i, perRow));
    }
    return out;
}

HangmanTiles LayOutHangmanTiles(const std::u16string& word, float width, float em) {
    // The pieces a line may break between: words, and the parts of a word after its hyphens.
    struct Piece {
        std::size_t start, length;
        bool joined;  // follows the one before without a space
    };
    std::vector<Piece> pieces;
    for (std::size_t i = 0; i < word.size();) {
        if (word[i] == u' ') {
            ++i;
            continue;
        }
        std::size_t end = word.find(u' ', i);
        if (end == std::u16string::npos) end = word.size();
        for (std::size_t from = i; from < end;) {
            std::size_t hyphen = word.find(u'-', from);
            const std::size_t to = hyphen == std::u16string::npos || hyphen >= end ? end : hyphen + 1;
            pieces.push_back({from, to - from, from != i});
            from = to;
        }
        i = end;
    }
    std::size_t longest = 1;
    for (const auto& p : pieces) longest = std::max(longest, p.length);
    HangmanTiles tiles;
    tiles.em = std::min(em, width / (1.06f * static_cast<float>(longest)));
    const auto perLine = static_cast<std::size_t>(std::max(1.0f, std::floor(width / tiles.Pitch())));
    tiles.at.assign(word.size(), glm::ivec2(0));
    tiles.lineLength.assign(1, 0);
    for (const Piece& piece : pieces) {
        const std::size_t used = static_cast<std::size_t>(tiles.lineLength.back());
        const std::size_t space = used > 0 && !piece.joined ? 1 : 0;
        if (used > 0 && used + space + piece.length > perLine) tiles.lineLength.push_back(0);
        const int line = static_cast<int>(tiles.lineLength.size()) - 1;
        int& column = tiles.lineLength.back();
        if (column > 0 && !piece.joined) tiles.at[piece.start - 1] = {line, column++};  // the space before
        for (std::size_t c = 0; c < piece.length; ++c) tiles.at[piece.start + c] = {line, column++};
    }
    return tiles;
}

}  // namespace moravel
