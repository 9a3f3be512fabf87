#pragma once
// The two strings of the essay peer review.
//
// Answer string: two entries joined by "@", each question index (0-based) "#" the answer
// parts joined by "||" "#" whole seconds. The parts are free text, so an entry is read from
// both ends (index up to the first "#", seconds after the last), and the "@" between the two
// entries is the one that leaves two readable entries.
//
// Review string: two entries joined by "@", each question index "#" three rubric levels
// (0, 1 or 2) joined by "||".
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace moravel::server {

struct EssayAnswer {
  int question = 0;   // 0-based
  std::string parts;  // answer parts joined by "||", as sent
  int seconds = 0;
};

struct EssayReview {
  int question = 0;
  std::array<int, 3> levels{};
};

std::optional<std::array<EssayAnswer, 2>> ParseAnswerString(std::string_view s, int questionCount);
std::optional<std::array<EssayReview, 2>> ParseReviewString(std::string_view s);

// Text of one essay for the review queue reply: "#" and "@" would break that reply's
// grammar, so they travel as their full-width forms.
std::string QueueSafe(std::string_view parts);

}  // namespace moravel::server
