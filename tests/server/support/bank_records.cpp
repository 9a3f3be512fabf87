/*
 * Adapts the question-bank loader to the tests' content directory and joins per-question entries
 * into one attempt record. The bank functions fix the directory, and HonestRecord loads the bank
 * of the wanted module and language through them.
 */
#include "support/bank_records.h"

#include "course_records.h"

namespace moravel::server::test {

std::vector<moravel::AssessmentQuestion> AssessmentBank(int module, const std::string& lang) {
    return moravel::load::LoadAssessmentBank(MORAVEL_TEST_CONTENT_DIR, module, lang);
}

std::vector<moravel::QuestionGame> FixingBank(int module, const std::string& lang) {
    return moravel::load::LoadFixingBank(MORAVEL_TEST_CONTENT_DIR, module, lang);
}

std::string RightAnswer(const moravel::AssessmentQuestion& q) { return moravel::load::RightAnswer(q); }
std::string WrongAnswer(const moravel::AssessmentQuestion& q) { return moravel::load::WrongAnswer(q); }

std::string HonestRecord(const std::string& kind, int module, const std::vector<bool>& right, const std::string& lang) {
    std::string record;
    if (kind == "j") {
        const auto bank = FixingBank(module, lang);
        // An empty `right` gives an empty record, and `at` throws when `right` is longer than the
        // bank. {true, false} gives entry 0, "@", entry 1.
        for (size_t i = 0; i < right.size(); ++i)
            record += (i ? "@" : "") + moravel::load::FixingEntry(bank.at(i), right[i]);
    } else {
        // A kind other than "j" is taken as an assessment.
        const auto bank = AssessmentBank(module, lang);
        for (size_t i = 0; i < right.size(); ++i)
            record += (i ? "@" : "") + moravel::load::AssessmentEntry(bank.at(i), right[i]);
    }
    return record;
}

}  // namespace moravel::server::test
