// Parts of the assessment scene's builder.
#pragma once

namespace mv {
class Engine;
class GameObject;
}  // namespace mv

namespace moravel {

class Game;
struct AssessmentTexts;

// The hangman board in the world: hint, word row, tile templates, keyboard, pop-up and
// next button; at a larger text size kept under the page's `header` as `page` scrolls.
void BuildHangmanBoard(mv::Engine& engine, Game& game, const AssessmentTexts& texts, mv::GameObject& header,
                       mv::GameObject& page);

}  // namespace moravel
