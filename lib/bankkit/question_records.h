// The records that hold a loaded question, one per family of activity, and their kind
// enumerations. Activities own arrays of these records; the loaders overwrite them from
// index 0 in bank-line order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace moravel {

// Kind of an assessment-game question.
enum class ASSESSMENT_QUESTION : int32_t { NONE = 0, COMPLETE = 1, MEMORY = 2, DRAG = 3, CHOICE = 4, HANGMAN = 5 };

// Kind of a true/false-and-text question.
enum class QTYPE : int32_t { TRUEFALSE = 0, TEXT = 1, GAME = 2 };

struct AssessmentQuestion {
    std::string id;
    float weight = 0.0f;  // carried with the question, never used for a decision
    ASSESSMENT_QUESTION type = ASSESSMENT_QUESTION::NONE;
    std::string questionTxt1;
    std::string questionTxt2;
    std::string answer;
    std::vector<std::string> alternatives;  // already shuffled
    int32_t category = 0;                   // authored, read by no activity
};

struct QuestionGame {
    std::string id;
    float weight = 0.0f;
    std::string question;
    std::string seeContent;
    float y = 0.0f;
    bool isTrue = false;
};

struct QuestionAval {
    QTYPE type = QTYPE::TRUEFALSE;
    std::string question;
    bool isTrue = false;
    std::vector<std::string> textAnswer;
};

// One organelle-quiz question; filled by authoring, not by a bank.
struct Question {
    std::string question;
    std::vector<std::string> options;
};

}  // namespace moravel
