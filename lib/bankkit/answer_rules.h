// How an answer is judged against a question's key, for the kinds whose answer travels in the
// attempt record. The assessment game judges with these as the learner answers, and the
// course server judges the uploaded record with the same rules.
#pragma once

#include "bankkit/question_records.h"

#include <array>
#include <string>
#include <string_view>

namespace moravel {

// Upper case of Latin letters (ASCII and the Latin-1 accented letters); others unchanged.
char16_t UpperChar(char16_t c);
std::u16string UpperText(std::u16string_view text);

// Folds the upper-case Portuguese accents to their plain letter ("Á" gives "A", "Ç" gives
// "C"); every other character, È, Ü and Ñ among them, stays as it is.
std::u16string RemoveAcentos(char16_t letra);

// Symbols of a hangman word written on plain tiles and counted as found from the start.
bool IsHangmanSymbol(char16_t c);

// Complete the sentence: the typed text, upper-cased, equals one of the answers of the key
// (several joined by " or "), upper-cased. No trimming, no accent folding.
bool CompleteAnswerMatches(std::string_view key, std::string_view typed);
// The buttons of the choice panel and their captions by language code (0 English, 1
// Portuguese, 2 Spanish): actin filaments, intermediate filaments, microtubules, as the
// choice instruction names them. A choice answer is one of these.
inline constexpr int kChoiceButtons = 3;
inline const std::array<std::array<std::string, kChoiceButtons>, 3> kChoiceCaptions{{
    {"AF", "IF", "MI"},
    {"FA", "FI", "MI"},
    {"FA", "FI", "MI"},
}};
// Choice buttons: the key holds the caption (a key may list several captions together).
bool ChoiceAnswerMatches(std::string_view key, std::string_view caption);
// Hangman: the word as the board records it once every position is found: spaces and
// symbols as they are, every letter as the plain key that reveals it ("Ç" as "C").
std::string HangmanWordFound(std::string_view answer);

// The answer field of an assessment-game entry judged against its question: typed text,
// chosen card or word, button caption, or the hangman word as found with its lives lost
// (the word only counts when found before the third miss). A kind without a key is wrong.
// `language` is the code of the bank: a choice answer must be a caption of its buttons, so
// that a part of a caption ("F" of "FA") is no answer.
bool AssessmentAnswerRight(const AssessmentQuestion& q, std::string_view answer, int livesLost, int language);
// The "V" (true) or "F" (false) of a fixing-game entry against the statement.
bool FixingAnswerRight(const QuestionGame& q, std::string_view answer);

}  // namespace moravel
