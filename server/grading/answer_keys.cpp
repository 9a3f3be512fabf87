/*
 * Loads the question banks into two maps, assessment and fixing, keyed by language, module and
 * question id, and looks questions up in them. Load goes through each bank language and progress
 * module and hands each file to LoadBank, which reads it whole and parses it line by line. The
 * lookups only read the maps and return pointers into them, so the AnswerKeys object must outlive
 * those pointers.
 */
#include "grading/answer_keys.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <tuple>

#include "bankkit/bank_records.h"
#include "progress/progress_store.h"

namespace moravel::server {
namespace {

// nullopt means the file could not be opened; an empty file gives an empty string, which LoadBank
// counts as a bank found.
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every line of one bank into `keys`, by id. `parse` is the grammar's line reader.
template <typename Record, typename Parse>
bool LoadBank(const std::filesystem::path& path, const std::string& lang, int64_t module,
              std::map<std::tuple<std::string, int64_t, std::string>, Record, std::less<>>& keys,
              Parse parse) {
  auto text = ReadFile(path);
  if (!text) return false;
  for (const auto& line : moravel::SplitBankLines(*text)) {
    Record q;
    if (auto broken = parse(line, q))
      throw std::runtime_error("bank " + path.string() + ":" + std::to_string(line.number) + ": field " +
                               std::to_string(broken->field) + ": " + broken->message);
    // An id is how the record names its question: two questions under one id cannot be told apart.
    std::string id = q.id;
    // The key holds language and module too, so an id may recur in another bank but not within
    // one. The id was copied first because q is given up in this call and the message still needs
    // it.
    if (!keys.try_emplace({lang, module, id}, std::move(q)).second)
      throw std::runtime_error("bank " + path.string() + ":" + std::to_string(line.number) +
                               ": question id \"" + id + "\" appears twice");
  }
  return true;
}

template <typename Record>
const Record* Find(const std::map<std::tuple<std::string, int64_t, std::string>, Record, std::less<>>& keys,
                   std::string_view lang, int64_t module, std::string_view id) {
  auto it = keys.find(std::make_tuple(std::string(lang), module, std::string(id)));
  return it == keys.end() ? nullptr : &it->second;
}

}  // namespace

AnswerKeys AnswerKeys::Load(const std::string& contentDir) {
  AnswerKeys keys;
  bool any = false;
  for (std::string_view langView : kBankLanguages) {
    const std::string lang(langView);
    const auto folder = std::filesystem::path(contentDir) / "banks" / lang;
    for (int64_t m = kFirstProgressModule; m <= kLastProgressModule; ++m) {
      const std::string n = std::to_string(m);
      // |= runs its right side each time, so each bank gets loaded; with || loading would stop
      // after the first one found.
      any |= LoadBank(folder / ("assessment_" + n + ".txt"), lang, m, keys.assessment_,
                      moravel::ParseAssessmentLine);
      any |= LoadBank(folder / ("fixing_" + n + ".txt"), lang, m, keys.fixing_, moravel::ParseFixingLine);
    }
  }
  if (!any) throw std::runtime_error("no question banks under " + contentDir + "/banks (see --content)");
  return keys;
}

const moravel::AssessmentQuestion* AnswerKeys::Assessment(std::string_view lang, int64_t module,
                                                          std::string_view id) const {
  return Find(assessment_, lang, module, id);
}

const moravel::QuestionGame* AnswerKeys::Fixing(std::string_view lang, int64_t module,
                                                std::string_view id) const {
  return Find(fixing_, lang, module, id);
}

}  // namespace moravel::server
