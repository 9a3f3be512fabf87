/*
 * Cuts bank text into numbered lines, fields and parts, and reads the numbers and kind keywords
 * found in them. Splitting by one character goes through SplitAt, and the number readers share
 * ParseDigits, differing in the flags they pass and the precision they return. Unreadable numbers
 * come back as an empty optional, so the caller decides what to report.
 */
#include "bankkit/bank_lines.h"

#include <cstdlib>

namespace moravel {

namespace {

// Gives one piece more than there are separators, so the result is never empty: "" gives one empty
// piece and "a@@b" split at "@" gives "a", "" and "b". ParseAssessmentLine and ParseAvalLine rely
// on that when they take the first element unchecked.
std::vector<std::string> SplitAt(std::string_view text, char separator) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            out.emplace_back(text.substr(start));
            return out;
        }
        out.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// Digits with one optional point character; the value is built by hand so that no C or
// C++ locale is consulted.
std::optional<double> ParseDigits(std::string_view text, bool allowComma, bool allowSign) {
    bool negative = false;
    if (allowSign && !text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    double whole = 0.0, scale = 1.0;
    bool seenPoint = false, seenDigit = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            seenDigit = true;
            if (seenPoint) {
                // Each digit after the point weighs a tenth of the one before: "3.25" goes 3, then
                // 3 + 2 * 0.1, then 3.2 + 5 * 0.01.
                scale /= 10.0;
                whole += (c - '0') * scale;
            } else {
                whole = whole * 10.0 + (c - '0');
            }
        } else if ((c == '.' || (allowComma && c == ',')) && !seenPoint) {
            // A second point character falls through to the rejection below, so "1.234,5" is no
            // number even where both characters are allowed.
            seenPoint = true;
        } else {
            return std::nullopt;
        }
    }
    // A lone "." has no digit and is refused, while "5." and ".5" pass. The limit lies just below
    // the largest float (about 3.4e38), so the callers' casts to float stay in range.
    if (!seenDigit || whole > 3.0e38) return std::nullopt;
    return negative ? -whole : whole;
}

}  // namespace

std::vector<BankLine> SplitBankLines(std::string_view text) {
    std::vector<BankLine> lines;
    int number = 0;
    for (const std::string& line : SplitAt(text, '\n')) {
        // Counted before the empty-line test, so that the number still points at the right line of
        // the text after blank ones.
        ++number;
        if (line.empty()) continue;
        lines.push_back(BankLine{number, SplitAt(line, '#')});
    }
    return lines;
}

std::vector<std::string> SplitParts(std::string_view field) { return SplitAt(field, '@'); }

std::optional<double> ParseDecimal(std::string_view text) { return ParseDigits(text, false, false); }

std::optional<float> ParseBankWeight(std::string_view text) {
    auto v = ParseDecimal(text);
    return v ? std::optional<float>(static_cast<float>(*v)) : std::nullopt;
}

std::optional<float> ParseRegionalNumber(std::string_view text) {
    auto v = ParseDigits(text, true, true);
    return v ? std::optional<float>(static_cast<float>(*v)) : std::nullopt;
}

ASSESSMENT_QUESTION AssessmentKind(std::string_view keyword) {
    // Compares with the spellings in AssessmentKeyword, so both directions share one table; a new
    // kind must be added to this list and to that switch.
    for (auto kind : {ASSESSMENT_QUESTION::COMPLETE, ASSESSMENT_QUESTION::MEMORY, ASSESSMENT_QUESTION::DRAG,
                      ASSESSMENT_QUESTION::CHOICE, ASSESSMENT_QUESTION::HANGMAN})
        if (keyword == AssessmentKeyword(kind)) return kind;
    return ASSESSMENT_QUESTION::NONE;
}

const char* AssessmentKeyword(ASSESSMENT_QUESTION kind) {
    switch (kind) {
        case ASSESSMENT_QUESTION::COMPLETE: return "COMPLETE";
        case ASSESSMENT_QUESTION::MEMORY: return "MEMORY";
        case ASSESSMENT_QUESTION::DRAG: return "DRAG";
        case ASSESSMENT_QUESTION::CHOICE: return "CHOICE";
        case ASSESSMENT_QUESTION::HANGMAN: return "HANGMAN";
        case ASSESSMENT_QUESTION::NONE: break;
    }
    return "NONE";
}

std::optional<QTYPE> AvalKind(std::string_view keyword) {
    if (keyword == "Tipo_VouF") return QTYPE::TRUEFALSE;
    if (keyword == "Tipo_Texto") return QTYPE::TEXT;
    if (keyword == "Tipo_Jogo") return QTYPE::GAME;
    // QTYPE has no value for an unknown kind, hence the empty optional, which ParseAvalLine tests.
    return std::nullopt;
}

}  // namespace moravel
