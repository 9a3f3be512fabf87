// The assessment scene's learner-visible texts in the three languages, read from
// content/text/<lang>/assessment.json.
#pragma once

#include <array>
#include <string>

namespace moravel {

struct AssessmentTexts {
    std::array<std::string, 6> instructions;  // by ASSESSMENT_QUESTION value; NONE empty
    std::string conceptBlank;                 // "\n\nConcept: ______________________"
    std::string conceptChosen;                // "\n\nConcept: <color=\"#FF7700\">"
    std::string gradeError;                   // reply "-1"
    std::string gradePending;                 // grade label while the request runs
    std::string resultTitle;
    std::string confirm;
    std::string next;
    std::string quit;
    std::string loading;
    std::string answerPlaceholder;
    std::string noQuestions;  // the bank could not be loaded
};

// Texts of language 0, 1 and 2; a missing file or key leaves the text empty (logged).
std::array<AssessmentTexts, 3> LoadAssessmentTexts(const std::string& contentDir);

}  // namespace moravel
