// The sizes of the assessment scene that its banks must respect: the buttons of each
// panel, the cells of the hangman word, the question records and the choice captions.
#pragma once

#include "bankkit/answer_rules.h"

namespace moravel {

inline constexpr int kAssessmentRecords = 40;  // `assessmentQuestions`
inline constexpr int kMemoryButtons = 4;       // cards of `memory_panel`
inline constexpr int kDragButtons = 3;         // words of `drag_panel` (wrong words + answer)
inline constexpr int kHangmanCells = 40;       // `finalHangmanWord`
inline constexpr int kLives = 3;
// The buttons of `choice_panel` and their captions are the shared answer rules'
// (kChoiceButtons, kChoiceCaptions).

}  // namespace moravel
