// Parts of the assessment scene's builder.
#pragma once

namespace mv {
class Engine;
}

namespace moravel {

class Game;
struct AssessmentTexts;

// The hangman board in the world: hint, word row, tile templates, keyboard, pop-up and
// next button.
void BuildHangmanBoard(mv::Engine& engine, Game& game, const AssessmentTexts& texts);

}  // namespace moravel
