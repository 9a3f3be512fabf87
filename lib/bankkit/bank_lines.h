// The line handling every bank grammar shares, and the parts of a line the loaders and the
// bank checker both need: kind keywords, numbers, "@" parts.
#pragma once

#include "bankkit/question_records.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace moravel {

struct BankLine {
    int number = 0;  // 1-based line number in the file, empty lines counted
    std::vector<std::string> fields;
};

// Splits at every line feed (a carriage return stays in the last field of its line), skips
// empty lines and splits each remaining line at every "#". Fields keep their spaces.
std::vector<BankLine> SplitBankLines(std::string_view text);

// Parts of a field split at every "@", spaces kept.
std::vector<std::string> SplitParts(std::string_view field);

// Assessment-game weight: digits with at most one "." point, nothing else (no sign, space,
// thousands separator or exponent). Read the same whatever the device's locale.
std::optional<float> ParseBankWeight(std::string_view text);
// The same rule at full precision (grades from the server).
std::optional<double> ParseDecimal(std::string_view text);

// Fixing-game numbers were written in the author's regional format, so either "." or ","
// is the decimal point, with an optional leading "-". Read the same on every device.
std::optional<float> ParseRegionalNumber(std::string_view text);

// The kind of a keyword; NONE for anything but the five exact keywords.
ASSESSMENT_QUESTION AssessmentKind(std::string_view keyword);
const char* AssessmentKeyword(ASSESSMENT_QUESTION kind);

// True/false-and-text kind keywords; nothing for any other text.
std::optional<QTYPE> AvalKind(std::string_view keyword);

// Markers of a true statement in the two true/false grammars.
inline constexpr std::string_view kFixingTrueMarker = "(T)";
inline constexpr std::string_view kAvalTrueMarker = "(V)";
// Separator of accepted answers in a "complete the sentence" answer part.
inline constexpr std::string_view kAnswerOr = " or ";

}  // namespace moravel
