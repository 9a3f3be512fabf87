#pragma once
// Attempt records built from the course's real banks (content/banks), as an honest app sends
// them: each entry answers one bank question right or wrong, with the matching flag.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bankkit/question_records.h"

namespace moravel::load {

// One bank file's questions in file order; throws when the file is missing or a line is broken.
std::vector<moravel::AssessmentQuestion> LoadAssessmentBank(const std::string& contentDir, int module,
                                                            const std::string& lang);
std::vector<moravel::QuestionGame> LoadFixingBank(const std::string& contentDir, int module, const std::string& lang);

// The answer field the app writes for a right or a wrong answer to `q`.
std::string RightAnswer(const moravel::AssessmentQuestion& q);
std::string WrongAnswer(const moravel::AssessmentQuestion& q);

// One "id#answer#correct#extra#seconds" entry of a graded attempt.
std::string AssessmentEntry(const moravel::AssessmentQuestion& q, bool right);
std::string FixingEntry(const moravel::QuestionGame& q, bool right);

// The assessment and fixing banks of the study modules (2 to 13) in the three languages,
// loaded once and shared read-only by every simulated learner.
class CourseBanks {
public:
    explicit CourseBanks(const std::string& contentDir);
    const std::vector<moravel::AssessmentQuestion>& Assessment(int module, const std::string& lang) const;
    const std::vector<moravel::QuestionGame>& Fixing(int module, const std::string& lang) const;

private:
    std::map<std::pair<int, std::string>, std::vector<moravel::AssessmentQuestion>> assessment_;
    std::map<std::pair<int, std::string>, std::vector<moravel::QuestionGame>> fixing_;
};

}  // namespace moravel::load
