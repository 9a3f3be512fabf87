/*
 * Judges answers by question kind and holds no state between calls. AssessmentAnswerRight picks
 * the rule for the question's type, and FixingAnswerRight handles true/false statements. Text
 * arrives as UTF-8, but letters are folded in UTF-16, where an accented Latin letter is one unit
 * that a range test or a switch can handle.
 */
#include "bankkit/answer_rules.h"

#include "bankkit/bank_lines.h"
#include "textkit/utf8.h"

namespace moravel {

char16_t UpperChar(char16_t c) {
    if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 32);
    // Latin-1 small letters sit 32 above their capitals: é (0xE9) becomes É (0xC9). The division
    // sign 0xF7 lies inside the range but is no letter, and shifting it would give the
    // multiplication sign.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char16_t>(c - 32);
    return c;
}

std::u16string UpperText(std::u16string_view text) {
    std::u16string out(text);
    for (char16_t& c : out) c = UpperChar(c);
    return out;
}

// Only capitals are listed, so the caller must upper-case first: HangmanWordFound turns "ç" into
// "Ç" and then into "C".
std::u16string RemoveAcentos(char16_t letra) {
    switch (letra) {
        case u'Á':
        case u'À':
        case u'Ã':
        case u'Â': return u"A";
        case u'Ê':
        case u'É': return u"E";
        case u'Í': return u"I";
        case u'Ó':
        case u'Ô':
        case u'Õ': return u"O";
        case u'Ú': return u"U";
        case u'Ç': return u"C";
        default: return std::u16string(1, letra);
    }
}

bool IsHangmanSymbol(char16_t c) {
    static const std::u16string_view kSymbols = u"αβɤ/,-:+.→»()[]";
    return kSymbols.find(c) != std::u16string_view::npos;
}

bool CompleteAnswerMatches(std::string_view key, std::string_view typed) {
    const std::u16string given = UpperText(textkit::Utf8ToUtf16(typed));
    for (;;) {
        auto at = key.find(kAnswerOr);
        // On the last alternative `at` is npos, so substr takes the whole rest and it is still
        // compared before the loop gives up.
        if (given == UpperText(textkit::Utf8ToUtf16(key.substr(0, at)))) return true;
        if (at == std::string_view::npos) return false;
        key.remove_prefix(at + kAnswerOr.size());
    }
}

bool ChoiceAnswerMatches(std::string_view key, std::string_view caption) {
    // find returns 0 for an empty caption, which would match every key without the first test.
    return !caption.empty() && key.find(caption) != std::string_view::npos;
}

std::string HangmanWordFound(std::string_view answer) {
    std::u16string found;
    for (char16_t c : textkit::Utf8ToUtf16(answer))
        found += c == u' ' || IsHangmanSymbol(c) ? std::u16string(1, c) : RemoveAcentos(UpperChar(c));
    return textkit::Utf16ToUtf8(found);
}

bool AssessmentAnswerRight(const AssessmentQuestion& q, std::string_view answer, int livesLost, int language) {
    switch (q.type) {
        case ASSESSMENT_QUESTION::COMPLETE: return !answer.empty() && CompleteAnswerMatches(q.answer, answer);
        case ASSESSMENT_QUESTION::MEMORY:
        case ASSESSMENT_QUESTION::DRAG: return !answer.empty() && answer == q.answer;
        case ASSESSMENT_QUESTION::CHOICE: {
            // Must come before the lookup, since `language` indexes the three rows of
            // kChoiceCaptions.
            if (language < 0 || language > 2) return false;
            bool caption = false;
            for (const auto& c : kChoiceCaptions[language]) caption = caption || answer == c;
            return caption && ChoiceAnswerMatches(q.answer, answer);
        }
        case ASSESSMENT_QUESTION::HANGMAN:
            // The answer is compared as recorded, with no folding here: for the key "Ação" only
            // "ACAO" is right.
            return livesLost >= 0 && livesLost < 3 && !q.answer.empty() && answer == HangmanWordFound(q.answer);
        case ASSESSMENT_QUESTION::NONE: break;
    }
    return false;
}

bool FixingAnswerRight(const QuestionGame& q, std::string_view answer) {
    return (answer == "V" && q.isTrue) || (answer == "F" && !q.isTrue);
}

}  // namespace moravel
