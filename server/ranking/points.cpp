/*
 * Adds up course points per learner with a few queries, all limited to the same subquery of user
 * ids. Every learner in scope starts at 0, so those without points are in the result too, and each
 * later query adds to that map. A given class only selects whose points are computed; the work
 * counted is not filtered by that class.
 */
#include "ranking/points.h"

#include <algorithm>
#include <string>
#include <vector>

#include "peerreview/peer_review_store.h"

namespace moravel::server {
namespace {

struct Scope {
  std::string sql;  // a subquery of user ids
  SqlParams params;
};

Scope LearnersOf(std::optional<int64_t> classId) {
  if (classId)
    return {
        "SELECT m.user_id FROM memberships m JOIN users u ON u.id = m.user_id "
        "WHERE m.class_id = ? AND u.type = 3",
        {*classId}};
  return {"SELECT id FROM users WHERE type = 3", {}};
}

// `head` must end with the column to test, and neither `head` nor `tail` may hold a placeholder,
// because only the scope's parameters are bound.
SqlRows QueryIn(SqlConnection& c, const std::string& head, const std::string& tail, const Scope& s) {
  return c.Query(head + " IN (" + s.sql + ")" + tail, s.params);
}

}  // namespace

std::map<int64_t, double> ComputePoints(SqlConnection& c, std::optional<int64_t> classId) {
  const Scope scope = LearnersOf(classId);
  std::map<int64_t, double> points;
  for (const auto& r : c.Query(scope.sql, scope.params)) points[r.Int(0)] = 0;

  for (const auto& r : QueryIn(c,
                               "SELECT user_id, kind, value FROM progress "
                               "WHERE module BETWEEN 2 AND 13 AND value <> -1 AND user_id",
                               "", scope)) {
    const std::string& kind = r.Text(1);
    const double v = r.Double(2);
    // An 85 gives 8.5 for fixing games and 17 for the assessment; a 69 gives nothing.
    if (kind == "c") points[r.Int(0)] += 10;
    else if (kind == "j" && v >= kPassMark) points[r.Int(0)] += std::min(v, 100.0) / 10;
    else if (kind == "a" && v >= kPassMark) points[r.Int(0)] += std::min(v, 100.0) / 5;
  }
  // Solved challenges are read from the attempts, because the progress entry holds the latest
  // result and can fall back to 0 after a solve. Counting distinct modules pays repeated solves
  // once.
  for (const auto& r : QueryIn(c,
                               "SELECT user_id, COUNT(DISTINCT module) FROM attempts "
                               "WHERE kind = 'd' AND grade >= 1 AND module BETWEEN 2 AND 13 AND user_id",
                               " GROUP BY user_id", scope))
    points[r.Int(0)] += 10.0 * r.Int(1);
  for (const auto& r : QueryIn(c,
                               "SELECT user_id, COUNT(DISTINCT mission) FROM mission_attempts "
                               "WHERE progress >= 0.995 AND user_id",
                               " GROUP BY user_id", scope))
    points[r.Int(0)] += 20.0 * r.Int(1);
  // Three counting reviews still give 10 points, as the count is capped at 2.
  for (const auto& r : QueryIn(c,
                               "SELECT r.reviewer_id, COUNT(*) FROM reviews r JOIN essay_attempts e "
                               "ON e.id = r.attempt_id WHERE " +
                                   CountingReviewSql() + " AND r.reviewer_id",
                               " GROUP BY r.reviewer_id", scope))
    points[r.Int(0)] += 5.0 * std::min<int64_t>(r.Int(1), 2);

  std::map<int64_t, std::vector<double>> scores;
  // The attempt with the highest id is taken as the latest, so reviews of earlier ones drop out
  // here.
  for (const auto& r : QueryIn(c,
                               "SELECT e.user_id, r.score FROM essay_attempts e "
                               "JOIN reviews r ON r.attempt_id = e.id "
                               "WHERE e.id = (SELECT MAX(e2.id) FROM essay_attempts e2 "
                               "WHERE e2.user_id = e.user_id) AND " +
                                   CountingReviewSql() + " AND e.user_id",
                               "", scope))
    scores[r.Int(0)].push_back(r.Double(1));
  for (const auto& [user, list] : scores) {
    // One score makes no grade. With two, 60 and 80 average 70 and earn the 30 points.
    if (list.size() < 2) continue;
    double sum = 0;
    for (double s : list) sum += s;
    if (sum / list.size() >= kPassMark) points[user] += 30;
  }
  return points;
}

}  // namespace moravel::server
