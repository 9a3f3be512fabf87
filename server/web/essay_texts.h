#pragma once
// The essay questions and the rubric as learners saw them (content/text/<lang>/
// peer_review.json of the content folder), for the professor's pages. Read once per
// language on first use; a missing or unreadable file leaves the pages with numbers.
#include <array>
#include <string>
#include <vector>

namespace moravel::server {

struct RubricCriterion {
  std::string name;
  std::array<std::string, 3> levels;
};

struct EssayTexts {
  std::vector<std::string> questions;  // question n is questions[n - 1]
  // The names of each question's answer fields, as the learner saw them (empty when the
  // question has one field without a name).
  std::vector<std::vector<std::string>> fields;
  std::vector<RubricCriterion> rubric;
};

const EssayTexts& EssayTextsFor(const std::string& contentDir, const std::string& lang);

}  // namespace moravel::server
