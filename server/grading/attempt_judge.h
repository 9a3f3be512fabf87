#pragma once
// The server's own judgement of a game attempt: each entry's answer against the key of the
// bank the app played, whatever the entry's correct flag says.
#include <cstdint>
#include <string_view>
#include <vector>

#include "grading/answer_keys.h"
#include "grading/attempt_record.h"

namespace moravel::server {

// `kind` is "a" (assessment game) or "j" (fixing games); `lang` is "en", "pt", "es", or
// empty when the app did not say, and then an entry is right when the bank of any language
// holds its id and accepts its answer. An id the bank does not hold is wrong.
GameGrade JudgeGameAttempt(const AnswerKeys& keys, std::string_view kind, int64_t module,
                           std::string_view lang, const std::vector<GameEntry>& entries);

}  // namespace moravel::server
