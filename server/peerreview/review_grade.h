#pragma once
// From rubric levels to grades.
//
// A review rates each of the two essays on three criteria, level 0 (not met), 1 (partly
// met) or 2 (fully met). Its score is 100 x (sum of the six levels) / 12, stored rounded to
// two decimals. An attempt's final grade is the mean of the exact (unrounded) scores of all
// its reviews, once it has at least two, rounded once at the end: 100 and 58.33... give 79.17.
//
// Two reviews of one attempt diverge when their scores differ by 25 points or more, or when
// they put one criterion of one essay two levels apart (0 against 2).
#include <array>
#include <optional>
#include <vector>

#include "peerreview/essay_strings.h"

namespace moravel::server {

constexpr int kReviewsForGrade = 2;
constexpr double kDivergentScoreGap = 25.0;

double ReviewScore(const std::array<EssayReview, 2>& review);
double ExactReviewScore(const std::array<EssayReview, 2>& review);
// `scores` are exact review scores.
std::optional<double> FinalGrade(const std::vector<double>& scores);
bool ReviewsDiverge(const std::array<EssayReview, 2>& a, double scoreA, const std::array<EssayReview, 2>& b,
                    double scoreB);

}  // namespace moravel::server
