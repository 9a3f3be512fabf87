// The sizes of the assessment scene that its banks must respect: the buttons of each
// panel, the cells of the hangman word, the question records and the choice captions.
#pragma once

#include <array>
#include <string>

namespace moravel {

inline constexpr int kAssessmentRecords = 40;  // `assessmentQuestions`
inline constexpr int kMemoryButtons = 4;       // cards of `memory_panel`
inline constexpr int kDragButtons = 3;         // words of `drag_panel` (wrong words + answer)
inline constexpr int kChoiceButtons = 3;       // buttons of `choice_panel`
inline constexpr int kHangmanCells = 40;       // `finalHangmanWord`
inline constexpr int kLives = 3;

// Captions of the choice buttons by language: actin filaments, intermediate filaments,
// microtubules, as the choice instruction names them.
inline const std::array<std::array<std::string, kChoiceButtons>, 3> kChoiceCaptions{{
    {"AF", "IF", "MI"},
    {"FA", "FI", "MI"},
    {"FA", "FI", "MI"},
}};

}  // namespace moravel
