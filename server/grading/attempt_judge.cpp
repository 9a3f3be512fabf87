/*
 * Grades a game attempt by looking each entry up in the answer keys and applying the bankkit
 * answer rule for its kind. GradeEntries walks the entries and calls back here for the verdict on
 * each one.
 */
#include "grading/attempt_judge.h"

#include <algorithm>

#include "bankkit/answer_rules.h"

namespace moravel::server {
namespace {

bool RightIn(const AnswerKeys& keys, std::string_view kind, int64_t module, std::string_view lang,
             const GameEntry& e) {
  if (kind == "j") {
    const auto* q = keys.Fixing(lang, module, e.id);
    return q && moravel::FixingAnswerRight(*q, e.answer);
  }
  const auto* q = keys.Assessment(lang, module, e.id);
  const int language = lang == "pt" ? 1 : lang == "es" ? 2 : 0;
  // Capped before the narrowing to int, where a count like 4294967296 could turn into 0.
  return q && moravel::AssessmentAnswerRight(*q, e.answer, static_cast<int>(std::min<int64_t>(e.extra, 1000)),
                                             language);
}

}  // namespace

GameGrade JudgeGameAttempt(const AnswerKeys& keys, std::string_view kind, int64_t module,
                           std::string_view lang, const std::vector<GameEntry>& entries) {
  return GradeEntries(entries, [&](const GameEntry& e) {
    if (!lang.empty()) return RightIn(keys, kind, module, lang, e);
    for (std::string_view l : kBankLanguages)
      if (RightIn(keys, kind, module, l, e)) return true;
    return false;
  });
}

}  // namespace moravel::server
