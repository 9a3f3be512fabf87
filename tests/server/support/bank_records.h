#pragma once
// Attempt records built from the course's real banks (content/banks), as an honest app sends
// them: entry i answers question i of the bank right or wrong, with the matching flag.
#include <string>
#include <vector>

#include "bankkit/question_records.h"

namespace moravel::server::test {

// The questions of a bank, in file order: kind "a" (assessment game) or "j" (fixing games).
std::vector<moravel::AssessmentQuestion> AssessmentBank(int module, const std::string& lang);
std::vector<moravel::QuestionGame> FixingBank(int module, const std::string& lang);

// The answer field the app writes for a right or a wrong answer to `q`, and its lives lost.
std::string RightAnswer(const moravel::AssessmentQuestion& q);
std::string WrongAnswer(const moravel::AssessmentQuestion& q);

// One entry per element of `right`, questions taken in bank order.
std::string HonestRecord(const std::string& kind, int module, const std::vector<bool>& right,
                         const std::string& lang = "pt");

}  // namespace moravel::server::test
