/*
 * Gathers each learner's stored entries, missions, essays and points into one LearnerResults, and
 * derives module passes, the course fraction and the final assessment grade from it.
 * LoadClassResults computes the points of the class once and then runs several queries for each
 * learner. The derived figures work on the filled struct alone, without the database. An index
 * into `progress` is the module minus 2, then the position in kProgressKinds.
 */
#include "reports/class_report.h"

#include "peerreview/peer_review_store.h"
#include "ranking/points.h"

namespace moravel::server {
namespace {

int KindIndex(const std::string& k) {
  for (int i = 0; i < 4; ++i)
    if (k.size() == 1 && k[0] == kProgressKinds[i]) return i;
  return -1;
}

}  // namespace

bool EntryDone(const std::optional<double>& v) { return v && *v != -1; }

// Kinds 0 and 1 are content and challenge, 2 and 3 the graded ones: an assessment of 69 is done
// but not achieved.
bool EntryAchieved(const std::optional<double>& v, int kind) {
  return EntryDone(v) && (kind < 2 || *v >= kPassMark);
}

bool ChallengeSolved(const std::optional<double>& v) { return EntryDone(v) && *v >= 1; }

int ModulesPassed(const LearnerResults& l) {
  int passed = 0;
  for (int m = 0; m < kStudyModuleCount; ++m) {
    bool all = true;
    for (int k = 0; k < 4; ++k) all = all && EntryAchieved(l.progress[m][k], k);
    passed += all ? 1 : 0;
  }
  return passed;
}

double CourseFraction(const LearnerResults& l) {
  int achieved = 0;
  for (int m = 0; m < kStudyModuleCount; ++m)
    for (int k = 0; k < 4; ++k) achieved += EntryAchieved(l.progress[m][k], k) ? 1 : 0;
  // A grade set by the professor also finishes the peer review, even with fewer than two reviews.
  const bool peerReviewDone = l.reviewsReceived >= 2 || l.essayGrade.has_value();
  // With everything achieved: 12 x 4 = 48 entries, 2 x 3 = 6 for missions, 4 for peer review and
  // 1, so 59 / 59. A learner with nothing yet gets 1 / 59.
  return (achieved + 2 * l.missionsCompleted + (peerReviewDone ? 4 : 0) + 1) / 59.0;
}

std::optional<double> FinalAssessmentGrade(const LearnerResults& l) {
  const auto& v = l.progress[kFinalAssessmentModule - kFirstStudyModule][3];
  return EntryDone(v) ? v : std::nullopt;
}

std::vector<LearnerResults> LoadClassResults(SqlConnection& c, int64_t classId) {
  std::vector<LearnerResults> out;
  const auto points = ComputePoints(c, classId);
  for (const auto& r : c.Query("SELECT u.id, u.name, u.email FROM memberships m JOIN users u ON "
                               "u.id = m.user_id WHERE m.class_id = ? AND u.type = 3 ORDER BY u.name, u.id",
                               {classId})) {
    LearnerResults l;
    l.id = r.Int(0);
    l.name = r.Text(1);
    l.email = r.Text(2);
    // The module range keeps the array index below within 0 to 12.
    for (const auto& p : c.Query("SELECT module, kind, value, updated_at FROM progress WHERE user_id = ? "
                                 "AND module BETWEEN 2 AND 14",
                                 {l.id})) {
      const int k = KindIndex(p.Text(1));
      if (k >= 0) l.progress[p.Int(0) - kFirstStudyModule][k] = p.Double(2);
      l.lastActive = std::max(l.lastActive, p.Int(3));
    }
    auto missions = c.QueryOne(
        "SELECT COUNT(DISTINCT mission) FROM mission_attempts WHERE user_id = ? AND progress >= 0.995",
        {l.id});
    l.missionsCompleted = missions ? static_cast<int>(missions->Int(0)) : 0;
    // MAX over no rows still returns a row, holding NULL, so the value is checked before it is
    // read.
    for (const char* sql : {"SELECT MAX(created_at) FROM attempts WHERE user_id = ?",
                            "SELECT MAX(created_at) FROM mission_attempts WHERE user_id = ?",
                            "SELECT MAX(created_at) FROM reviews WHERE reviewer_id = ?"})
      if (auto t = c.QueryOne(sql, {l.id}); t && !t->IsNull(0))
        l.lastActive = std::max(l.lastActive, t->Int(0));
    // Without an attempt the essay fields keep their defaults.
    if (auto attempt = LatestAttempt(c, l.id)) {
      l.essaysSent = true;
      l.lastActive = std::max(l.lastActive, attempt->submittedAt);
      l.reviewsReceived = static_cast<int64_t>(CountingReviewsOf(c, attempt->id).size());
      l.essayAttempt = attempt->id;
      l.essaySentAt = attempt->submittedAt;
      l.essayComputed = AttemptGrade(c, attempt->id);
      const auto override = GradeOverride(c, attempt->id);
      l.essayOverridden = override.has_value();
      l.essayGrade = override ? override : l.essayComputed;
      l.reviewRequested = ReviewRequestedAt(c, attempt->id).has_value();
    }
    // Counts every review given, while the points count only those that meet CountingReviewSql.
    auto given = c.QueryOne("SELECT COUNT(*) FROM reviews WHERE reviewer_id = ?", {l.id});
    l.reviewsGiven = given ? given->Int(0) : 0;
    if (auto it = points.find(l.id); it != points.end()) l.points = it->second;
    out.push_back(std::move(l));
  }
  return out;
}

}  // namespace moravel::server
