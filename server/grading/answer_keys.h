#pragma once
// The answer keys of the graded games, read once at start from the same banks the app
// plays: banks/<en|pt|es>/assessment_<module>.txt and fixing_<module>.txt of the content
// folder, for every progress module. A module without a bank file has no questions; a bank
// that does not load (an authoring error) stops the server from starting.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "bankkit/question_records.h"

namespace moravel::server {

class AnswerKeys {
 public:
  // Throws std::runtime_error naming the file and line of a broken bank, or when the
  // folder has no banks at all.
  static AnswerKeys Load(const std::string& contentDir);

  // The question `id` of a module's bank in `lang` ("en", "pt", "es"); nullptr when absent.
  const moravel::AssessmentQuestion* Assessment(std::string_view lang, int64_t module,
                                                std::string_view id) const;
  const moravel::QuestionGame* Fixing(std::string_view lang, int64_t module, std::string_view id) const;

 private:
  using Key = std::tuple<std::string, int64_t, std::string>;  // lang, module, id
  std::map<Key, moravel::AssessmentQuestion, std::less<>> assessment_;
  std::map<Key, moravel::QuestionGame, std::less<>> fixing_;
};

// The bank languages, as "lang" names them.
inline constexpr std::string_view kBankLanguages[] = {"en", "pt", "es"};

}  // namespace moravel::server
