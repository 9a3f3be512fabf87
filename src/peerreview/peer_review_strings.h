// The texts the peer review screen sends (the answer string, the review string) and the
// checks it makes on what the server's replies name, as pure functions.
#pragma once

#include "course/course_replies.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace moravel {

// Seconds on one question as a whole number, halves to the even number (2.5 → 2, 3.5 → 4).
long long RoundHalfToEven(double seconds);

// One question's entry of the answer string: "q#part||part#seconds" (q 0-based).
std::string AnswerEntry(int question, const std::vector<std::string>& parts, double seconds);
// One essay's entry of the review string: "q#l1||l2||l3".
std::string ReviewEntry(int question, const std::array<int, 3>& levels);

// The question numbers of the questions reply (from 1) as indices of the screen's
// questions (from 0); nothing when one names no question the screen has.
std::optional<std::array<int, 2>> ZeroBasedQuestions(const std::array<int, 2>& numbers, int questionCount);

// A review covers two essays, each of a question the screen has (indices from 0 as they
// come in the queue reply).
bool ReviewsTwoKnownEssays(const ReviewItem& item, int questionCount);

}  // namespace moravel
