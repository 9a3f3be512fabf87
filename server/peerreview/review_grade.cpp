/*
 * Turns the rubric levels of a review into a score, averages scores into an attempt's grade and
 * tells whether two reviews disagree strongly. FinalGrade takes exact scores, so rounding happens
 * once, after the mean.
 */
#include "peerreview/review_grade.h"

#include <cmath>
#include <cstdlib>

namespace moravel::server {

double ExactReviewScore(const std::array<EssayReview, 2>& review) {
  int sum = 0;
  for (const auto& essay : review)
    for (int level : essay.levels) sum += level;
  return 100.0 * sum / 12.0;
}

double ReviewScore(const std::array<EssayReview, 2>& review) {
  return std::round(100.0 * ExactReviewScore(review)) / 100.0;
}

std::optional<double> FinalGrade(const std::vector<double>& scores) {
  if (scores.size() < static_cast<size_t>(kReviewsForGrade)) return std::nullopt;
  double total = 0;
  for (double s : scores) total += s;
  return std::round(100.0 * total / scores.size()) / 100.0;
}

bool ReviewsDiverge(const std::array<EssayReview, 2>& a, double scoreA, const std::array<EssayReview, 2>& b,
                    double scoreB) {
  if (std::fabs(scoreA - scoreB) >= kDivergentScoreGap) return true;
  // Essays are paired by question, not by position. The score test alone misses this case: one
  // criterion at 0 against 2 moves the score by only 16.67.
  for (const auto& ea : a)
    for (const auto& eb : b)
      if (ea.question == eb.question)
        for (int k = 0; k < 3; ++k)
          if (std::abs(ea.levels[k] - eb.levels[k]) >= 2) return true;
  return false;
}

}  // namespace moravel::server
