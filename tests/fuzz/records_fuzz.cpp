// The attempt and essay records learners upload, as the course server reads and judges
// them: game records against the real banks, challenge records, and the peer review's
// answer and review strings. The first byte picks the reader; the rest is the record.
#include "grading/answer_keys.h"
#include "grading/attempt_judge.h"
#include "grading/attempt_record.h"
#include "peerreview/essay_strings.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace moravel::server;

namespace {

const AnswerKeys& Keys() {
    static const AnswerKeys keys = AnswerKeys::Load(MORAVEL_CONTENT_DIR);
    return keys;
}

void Require(bool ok) {
    if (!ok) __builtin_trap();
}

void GameRecord(std::string_view record, std::string_view kind, std::string_view lang) {
    auto entries = ReadGameRecord(record);
    if (!entries) return;
    Require(!entries->empty() && entries->size() <= kMaxEntries);
    for (int64_t module : {3, 5, 11}) {
        GameGrade grade = JudgeGameAttempt(Keys(), kind, module, lang, *entries);
        Require(grade.entries == static_cast<int>(entries->size()));
        Require(grade.correct >= 0 && grade.correct <= grade.entries);
        Require(grade.grade >= 0 && grade.grade <= 100 && grade.claimedGrade >= 0 && grade.claimedGrade <= 100);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::string_view record(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 6) {
    case 0: GameRecord(record, "a", "en"); break;
    case 1: GameRecord(record, "j", "pt"); break;
    case 2: GameRecord(record, "a", ""); break;
    case 3:
        if (auto solved = ChallengeResult(record)) Require(*solved == 0 || *solved == 1);
        break;
    case 4:
        if (auto answers = ParseAnswerString(record, 10))
            for (const auto& a : *answers) Require(a.question >= 0 && a.question < 10 && a.seconds >= 0);
        for (char c : QueueSafe(record)) Require(c != '#' && c != '@');
        break;
    case 5:
        if (auto reviews = ParseReviewString(record))
            for (const auto& r : *reviews)
                for (int level : r.levels) Require(level >= 0 && level <= 2);
        break;
    }
    return 0;
}
