// Character rules of the hangman word beyond the shared answer rules (upper case, accent
// folding, symbols): the scale of long words and the letters the on-screen keyboard types.
// Words are handled as UTF-16 units, as the board counts them.
#pragma once

#include "bankkit/answer_rules.h"

#include <string>
#include <string_view>
#include <vector>

namespace moravel {

// Uniform scale of the word row for a word of `length` characters.
float HangmanWordScale(int length);

// Breaks text between words so that no line is longer than `width` characters (a longer
// word stands alone on its line).
std::string WrapWords(const std::string& utf8, std::size_t width);

// The `letra` of every key of the on-screen keyboard, row by row. Ñ has a key of its own
// because it does not fold to N; Ç needs none (it folds to C).
const std::vector<std::u16string>& KeyboardRows();

// Empty when every character of the answer can be found: a space, a symbol, or a letter
// whose folded upper case is a key. Otherwise the first character that cannot, in UTF-8.
std::string UntypableHangmanChar(std::string_view answerUtf8);

}  // namespace moravel
