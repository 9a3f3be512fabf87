// Character rules of the hangman word: upper case, accent folding, the symbols shown from
// the start, the scale of long words and the letters the on-screen keyboard types. Words are
// handled as UTF-16 units, as the board counts them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace moravel {

// Upper case of Latin letters (ASCII and the Latin-1 accented letters); others unchanged.
char16_t UpperChar(char16_t c);
std::u16string UpperText(std::u16string_view text);

// Folds the upper-case Portuguese accents to their plain letter ("Á" gives "A", "Ç" gives
// "C"); every other character, È, Ü and Ñ among them, stays as it is.
std::u16string RemoveAcentos(char16_t letra);

// Symbols written on plain tiles and counted as found from the start.
bool IsHangmanSymbol(char16_t c);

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
