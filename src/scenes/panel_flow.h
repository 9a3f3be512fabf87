// Panels laid out again for the learner's text size (the missions', peer review's). At the
// authored size they keep their authored places; above it a panel is a stack of rows: a head that stays in view
// (its title), a body (texts, answer buttons) and a foot (its buttons), each row as tall as
// its texts' lines, pairs of buttons side by side while their captions fit on one line and
// one under the other when they do not. A panel taller than the screen allows keeps its head
// and foot in view and scrolls its body. Sizes are canvas units.
#pragma once

#include "scenes/ui_kit.h"

#include <functional>
#include <string>
#include <vector>

namespace mv {
class Engine;
class GameObject;
class Label;
}  // namespace mv

namespace moravel::flow {

// True when texts are drawn larger than authored, so the authored boxes no longer hold them.
bool Large(mv::Engine& engine);
// Height of the tallest of `texts` wrapped at `width`, at the learner's text size.
float TextHeight(mv::Engine& engine, const std::vector<std::string>& texts, int size, float width,
                 bool bold = false);
// Width a caption takes on one line at the learner's text size, with the kit's caption insets.
float CaptionWidth(mv::Engine& engine, const std::string& caption, int size);
// A button of the kit holding `caption` at `width`: at least a target tall.
float ButtonHeight(mv::Engine& engine, const std::string& caption, int size, float width);

// Places an object in one orientation.
void Put(mv::GameObject& object, const ui::Place& place, bool portrait);

// One row of a stack: a single piece across the panel, or several side by side.
struct Piece {
    mv::GameObject* object = nullptr;
    std::function<float(float width)> height;  // its height at a width
    float width = 0.0f;                        // above 0: this width beside pieces sharing the rest
};
struct Row {
    std::vector<Piece> pieces;
    bool together = false;  // side by side however many lines their texts take
};
// A label's piece: as tall as the tallest of `texts` (those it shows in turn) at its size.
Piece TextPiece(mv::Engine& engine, mv::Label& label, std::vector<std::string> texts, float minHeight = 0.0f);
// A button of the kit: as tall as its caption needs.
Piece ButtonPiece(mv::Engine& engine, mv::GameObject& button, float minHeight = ui::theme::targetSize);
// A button whose caption is a label of its own (answers filled in at run time): the caption
// stretches over the button, which is as tall as the longest of `captions` needs.
Piece AnswerPiece(mv::Engine& engine, mv::GameObject& button, mv::Label& caption, std::vector<std::string> captions);

// Where the panel sits in one orientation: its anchor and pivot in the parent, its offset,
// its width and the height it may take at most (beyond that its body scrolls).
struct Frame {
    glm::vec2 anchor{0.5f}, pivot{0.5f}, position{0.0f};
    float width = 0.0f;
    float maxHeight = 0.0f;
};
struct Stack {
    mv::GameObject* panel = nullptr;
    std::vector<Row> head, body, foot;
    float top = 24, bottom = 36, side = 32, gap = 12;
    glm::vec2 footMin{0.0f};  // the foot's least height (landscape, portrait) for buttons laid over it
    bool portraitOnly = false;  // landscape keeps its authored places
};
// The panel's height and its foot's in one orientation, as laid out.
struct Laid {
    float height = 0, foot = 0, inner = 0;
};
struct Result {
    Laid landscape, portrait;
};
Result LayOut(mv::Engine& engine, Stack& stack, const Frame& landscape, const Frame& portrait);

// A panel inside a stack laid out as a stack of its own, at the widths the outer stack gives
// it (landscape, portrait), never scrolling: the outer stack's piece for it.
Piece NestedPiece(mv::Engine& engine, Stack stack, glm::vec2 widths);

// The screen's height available to panels in each orientation (the shorter side holds 720),
// and a card's width at most on an upright screen.
inline constexpr float kLandscapeHeight = 720.0f, kPortraitHeight = 1280.0f, kPortraitCardWidth = 680.0f;
// The pause and quit buttons' row at the top right, which cards stay below.
inline constexpr float kControlsRow = 112.0f;
// A panel at the screen's foot, as wide as `width` (`portraitWidth` upright), up to the
// head-up panel's foot (`hudHeights`: landscape, portrait).
void LayOutAtFoot(mv::Engine& engine, Stack& stack, float width, float portraitWidth, glm::vec2 hudHeights);

// A centred card laid out as a stack, up to the screen's height less a margin: its title and
// `body` (scrolling together when they do not fit), `foot` at its foot.
Result LayOutCard(mv::Engine& engine, mv::GameObject& card, mv::Label* title, std::vector<Row> body,
                  std::vector<Row> foot, float width, bool portraitOnly = false,
                  glm::vec2 footMin = glm::vec2(0.0f));

}  // namespace moravel::flow
