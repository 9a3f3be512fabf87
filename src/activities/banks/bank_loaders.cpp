/*
 * Turns bank texts into question records and reads the bank files. The three loaders share one
 * pattern: split the text into lines, parse line i into record i, and stop at the first line that
 * has no record or does not parse. The caller owns the records and their number sets the limit.
 * Reading and logging are separate from parsing, so a loader works on any text and leaves it to
 * its caller to report an error.
 */
#include "activities/banks/bank_loaders.h"

#include "activities/banks/shuffle.h"
#include "bankkit/bank_records.h"
#include "platform/core/log.h"
#include "platform/io/file_io.h"

namespace moravel {

namespace {

// The count is 0 even when earlier lines parsed well, so a caller that trusts nQuestions plays
// none of a half-loaded bank. With 3 records and 4 lines, the first three records are overwritten
// and the result still says 0.
BankLoad Stop(const BankLine& line, int field, std::string message) {
    return BankLoad{0, BankError{line.number, field, std::move(message)}};
}

BankLoad Stop(const BankLine& line, LineError error) { return Stop(line, error.field, std::move(error.message)); }

}  // namespace

BankLoad LoadAssessmentBank(std::string_view text, std::vector<AssessmentQuestion>& records, mv::Random& random) {
    auto lines = SplitBankLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i >= records.size()) return Stop(lines[i], 0, "more questions than the game has records");
        AssessmentQuestion& q = records[i];
        if (auto broken = ParseAssessmentLine(lines[i], q)) return Stop(lines[i], std::move(*broken));
        // The cards and words are shuffled once, as each line loads.
        if (q.type == ASSESSMENT_QUESTION::MEMORY || q.type == ASSESSMENT_QUESTION::DRAG)
            Shuffle(q.alternatives, random);
    }
    return BankLoad{static_cast<int>(lines.size()), std::nullopt};
}

BankLoad LoadFixingBank(std::string_view text, std::vector<QuestionGame>& records) {
    auto lines = SplitBankLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i >= records.size()) return Stop(lines[i], 0, "more statements than the game has records");
        if (auto broken = ParseFixingLine(lines[i], records[i])) return Stop(lines[i], std::move(*broken));
    }
    return BankLoad{static_cast<int>(lines.size()), std::nullopt};
}

BankLoad LoadAvalBank(std::string_view text, std::vector<QuestionAval>& records) {
    auto lines = SplitBankLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The bounds check comes before the parse because the parser writes straight into
        // records[i].
        if (i >= records.size()) return Stop(lines[i], 0, "more questions than the assessment has records");
        if (auto broken = ParseAvalLine(lines[i], records[i])) return Stop(lines[i], std::move(*broken));
    }
    return BankLoad{static_cast<int>(lines.size()), std::nullopt};
}

// An existing but empty file gives an empty string, not nullopt; only a failed read or a missing
// file counts as unreadable.
std::optional<std::string> ReadBankFile(const std::string& path) {
    auto file = mv::ReadWholeFile(path, mv::FileAccess::Normal);
    if (!file || !file.value().exists) {
        mv::log::Error("bank " + path + ": cannot be read");
        return std::nullopt;
    }
    return std::move(file.value().bytes);
}

void LogBankError(const std::string& path, const BankError& error) {
    mv::log::Error("bank " + path + ":" + std::to_string(error.line) + ": field " + std::to_string(error.field) + ": " +
                   error.message);
}

}  // namespace moravel
