// Room for texts at the learner's text size, for builders that grow their boxes with it:
// the height the longest of several texts takes, the width that keeps a word whole, and a
// vertical scroll area for what grows taller than the screen.
#pragma once

#include "scenes/ui_kit.h"

#include <string>
#include <vector>

namespace mv {
class ScrollList;
}

namespace moravel::ui {

// The height, in canvas units, the tallest of `texts` takes wrapped at `width` when drawn
// at `fontSize` scaled by the learner's text size; never less than `least`. When `least` is
// the box as authored for this width (`authored`) it is kept at the authored text size: the
// authored boxes were fitted to their texts by eye, closer than the estimate's margin.
float FitHeight(mv::Engine& engine, const std::vector<std::string>& texts, int fontSize, float width,
                float least = 0.0f, bool authored = true);
// The width the longest word of `texts` takes at `fontSize` scaled by the text size
// (generous, like the height estimate), so that a box this wide never breaks a word.
float WordWidth(mv::Engine& engine, const std::vector<std::string>& texts, int fontSize, bool bold = false);
// A button's size that holds its caption at the text size: `least` as authored, else no
// narrower than its longest word and as tall as its lines, never wider than `most`.
glm::vec2 ButtonSize(mv::Engine& engine, const std::vector<std::string>& captions, glm::vec2 least, float most);

// A widget's places on the landscape and the portrait canvas.
struct Places {
    Place wide, tall;
};
void Put(mv::GameObject& object, const Places& places);


// How far down `panel` its top-anchored children reach (its heading and close button), plus
// a gap, so that what goes under them starts there: `least` at the authored text size.
float HeadHeight(mv::Engine& engine, mv::GameObject& panel, float least = 96.0f);

// A vertical scroll list stretched over `parent` with `stretch`, and its content: a box
// anchored at the list's top, `size` large (the builder sets it). With `hitArea` an invisible
// graphic covers the list, so that a drag or the wheel anywhere on it scrolls; without it
// only the list's own graphics take the pointer, and what lies behind the gaps keeps it.
struct ScrollArea {
    mv::GameObject& viewport;
    mv::ScrollList& list;
    mv::GameObject& content;
};
ScrollArea Scroll(mv::Engine& engine, mv::GameObject& parent, const std::string& name, const Stretch& stretch,
                  glm::vec2 size, bool hitArea = true);

}  // namespace moravel::ui
