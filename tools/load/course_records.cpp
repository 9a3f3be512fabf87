/*
 * Loads question banks from disk and turns single questions into the text entries of an attempt.
 * One template reads a file, splits it and parses each line, and any failure throws, so a caller
 * never gets a partial bank. The entry builders pick a right or wrong answer by question type and
 * set the flag to match it.
 */
#include "course_records.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "bankkit/answer_rules.h"
#include "bankkit/bank_records.h"

namespace moravel::load {
namespace {

std::vector<moravel::BankLine> Lines(const std::string& contentDir, const std::string& file, const std::string& lang) {
    std::ifstream in(contentDir + "/banks/" + lang + "/" + file);
    if (!in) throw std::runtime_error("no bank " + lang + "/" + file + " in " + contentDir);
    std::ostringstream s;
    s << in.rdbuf();
    return moravel::SplitBankLines(s.str());
}

template <typename Record, typename Parse>
std::vector<Record> Load(const std::string& contentDir, const std::string& file, const std::string& lang, Parse parse) {
    std::vector<Record> out;
    // The record is created inside `out` and filled in place by the parser. A returned error
    // throws, which discards the half-filled vector with it.
    for (const auto& line : Lines(contentDir, file, lang))
        if (auto error = parse(line, out.emplace_back()))
            throw std::runtime_error("broken line in bank " + lang + "/" + file + ": " + error->message);
    return out;
}

constexpr const char* kLanguages[] = {"en", "pt", "es"};

}  // namespace

std::vector<moravel::AssessmentQuestion> LoadAssessmentBank(const std::string& contentDir, int module,
                                                            const std::string& lang) {
    return Load<moravel::AssessmentQuestion>(contentDir, "assessment_" + std::to_string(module) + ".txt", lang,
                                             moravel::ParseAssessmentLine);
}

std::vector<moravel::QuestionGame> LoadFixingBank(const std::string& contentDir, int module, const std::string& lang) {
    return Load<moravel::QuestionGame>(contentDir, "fixing_" + std::to_string(module) + ".txt", lang,
                                       moravel::ParseFixingLine);
}

std::string RightAnswer(const moravel::AssessmentQuestion& q) {
    switch (q.type) {
        // Only the first accepted answer is sent: "a or b" gives "a". Without a separator find
        // returns npos, and substr then takes the whole text.
        case moravel::ASSESSMENT_QUESTION::COMPLETE: return q.answer.substr(0, q.answer.find(" or "));
        case moravel::ASSESSMENT_QUESTION::HANGMAN: return moravel::HangmanWordFound(q.answer);
        default: return q.answer;
    }
}

// Each type needs an answer that is sure to differ from the right one, and the place of a wrong
// alternative depends on the type. The at() calls throw if a question has too few alternatives.
std::string WrongAnswer(const moravel::AssessmentQuestion& q) {
    switch (q.type) {
        case moravel::ASSESSMENT_QUESTION::MEMORY: return q.alternatives.at(1);  // the first is the answer
        case moravel::ASSESSMENT_QUESTION::DRAG: return q.alternatives.at(0);    // the answer comes last
        // Replaces the first character with "_", so the length stays the same. The word must not
        // be empty, or substr(1) throws.
        case moravel::ASSESSMENT_QUESTION::HANGMAN: return "_" + moravel::HangmanWordFound(q.answer).substr(1);
        case moravel::ASSESSMENT_QUESTION::CHOICE: return "ZZ";
        default: return "not this";
    }
}

std::string AssessmentEntry(const moravel::AssessmentQuestion& q, bool right) {
    // A hangman word missed costs the three lives the game allows.
    const bool hangman = q.type == moravel::ASSESSMENT_QUESTION::HANGMAN;
    return q.id + "#" + (right ? RightAnswer(q) : WrongAnswer(q)) + "#" + (right ? "1" : "0") + "#" +
           (hangman && !right ? "3" : "0") + "#2";
}

std::string FixingEntry(const moravel::QuestionGame& q, bool right) {
    // The learner's choice follows from both flags: a true statement answered right gives V,
    // answered wrong F; a false statement answered right gives F, answered wrong V.
    return q.id + "#" + ((q.isTrue == right) ? "V" : "F") + "#" + (right ? "1" : "0") + "#0#2";
}

CourseBanks::CourseBanks(const std::string& contentDir) {
    // Twelve modules in three languages with two banks each make 72 files; one that is missing or
    // broken makes the constructor throw.
    for (const char* lang : kLanguages)
        for (int module = 2; module <= 13; ++module) {
            assessment_[{module, lang}] = LoadAssessmentBank(contentDir, module, lang);
            fixing_[{module, lang}] = LoadFixingBank(contentDir, module, lang);
        }
}

const std::vector<moravel::AssessmentQuestion>& CourseBanks::Assessment(int module, const std::string& lang) const {
    // at() throws for a module or language that was not loaded. The reference stays valid as long
    // as this object lives.
    return assessment_.at({module, lang});
}

const std::vector<moravel::QuestionGame>& CourseBanks::Fixing(int module, const std::string& lang) const {
    return fixing_.at({module, lang});
}

}  // namespace moravel::load
