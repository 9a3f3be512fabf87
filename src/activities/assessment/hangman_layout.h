// Where the hangman board's parts go when the learner's text size is above the authored one
// (or the screen is upright, where the authored board is wider than the view): the hint, the
// word's tiles and the keyboard grow with it (the keys never under a 48 dp target) and stack
// downward from the board's top, which the scene keeps under the page's header as the page
// scrolls; the tiles wrap between words and the keys into shorter rows where the view is
// narrow. Sizes are world units of the orthographic view the board is seen through, heights
// from the board's top.
#pragma once

#include <glm/glm.hpp>

#include <cstddef>
#include <string>
#include <vector>

namespace moravel {

struct HangmanLayout {
    bool large = false;  // false: the board as authored
    float width = 0;     // the room across, less the margins
    // The hint's and the tiles' room across and its centre (beside what the page keeps at
    // the top right).
    float textWidth = 0, textCentre = 0;
    float margin = 0;
    float unitsPerWorld = 1;  // canvas units per world unit
    // The hint: its character size, its lines' length in characters and their height.
    float hintCharacterSize = 0;
    std::size_t hintWrap = 60;
    float hintLine = 0;
    float tileEm = 0;  // a tile letter's size, at most (a long word makes every tile smaller)
    // The keys, row by row, their side, their letters' character size and the gap between them.
    std::vector<std::u16string> rows;
    float keySide = 0, keyGap = 0, keyCharacterSize = 0;
    float keyboardHeight() const;
    float keyboardWidth() const;
    // A key's centre in the keyboard, from the keyboard's centre.
    glm::vec2 KeyAt(std::size_t row, std::size_t column) const;
};

// `view` is the board's view in world units, `unitsPerWorld` canvas units per world unit,
// `besideRight` the canvas units at the right that the hint and the tiles leave free.
HangmanLayout LayOutHangman(glm::vec2 view, float unitsPerWorld, float textScale, float besideRight = 0);

// The word's tiles at a larger text size: each character's line and column, and the tile
// letter's size, so that words stay whole on their lines (a word longer than a line makes
// every tile smaller).
struct HangmanTiles {
    std::vector<glm::ivec2> at;   // line, column of each character (spaces included)
    std::vector<int> lineLength;  // characters on each line
    float em = 0;
    float Pitch() const { return 1.06f * em; }
    float LineHeight() const { return 1.3f * em; }
    float Height() const { return static_cast<float>(lineLength.size()) * LineHeight(); }
};
HangmanTiles LayOutHangmanTiles(const std::u16string& word, float width, float em);

}  // namespace moravel
