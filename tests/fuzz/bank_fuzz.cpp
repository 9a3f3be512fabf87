// The three question-bank grammars on arbitrary bank files. FUZZ_BANK picks the grammar.
#include "activities/banks/bank_loaders.h"
#include "platform/core/random.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

using namespace moravel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    // Activities hold a fixed number of records; the loaders must never go past them.
    constexpr size_t kRecords = 12;
#if FUZZ_BANK == 1
    std::vector<AssessmentQuestion> records(kRecords);
    mv::Random random(7);
    BankLoad load = LoadAssessmentBank(text, records, random);
#elif FUZZ_BANK == 2
    std::vector<QuestionGame> records(kRecords);
    BankLoad load = LoadFixingBank(text, records);
#elif FUZZ_BANK == 3
    std::vector<QuestionAval> records(kRecords);
    BankLoad load = LoadAvalBank(text, records);
#else
#error "FUZZ_BANK names no bank grammar"
#endif
    if (load.nQuestions < 0 || static_cast<size_t>(load.nQuestions) > kRecords || records.size() != kRecords)
        __builtin_trap();
    return 0;
}
