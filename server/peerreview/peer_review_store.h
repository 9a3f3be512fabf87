#pragma once
// Essay attempts, the review queue and reviews in storage.
//
// Queue rules: a learner reviews the latest attempt of other learners of the same class (or,
// without a class, of other learners without one), never their own and never one they have
// reviewed. An attempt handed out and not yet reviewed is handed out again to the same
// learner; otherwise the attempt with the fewest reviews (counting hand-outs of the last hour
// to others) comes first, the oldest among equals. Hand-outs only order the queue: while any
// eligible attempt exists, the learner gets one.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "peerreview/essay_strings.h"
#include "storage/database.h"

namespace moravel::server {

struct EssayAttempt {
  int64_t id = 0;
  int64_t userId = 0;
  int q1 = 0, q2 = 0;  // 0-based, in answer order
  std::string answers;
  int64_t submittedAt = 0;
};

struct ReceivedReview {
  int64_t id = 0;
  int64_t reviewerId = 0;
  std::string review;
  double score = 0;
  int64_t createdAt = 0;
  bool excluded = false;   // set aside by the professor
  bool classmate = false;  // the reviewer has sent essays of their own in the attempt's class
  bool Counts() const { return classmate && !excluded; }
};

// Sign-up needs only a class code, so a review counts toward a grade only when its reviewer
// has sent essays of their own in the class of the attempt (for an attempt without a class:
// essays without one), and the professor has not set it aside. SQL condition on review `r`
// of essay attempt `e`.
std::string CountingReviewSql();

// The learner's two questions (1-based), drawn once and kept until an attempt is sent.
std::pair<int, int> DrawQuestions(SqlConnection& c, int64_t userId, int questionCount, int64_t now);
int64_t SubmitEssays(SqlConnection& c, int64_t userId, std::optional<int64_t> classId,
                     const std::string& lang, const std::array<EssayAnswer, 2>& answers,
                     const std::string& raw, int64_t now);
std::optional<EssayAttempt> LatestAttempt(SqlConnection& c, int64_t userId);
std::optional<EssayAttempt> AttemptById(SqlConnection& c, int64_t id);
std::optional<EssayAttempt> NextForReview(SqlConnection& c, int64_t reviewerId, int64_t now);
// False when the review does not fit the attempt or the reviewer may not review it.
bool SubmitReview(SqlConnection& c, int64_t reviewerId, int64_t attemptId,
                  const std::array<EssayReview, 2>& review, const std::string& raw, int64_t now);
// Every review of the attempt, counting or not, oldest first.
std::vector<ReceivedReview> ReviewsOf(SqlConnection& c, int64_t attemptId);
std::vector<ReceivedReview> CountingReviewsOf(SqlConnection& c, int64_t attemptId);
// The professor sets a review aside (or back); false when no such review is of an attempt in
// that class.
bool SetReviewExcluded(SqlConnection& c, int64_t reviewId, int64_t classId, bool excluded);
// The professor's own grade for an attempt of their class, kept beside the computed one; the
// status reply shows it instead. Empty clears it. False when no such attempt is in the class.
std::optional<double> GradeOverride(SqlConnection& c, int64_t attemptId);
bool SetGradeOverride(SqlConnection& c, int64_t attemptId, int64_t classId, std::optional<double> grade);
// The override when there is one, else the computed grade.
std::optional<double> ShownGrade(SqlConnection& c, int64_t attemptId);
// The queue hands the attempt out before any other until its next review arrives.
bool RequestAnotherReview(SqlConnection& c, int64_t attemptId, int64_t classId, int64_t now);
std::optional<int64_t> ReviewRequestedAt(SqlConnection& c, int64_t attemptId);
// Reviews the learner has given since sending their latest attempt.
int64_t ReviewsGiven(SqlConnection& c, int64_t userId);
// The final grade from the counting reviews.
std::optional<double> AttemptGrade(SqlConnection& c, int64_t attemptId);

}  // namespace moravel::server
