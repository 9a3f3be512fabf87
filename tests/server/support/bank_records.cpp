#include "support/bank_records.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "bankkit/answer_rules.h"
#include "bankkit/bank_records.h"

namespace moravel::server::test {
namespace {

std::vector<moravel::BankLine> Lines(const std::string& file, const std::string& lang) {
    std::ifstream in(std::string(MORAVEL_TEST_CONTENT_DIR) + "/banks/" + lang + "/" + file);
    if (!in) throw std::runtime_error("no bank " + lang + "/" + file);
    std::ostringstream s;
    s << in.rdbuf();
    return moravel::SplitBankLines(s.str());
}

}  // namespace

std::vector<moravel::AssessmentQuestion> AssessmentBank(int module, const std::string& lang) {
    std::vector<moravel::AssessmentQuestion> out;
    for (const auto& line : Lines("assessment_" + std::to_string(module) + ".txt", lang))
        if (moravel::ParseAssessmentLine(line, out.emplace_back())) throw std::runtime_error("broken bank line");
    return out;
}

std::vector<moravel::QuestionGame> FixingBank(int module, const std::string& lang) {
    std::vector<moravel::QuestionGame> out;
    for (const auto& line : Lines("fixing_" + std::to_string(module) + ".txt", lang))
        if (moravel::ParseFixingLine(line, out.emplace_back())) throw std::runtime_error("broken bank line");
    return out;
}

std::string RightAnswer(const moravel::AssessmentQuestion& q) {
    switch (q.type) {
        case moravel::ASSESSMENT_QUESTION::COMPLETE: return q.answer.substr(0, q.answer.find(" or "));
        case moravel::ASSESSMENT_QUESTION::HANGMAN: return moravel::HangmanWordFound(q.answer);
        default: return q.answer;
    }
}

std::string WrongAnswer(const moravel::AssessmentQuestion& q) {
    switch (q.type) {
        case moravel::ASSESSMENT_QUESTION::MEMORY: return q.alternatives.at(1);  // the first is the answer
        case moravel::ASSESSMENT_QUESTION::DRAG: return q.alternatives.at(0);    // the answer comes last
        case moravel::ASSESSMENT_QUESTION::HANGMAN: return "_" + moravel::HangmanWordFound(q.answer).substr(1);
        case moravel::ASSESSMENT_QUESTION::CHOICE: return "ZZ";
        default: return "not this";
    }
}

std::string HonestRecord(const std::string& kind, int module, const std::vector<bool>& right, const std::string& lang) {
    std::string record;
    for (size_t i = 0; i < right.size(); ++i) {
        if (i) record += "@";
        if (kind == "j") {
            const auto q = FixingBank(module, lang).at(i);
            record += q.id + "#" + ((q.isTrue == right[i]) ? "V" : "F") + "#" + (right[i] ? "1" : "0") + "#0#2";
        } else {
            const auto q = AssessmentBank(module, lang).at(i);
            const bool hangman = q.type == moravel::ASSESSMENT_QUESTION::HANGMAN;
            record += q.id + "#" + (right[i] ? RightAnswer(q) : WrongAnswer(q)) + "#" + (right[i] ? "1" : "0") + "#" +
                      (hangman && !right[i] ? "3" : "0") + "#2";
        }
    }
    return record;
}

}  // namespace moravel::server::test
