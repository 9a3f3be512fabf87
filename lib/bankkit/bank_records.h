// One bank line to one question record, for each of the three grammars. Pure parsing: no
// file, no log, no shuffle. The alternatives of memory and fill-the-blank questions come in
// bank order (the correct card first for memory, the answer last for fill the blank); the
// app shuffles them as it loads, the course server keeps them as they are.
#pragma once

#include "bankkit/bank_lines.h"
#include "bankkit/question_records.h"

#include <optional>
#include <string>

namespace moravel {

// Why a line cannot be loaded: the 0-based field at fault and what is wrong with it.
struct LineError {
    int field = 0;
    std::string message;
};

// Each fills `q` from `line`, or returns the authoring error that stops loading there.
std::optional<LineError> ParseAssessmentLine(const BankLine& line, AssessmentQuestion& q);
std::optional<LineError> ParseFixingLine(const BankLine& line, QuestionGame& q);
// A line whose kind keyword is unknown empties the question and leaves the record's kind.
std::optional<LineError> ParseAvalLine(const BankLine& line, QuestionAval& q);

}  // namespace moravel
