#include "reports/class_report.h"

#include <cmath>

#include "core/text.h"
#include "peerreview/peer_review_store.h"
#include "ranking/points.h"

namespace moravel::server {
namespace {

int KindIndex(const std::string& k) {
  for (int i = 0; i < 4; ++i)
    if (k.size() == 1 && k[0] == kProgressKinds[i]) return i;
  return -1;
}

// Quotes a CSV field, and defuses text a spreadsheet would run as a formula.
std::string CsvText(const std::string& s) {
  std::string v = s;
  if (!v.empty() && (v[0] == '=' || v[0] == '+' || v[0] == '-' || v[0] == '@' || v[0] == '\t'))
    v = "'" + v;
  std::string out = "\"";
  for (char c : v) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

}  // namespace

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
    for (const auto& p : c.Query("SELECT module, kind, value FROM progress WHERE user_id = ? "
                                 "AND module BETWEEN 2 AND 13",
                                 {l.id})) {
      const int k = KindIndex(p.Text(1));
      if (k >= 0) l.progress[p.Int(0) - kFirstStudyModule][k] = p.Double(2);
    }
    auto missions = c.QueryOne(
        "SELECT COUNT(DISTINCT mission) FROM mission_attempts WHERE user_id = ? AND progress >= 0.995",
        {l.id});
    l.missionsCompleted = missions ? static_cast<int>(missions->Int(0)) : 0;
    if (auto attempt = LatestAttempt(c, l.id)) {
      l.reviewsReceived = static_cast<int64_t>(CountingReviewsOf(c, attempt->id).size());
      l.essayGrade = AttemptGrade(c, attempt->id);
    }
    auto given = c.QueryOne("SELECT COUNT(*) FROM reviews WHERE reviewer_id = ?", {l.id});
    l.reviewsGiven = given ? given->Int(0) : 0;
    if (auto it = points.find(l.id); it != points.end()) l.points = it->second;
    out.push_back(std::move(l));
  }
  return out;
}

std::string ClassResultsCsv(SqlConnection& c, int64_t classId) {
  std::string csv = "id,name,email";
  for (int m = kFirstStudyModule; m <= kLastStudyModule; ++m)
    for (char k : kProgressKinds) csv += ",m" + std::to_string(m) + "_" + k;
  csv += ",missions_completed,essay_grade,reviews_received,reviews_given,points\r\n";
  for (const auto& l : LoadClassResults(c, classId)) {
    csv += std::to_string(l.id) + "," + CsvText(l.name) + "," + CsvText(l.email);
    for (const auto& module : l.progress)
      for (const auto& v : module) csv += "," + (v ? FormatDecimal(*v) : std::string());
    csv += "," + std::to_string(l.missionsCompleted) + "," +
           (l.essayGrade ? FormatDecimal(*l.essayGrade) : std::string()) + "," +
           std::to_string(l.reviewsReceived) + "," + std::to_string(l.reviewsGiven) + "," +
           std::to_string(std::llround(l.points)) + "\r\n";
  }
  return csv;
}

}  // namespace moravel::server
