/*
 * Turns the fields of one split bank line into a question record, with one parser per grammar.
 * Each parser checks that the fields it needs exist before it indexes them, then writes into the
 * caller's record; an empty optional means the line was accepted. Members that a line's kind does
 * not supply keep their earlier values, which matters when a record is reused.
 */
#include "bankkit/bank_records.h"

namespace moravel {

namespace {

LineError FieldCount(std::size_t need, std::size_t have) {
    // The count doubles as the index of the first missing field: with 4 fields of 6, fields 0 to 3
    // exist and 4 is reported.
    return {static_cast<int>(have), "needs " + std::to_string(need) + " fields, has " + std::to_string(have)};
}

}  // namespace

std::optional<LineError> ParseAssessmentLine(const BankLine& line, AssessmentQuestion& q) {
    const auto& f = line.fields;
    if (f.size() < 4) return FieldCount(4, f.size());
    auto weight = ParseBankWeight(f[1]);
    if (!weight) return LineError{1, "weight \"" + f[1] + "\" is not a number (digits and one \".\")"};
    // From here on the record is being changed, so an error found further down returns with id,
    // weight and type already set.
    q.id = f[0];
    q.weight = *weight;
    q.type = AssessmentKind(f[2]);
    switch (q.type) {
        case ASSESSMENT_QUESTION::COMPLETE:
        case ASSESSMENT_QUESTION::DRAG: {
            auto parts = SplitParts(f[3]);
            if (parts.size() < 3)
                return LineError{
                    3, "needs three \"@\" parts (before, answer, after), has " + std::to_string(parts.size())};
            if (q.type == ASSESSMENT_QUESTION::DRAG && f.size() < 5)
                return LineError{4, "fill-the-blank question has no wrong words"};
            // "The @actin@ filament" gives "The ", "actin" and " filament"; parts after the third
            // are ignored.
            q.questionTxt1 = parts[0];
            q.answer = parts[1];
            q.questionTxt2 = parts[2];
            if (q.type == ASSESSMENT_QUESTION::DRAG) {
                q.alternatives = SplitParts(f[4]);
                // The bank lists only the wrong words, so the answer has to be added to be among
                // the choices.
                q.alternatives.push_back(q.answer);
            }
            break;
        }
        case ASSESSMENT_QUESTION::MEMORY:
        case ASSESSMENT_QUESTION::CHOICE:
        case ASSESSMENT_QUESTION::HANGMAN:
            if (f.size() < 5) {
                auto e = FieldCount(5, f.size());
                e.field = 4;
                return e;
            }
            q.questionTxt1 = f[3];
            if (q.type == ASSESSMENT_QUESTION::MEMORY) {
                q.alternatives = SplitParts(f[4]);
                // The first card is the right one, so it is copied here, before a caller shuffles
                // the alternatives.
                q.answer = q.alternatives.front();
            } else {
                q.answer = f[4];
            }
            break;
        // An unknown keyword is no error: the record is accepted with type NONE, and
        // AssessmentAnswerRight then judges any answer to it as wrong.
        case ASSESSMENT_QUESTION::NONE: break;
    }
    return std::nullopt;
}

std::optional<LineError> ParseFixingLine(const BankLine& line, QuestionGame& q) {
    const auto& f = line.fields;
    if (f.size() < 6) return FieldCount(6, f.size());
    auto weight = ParseRegionalNumber(f[1]);
    if (!weight) return LineError{1, "weight \"" + f[1] + "\" is not a number"};
    // Both numbers are read before the first write to `q`, so a refused line leaves the record
    // untouched.
    auto y = ParseRegionalNumber(f[5]);
    if (!y) return LineError{5, "value \"" + f[5] + "\" is not a number"};
    q.id = f[0];
    q.weight = *weight;
    q.isTrue = f[2] == kFixingTrueMarker;
    q.question = f[3];
    q.seeContent = f[4];
    q.y = *y;
    return std::nullopt;
}

std::optional<LineError> ParseAvalLine(const BankLine& line, QuestionAval& q) {
    const auto& f = line.fields;
    auto kind = AvalKind(f[0]);
    // Tested before the field count, so a line of unknown kind is accepted however few fields it
    // has.
    if (!kind) {
        q.question.clear();
        return std::nullopt;
    }
    if (f.size() < 3) return FieldCount(3, f.size());
    q.type = *kind;
    switch (*kind) {
        case QTYPE::TRUEFALSE:
            q.isTrue = f[1] == kAvalTrueMarker;
            q.question = f[2];
            break;
        case QTYPE::TEXT: {
            q.question = f[2];
            // The loop below appends, so answers left from an earlier use of the record must go
            // first.
            q.textAnswer.clear();
            std::string_view answers = f[1];
            for (;;) {
                auto at = answers.find('/');
                q.textAnswer.emplace_back(answers.substr(0, at));
                if (at == std::string_view::npos) break;
                answers.remove_prefix(at + 1);
            }
            break;
        }
        case QTYPE::GAME:
            // This kind has the question in field 1 and its single answer in field 2, the reverse
            // of the other two.
            q.question = f[1];
            q.textAnswer = {f[2]};
            break;
    }
    return std::nullopt;
}

}  // namespace moravel
