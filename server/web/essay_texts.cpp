/*
 * Reads the essay questions and the rubric from a JSON file and keeps the result in memory for the
 * life of the process. EssayTextsFor builds the path, looks it up in a cache and calls Load on a
 * miss. Load starts from an empty EssayTexts and adds the parts it finds, so a file that cannot be
 * opened or parsed gives an empty result instead of an error.
 */
#include "web/essay_texts.h"

#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

namespace moravel::server {
namespace {

EssayTexts Load(const std::string& path) {
  EssayTexts t;
  std::ifstream in(path);
  if (!in) return t;
  // The false turns off parse exceptions, so malformed JSON comes back as a discarded value, which
  // the next line tests.
  const auto doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return t;
  if (auto q = doc.find("questions"); q != doc.end() && q->is_array())
    for (const auto& item : *q) {
      // Each item adds one entry to questions and one to fields, even when it is not an object, so
      // index n - 1 means the same question in both. Skipping an item would renumber the questions
      // after it.
      t.questions.push_back(item.is_object() ? item.value("text", "") : "");
      auto& names = t.fields.emplace_back();
      if (auto f = item.is_object() ? item.find("fields") : item.end();
          item.is_object() && f != item.end() && f->is_array())
        for (const auto& name : *f) names.push_back(name.is_string() ? name.get<std::string>() : "");
    }
  if (auto r = doc.find("rubric"); r != doc.end() && r->is_array())
    for (const auto& item : *r) {
      if (!item.is_object()) continue;
      // The levels start as empty strings. A level that is not a string leaves its slot empty, so
      // the others keep their positions.
      RubricCriterion c{item.value("criterion", ""), {}};
      if (auto levels = item.find("levels"); levels != item.end() && levels->is_array())
        for (size_t i = 0; i < 3 && i < levels->size(); ++i)
          if ((*levels)[i].is_string()) c.levels[i] = (*levels)[i].get<std::string>();
      t.rubric.push_back(std::move(c));
    }
  return t;
}

}  // namespace

const EssayTexts& EssayTextsFor(const std::string& contentDir, const std::string& lang) {
  static std::mutex mutex;
  static std::map<std::string, EssayTexts> cache;
  const std::string path = contentDir + "/text/" + lang + "/peer_review.json";
  // The lock covers the load too: a second request for the same new path waits and then finds the
  // entry. An empty result is also stored, so a file added later is not read until the process
  // restarts.
  std::lock_guard lock(mutex);
  auto it = cache.find(path);
  if (it == cache.end()) it = cache.emplace(path, Load(path)).first;
  // The reference outlives the lock because inserting into a std::map does not move its elements,
  // and nothing here erases or changes one.
  return it->second;
}

}  // namespace moravel::server
