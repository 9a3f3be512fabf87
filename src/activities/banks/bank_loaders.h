// The three bank loaders. Each overwrites the activity's records from index 0, one per
// non-empty line, and never grows or shrinks the array. An authoring error (too few
// fields or parts, a number that does not parse, more questions than records) stops
// loading at that line: the result carries the error and no question count, so the
// activity shows no question. Shuffling is left to the caller (`shuffleQuestions`) except
// for the alternatives of memory and fill-the-blank questions, shuffled once as they load.
#pragma once

#include "activities/banks/question_records.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mv {
class Random;
}

namespace moravel {

struct BankError {
    int line = 0;   // 1-based
    int field = 0;  // 0-based field index of the line
    std::string message;
};

struct BankLoad {
    int nQuestions = 0;  // 0 when loading stopped at an error
    std::optional<BankError> error;
    bool ok() const { return !error.has_value(); }
};

BankLoad LoadAssessmentBank(std::string_view text, std::vector<AssessmentQuestion>& records, mv::Random& random);
BankLoad LoadFixingBank(std::string_view text, std::vector<QuestionGame>& records);
// The true/false-and-text bank keeps its order. A line whose kind keyword is unknown
// empties the record's question and leaves its authored kind.
BankLoad LoadAvalBank(std::string_view text, std::vector<QuestionAval>& records);

// Reads a bank file; logs "bank FILE:LINE: field N: message" for an error in it.
// Nothing when the file cannot be read (logged too).
std::optional<std::string> ReadBankFile(const std::string& path);
void LogBankError(const std::string& path, const BankError& error);

}  // namespace moravel
