/*
 * Keeps question draws, essay attempts, hand-outs and reviews in the database. A draw lasts until
 * SubmitEssays stores an attempt; NextForReview then picks that attempt for a reviewer and records
 * the hand-out, and SubmitReview accepts a review only where such a hand-out exists. Grades are
 * computed from the counting reviews on request, and an override takes their place in ShownGrade.
 * The functions that change a review or attempt for a class match the class id in the statement
 * itself and return whether a row was found.
 */
#include "peerreview/peer_review_store.h"

#include "accounts/users.h"
#include "core/crypto.h"
#include "peerreview/review_grade.h"

namespace moravel::server {
namespace {

// In seconds. A newer hand-out counts as a review on its way; an older one stops weighing on the
// queue order.
constexpr int64_t kHandOutWindow = 3600;
// ReadAttempt reads these by position, so the two must change together. Queries that use them must
// name the table e.
const char* kAttemptColumns = "e.id, e.user_id, e.q1, e.q2, e.answers, e.submitted_at";

EssayAttempt ReadAttempt(const SqlRow& r) {
  return EssayAttempt{r.Int(0),  r.Int(1), static_cast<int>(r.Int(2)), static_cast<int>(r.Int(3)),
                      r.Text(4), r.Int(5)};
}

// Picks one essay among the latest attempts of other authors in the class that the reviewer has
// not reviewed. An essay already handed to this reviewer comes first, so asking again returns the
// same one. Then come those with a requested review, then the lowest load, then the oldest. Load
// adds reviews received to recent open hand-outs to others: one review and two such hand-outs make
// 3, so an essay with two reviews and none goes ahead.
std::string QueueQuery(bool withClass) {
  return std::string("SELECT ") + kAttemptColumns +
         ", CASE WHEN EXISTS (SELECT 1 FROM review_assignments a WHERE a.attempt_id = e.id "
         "AND a.reviewer_id = ?) THEN 0 ELSE 1 END AS fresh, "
         "(SELECT COUNT(*) FROM reviews r WHERE r.attempt_id = e.id) + "
         "(SELECT COUNT(*) FROM review_assignments a WHERE a.attempt_id = e.id AND a.reviewer_id <> ? "
         "AND a.assigned_at > ? AND NOT EXISTS (SELECT 1 FROM reviews r2 WHERE "
         "r2.attempt_id = a.attempt_id AND r2.reviewer_id = a.reviewer_id)) AS load "
         "FROM essay_attempts e WHERE e.user_id <> ? "
         "AND e.id = (SELECT MAX(e2.id) FROM essay_attempts e2 WHERE e2.user_id = e.user_id) "
         "AND NOT EXISTS (SELECT 1 FROM reviews r WHERE r.attempt_id = e.id AND r.reviewer_id = ?) " +
         (withClass ? "AND e.class_id = ? " : "AND e.class_id IS NULL ") +
         "ORDER BY fresh, CASE WHEN e.review_requested_at IS NULL THEN 1 ELSE 0 END, load, e.submitted_at, "
         "e.id LIMIT 1";
}

// The reviewer must have an attempt of their own in the essay's class; no class on both sides also
// matches, which "=" alone would miss because of SQL nulls.
const char* const kClassmateReviewer =
    "EXISTS (SELECT 1 FROM essay_attempts o WHERE o.user_id = r.reviewer_id AND "
    "(o.class_id = e.class_id OR (o.class_id IS NULL AND e.class_id IS NULL)))";

}  // namespace

// The fragment needs a query that names reviews r and essay_attempts e.
std::string CountingReviewSql() { return std::string("r.excluded = 0 AND ") + kClassmateReviewer; }

std::pair<int, int> DrawQuestions(SqlConnection& c, int64_t userId, int questionCount, int64_t now) {
  auto read = [&]() -> std::optional<std::pair<int, int>> {
    auto row = c.QueryOne("SELECT q1, q2 FROM essay_draws WHERE user_id = ?", {userId});
    if (!row) return std::nullopt;
    return std::pair<int, int>(static_cast<int>(row->Int(0)), static_cast<int>(row->Int(1)));
  };
  // A kept pair is reused until the number of questions shrinks below it: (3, 9) is drawn again
  // when only 8 remain.
  if (auto kept = read(); kept && kept->first <= questionCount && kept->second <= questionCount) return *kept;
  const auto n = static_cast<uint32_t>(questionCount);
  const int q1 = static_cast<int>(RandomBelow(n)) + 1;
  // Drawing from one fewer and stepping over q1 gives two different, evenly spread questions. With
  // 5 questions and q1 = 3, draws 1, 2, 3, 4 become 1, 2, 4, 5. There must be at least two
  // questions.
  int q2 = static_cast<int>(RandomBelow(n - 1)) + 1;
  if (q2 >= q1) ++q2;
  // A draw made by a parallel request wins; both requests then return the same pair.
  c.Query(
      "INSERT INTO essay_draws(user_id, q1, q2, created_at) VALUES (?, ?, ?, ?) "
      "ON CONFLICT (user_id) DO UPDATE SET q1 = excluded.q1, q2 = excluded.q2, "
      "created_at = excluded.created_at WHERE essay_draws.q1 > ? OR essay_draws.q2 > ?",
      {userId, int64_t{q1}, int64_t{q2}, now, int64_t{questionCount}, int64_t{questionCount}});
  // Reads back what the table holds, which may be the other request's pair. The fallback covers a
  // row deleted in between, as SubmitEssays does.
  return read().value_or(std::pair<int, int>(q1, q2));
}

int64_t SubmitEssays(SqlConnection& c, int64_t userId, std::optional<int64_t> classId,
                     const std::string& lang, const std::array<EssayAnswer, 2>& answers,
                     const std::string& raw, int64_t now) {
  // The new attempt and the removal of its draw are committed together.
  Transaction tx(c);
  // The raw string is kept for later parsing; q1 and q2 are copied out so that SubmitReview can
  // compare them without it.
  const int64_t id = c.InsertReturningId(
      "INSERT INTO essay_attempts(user_id, class_id, lang, q1, q2, answers, submitted_at) "
      "VALUES (?, ?, ?, ?, ?, ?, ?)",
      {userId, OrNull(classId), lang, int64_t{answers[0].question}, int64_t{answers[1].question}, raw, now});
  // The next answering is a new attempt with a new pair of questions.
  c.Query("DELETE FROM essay_draws WHERE user_id = ?", {userId});
  tx.Commit();
  return id;
}

std::optional<EssayAttempt> LatestAttempt(SqlConnection& c, int64_t userId) {
  // The highest id counts as latest, the same rule as in QueueQuery.
  auto row = c.QueryOne(std::string("SELECT ") + kAttemptColumns +
                            " FROM essay_attempts e WHERE e.user_id = ? ORDER BY e.id DESC LIMIT 1",
                        {userId});
  if (!row) return std::nullopt;
  return ReadAttempt(*row);
}

std::optional<EssayAttempt> AttemptById(SqlConnection& c, int64_t id) {
  auto row =
      c.QueryOne(std::string("SELECT ") + kAttemptColumns + " FROM essay_attempts e WHERE e.id = ?", {id});
  if (!row) return std::nullopt;
  return ReadAttempt(*row);
}

std::optional<EssayAttempt> NextForReview(SqlConnection& c, int64_t reviewerId, int64_t now) {
  const auto cls = CurrentClass(c, reviewerId);
  // The order follows the placeholders in QueueQuery: fresh, load, its cutoff, author, existing
  // review, and then the class if there is one.
  SqlParams params = {reviewerId, reviewerId, now - kHandOutWindow, reviewerId, reviewerId};
  if (cls) params.push_back(*cls);
  auto row = c.QueryOne(QueueQuery(cls.has_value()), params);
  if (!row) return std::nullopt;
  EssayAttempt a = ReadAttempt(*row);
  // Asking again renews the time, so the essay keeps counting as being reviewed.
  c.Query(
      "INSERT INTO review_assignments(reviewer_id, attempt_id, assigned_at) VALUES (?, ?, ?) "
      "ON CONFLICT (reviewer_id, attempt_id) DO UPDATE SET assigned_at = excluded.assigned_at",
      {reviewerId, a.id, now});
  return a;
}

bool SubmitReview(SqlConnection& c, int64_t reviewerId, int64_t attemptId,
                  const std::array<EssayReview, 2>& review, const std::string& raw, int64_t now) {
  auto attempt = AttemptById(c, attemptId);
  if (!attempt || attempt->userId == reviewerId) return false;
  // The entries may come in either order: for questions 2 and 5, a review of 5 then 2 passes, and
  // one of 2 then 3 does not.
  const bool sameOrder = review[0].question == attempt->q1 && review[1].question == attempt->q2;
  const bool swapped = review[0].question == attempt->q2 && review[1].question == attempt->q1;
  if (!sameOrder && !swapped) return false;
  // The age of the hand-out is not checked, so a review that takes longer than the window is still
  // accepted.
  if (!c.QueryOne("SELECT 1 FROM review_assignments WHERE reviewer_id = ? AND attempt_id = ?",
                  {reviewerId, attemptId}))
    return false;
  auto rows = c.Query(
      "INSERT INTO reviews(attempt_id, reviewer_id, review, score, created_at) VALUES (?, ?, ?, ?, ?) "
      "ON CONFLICT (attempt_id, reviewer_id) DO NOTHING RETURNING id",
      {attemptId, reviewerId, raw, ReviewScore(review), now});
  // No returned row means this reviewer had already reviewed the attempt. The first review stands,
  // and an open request for another review stays open.
  if (rows.empty()) return false;
  // The review the professor asked for has come.
  c.Query(
      "UPDATE essay_attempts SET review_requested_at = NULL WHERE id = ? AND review_requested_at IS NOT NULL",
      {attemptId});
  return true;
}

// Excluded reviews and those from outside the class are returned too, with flags;
// CountingReviewsOf drops what does not count.
std::vector<ReceivedReview> ReviewsOf(SqlConnection& c, int64_t attemptId) {
  std::vector<ReceivedReview> out;
  for (const auto& r :
       c.Query(std::string("SELECT r.id, r.reviewer_id, r.review, r.score, r.created_at, r.excluded, "
                           "CASE WHEN ") +
                   kClassmateReviewer +
                   " THEN 1 ELSE 0 END FROM reviews r JOIN essay_attempts e ON e.id = r.attempt_id "
                   "WHERE r.attempt_id = ? ORDER BY r.id",
               {attemptId}))
    out.push_back({r.Int(0), r.Int(1), r.Text(2), r.Double(3), r.Int(4), r.Int(5) != 0, r.Int(6) != 0});
  return out;
}

std::vector<ReceivedReview> CountingReviewsOf(SqlConnection& c, int64_t attemptId) {
  auto all = ReviewsOf(c, attemptId);
  std::erase_if(all, [](const ReceivedReview& r) { return !r.Counts(); });
  return all;
}

bool SetReviewExcluded(SqlConnection& c, int64_t reviewId, int64_t classId, bool excluded) {
  // RETURNING yields a row for a match even if the flag already had this value, so false means no
  // such review in the class.
  return !c.Query(
               "UPDATE reviews SET excluded = ? WHERE id = ? AND attempt_id IN "
               "(SELECT id FROM essay_attempts WHERE class_id = ?) RETURNING id",
               {int64_t{excluded ? 1 : 0}, reviewId, classId})
              .empty();
}

int64_t ReviewsGiven(SqlConnection& c, int64_t userId) {
  auto latest = LatestAttempt(c, userId);
  // Counts from the user's latest submission on, so a new attempt starts the count again; without
  // an attempt, all reviews count.
  auto row = c.QueryOne("SELECT COUNT(*) FROM reviews WHERE reviewer_id = ? AND created_at >= ?",
                        {userId, latest ? latest->submittedAt : int64_t{0}});
  return row ? row->Int(0) : 0;
}

std::optional<double> AttemptGrade(SqlConnection& c, int64_t attemptId) {
  std::vector<double> scores;
  // The stored score is rounded; the grade averages the exact ones.
  for (const auto& r : CountingReviewsOf(c, attemptId)) {
    // The score is worked out again from the stored review text; the rounded one serves only if
    // that text cannot be read.
    auto levels = ParseReviewString(r.review);
    scores.push_back(levels ? ExactReviewScore(*levels) : r.score);
  }
  return FinalGrade(scores);
}

std::optional<double> GradeOverride(SqlConnection& c, int64_t attemptId) {
  auto row = c.QueryOne("SELECT grade_override FROM essay_attempts WHERE id = ?", {attemptId});
  if (!row || row->IsNull(0)) return std::nullopt;
  return row->Double(0);
}

std::optional<double> ShownGrade(SqlConnection& c, int64_t attemptId) {
  // Tests for presence, not value, so an override of 0 still wins over the average.
  if (auto o = GradeOverride(c, attemptId)) return o;
  return AttemptGrade(c, attemptId);
}

bool SetGradeOverride(SqlConnection& c, int64_t attemptId, int64_t classId, std::optional<double> grade) {
  // An empty grade clears the override, and ShownGrade goes back to the average.
  return !c.Query("UPDATE essay_attempts SET grade_override = ? WHERE id = ? AND class_id = ? RETURNING id",
                  {grade ? SqlValue(*grade) : SqlValue{}, attemptId, classId})
              .empty();
}

bool RequestAnotherReview(SqlConnection& c, int64_t attemptId, int64_t classId, int64_t now) {
  // A repeated request just moves the time. The next accepted review clears it in SubmitReview.
  return !c.Query(
               "UPDATE essay_attempts SET review_requested_at = ? WHERE id = ? AND class_id = ? RETURNING id",
               {now, attemptId, classId})
              .empty();
}

std::optional<int64_t> ReviewRequestedAt(SqlConnection& c, int64_t attemptId) {
  auto row = c.QueryOne("SELECT review_requested_at FROM essay_attempts WHERE id = ?", {attemptId});
  // An unknown attempt and one without an open request look the same to the caller.
  if (!row || row->IsNull(0)) return std::nullopt;
  return row->Int(0);
}

}  // namespace moravel::server
