// The learner page of the professor area: attempts, essays with the reviews received,
// reviews given and mission attempts.
#include "core/text.h"
#include "peerreview/peer_review_store.h"
#include "peerreview/review_grade.h"
#include "web/html.h"
#include "web/professor_pages.h"
#include "web/web_common.h"

namespace moravel::server {
namespace {

std::string NameOf(SqlConnection& c, int64_t id) {
  auto u = FindUserById(c, id);
  return u ? u->name : "#" + std::to_string(id);
}

std::string Levels(const std::string& review) {
  auto r = ParseReviewString(review);
  if (!r) return HtmlEscape(review);
  std::string out;
  for (const auto& e : *r)
    out += "Q" + std::to_string(e.question + 1) + ": " + std::to_string(e.levels[0]) + " / " +
           std::to_string(e.levels[1]) + " / " + std::to_string(e.levels[2]) + "<br>";
  return out;
}

std::string Attempts(SqlConnection& c, int64_t user) {
  std::string rows;
  for (const auto& r : c.Query("SELECT module, kind, grade, created_at, record, claimed_grade, mismatches "
                               "FROM attempts WHERE user_id = ? ORDER BY id DESC LIMIT 500",
                               {user})) {
    const int64_t mismatches = r.Int(6);
    rows += std::string(mismatches ? "<tr class=\"flagged\">" : "<tr>") + "<td>" +
            HtmlEscape(ModuleName(static_cast<int>(r.Int(0)))) + "</td><td>" +
            HtmlEscape(KindName(r.Text(1).empty() ? '?' : r.Text(1)[0])) + "</td><td class=\"num\">" +
            FormatDecimal(r.Double(2)) + "</td><td>" + FormatTime(r.Int(3)) + "</td><td>" +
            (mismatches ? "<span class=\"flag\">" + MismatchNote(mismatches, r.Double(5)) + "</span>" : "") +
            "<details><summary>record</summary><pre>" + HtmlEscape(r.Text(4)) + "</pre></details></td></tr>";
  }
  if (rows.empty()) return "<p>No attempts yet.</p>";
  return "<p>Grades of the assessment and fixing games are the server's own judgement of each answer "
         "against the question bank; an attempt whose record judged itself otherwise is flagged.</p>"
         "<table id=\"attempts\"><tr><th>Module</th><th>Activity</th><th>Grade</th><th>When</th><th></th></tr>" +
         rows + "</table>";
}

// Why a review does or does not count, and the button that sets it aside or back.
std::string CountingCell(const ClassInfo& cls, const User& learner, int64_t attemptClass, const ReceivedReview& r) {
  std::string state = r.excluded    ? "set aside by you"
                      : !r.classmate ? "not counted: the reviewer has sent no essays in this class"
                                     : "counts";
  if (attemptClass != cls.id) return state;
  return state + "<form method=\"post\" action=\"review\"><input type=\"hidden\" name=\"class\" value=\"" +
         std::to_string(cls.id) + "\"><input type=\"hidden\" name=\"learner\" value=\"" + std::to_string(learner.id) +
         "\"><input type=\"hidden\" name=\"review\" value=\"" + std::to_string(r.id) +
         "\"><input type=\"hidden\" name=\"exclude\" value=\"" + (r.excluded ? "0" : "1") +
         "\"><button type=\"submit\">" + (r.excluded ? "Count it again" : "Set aside") + "</button></form>";
}

std::string Essays(SqlConnection& c, const ClassInfo& cls, const User& learner) {
  std::string out;
  for (const auto& r : c.Query("SELECT id, class_id FROM essay_attempts WHERE user_id = ? ORDER BY id DESC",
                               {learner.id})) {
    auto attempt = AttemptById(c, r.Int(0));
    if (!attempt) continue;
    const int64_t attemptClass = r.Int(1);
    out += "<h3>Attempt of " + FormatTime(attempt->submittedAt) + "</h3>";
    if (auto answers = ParseAnswerString(attempt->answers, 1 << 30))
      for (const auto& a : *answers)
        out += "<p><b>Question " + std::to_string(a.question + 1) + "</b> (" + std::to_string(a.seconds) +
               " s)</p><pre>" + HtmlEscape(Join(Split(a.parts, "||"), "\n\n")) + "</pre>";
    const auto reviews = ReviewsOf(c, attempt->id);
    std::string rows;
    size_t counting = 0;
    for (size_t i = 0; i < reviews.size(); ++i) {
      bool diverge = false;
      auto a = ParseReviewString(reviews[i].review);
      for (size_t j = 0; j < reviews.size() && a && reviews[i].Counts(); ++j) {
        auto b = ParseReviewString(reviews[j].review);
        if (j != i && reviews[j].Counts() && b && ReviewsDiverge(*a, reviews[i].score, *b, reviews[j].score))
          diverge = true;
      }
      if (reviews[i].Counts()) ++counting;
      rows += "<tr><td>" + HtmlEscape(NameOf(c, reviews[i].reviewerId)) + "</td><td>" + Levels(reviews[i].review) +
              "</td><td class=\"num\">" + FormatDecimal(reviews[i].score) + "</td><td>" +
              FormatTime(reviews[i].createdAt) + "</td><td>" +
              (diverge ? "<span class=\"flag\">diverging</span>" : "") + "</td><td>" +
              CountingCell(cls, learner, attemptClass, reviews[i]) + "</td></tr>";
    }
    auto grade = AttemptGrade(c, attempt->id);
    out += "<p>Reviews received: " + std::to_string(reviews.size()) + ", counting: " + std::to_string(counting) +
           (grade ? " &middot; final grade " + FormatDecimal(*grade) : std::string(" &middot; no grade yet")) + "</p>";
    if (!rows.empty())
      out += "<table class=\"reviews\"><tr><th>Reviewer</th><th>Levels (criteria 1/2/3)</th><th>Score</th>"
             "<th>When</th><th></th><th>Counts toward the grade</th></tr>" + rows + "</table>";
  }
  return out.empty() ? "<p>No essays sent yet.</p>" : out;
}

std::string ReviewsGivenTable(SqlConnection& c, int64_t user) {
  std::string rows;
  for (const auto& r : c.Query("SELECT e.user_id, r.review, r.score, r.created_at FROM reviews r JOIN "
                               "essay_attempts e ON e.id = r.attempt_id WHERE r.reviewer_id = ? ORDER BY r.id DESC",
                               {user}))
    rows += "<tr><td>" + HtmlEscape(NameOf(c, r.Int(0))) + "</td><td>" + Levels(r.Text(1)) +
            "</td><td class=\"num\">" + FormatDecimal(r.Double(2)) + "</td><td>" + FormatTime(r.Int(3)) + "</td></tr>";
  if (rows.empty()) return "<p>No reviews given yet.</p>";
  return "<table id=\"given\"><tr><th>Author</th><th>Levels</th><th>Score</th><th>When</th></tr>" + rows + "</table>";
}

std::string Missions(SqlConnection& c, int64_t user) {
  std::string rows;
  for (const auto& r : c.Query("SELECT mission, progress, created_at, answers, board FROM mission_attempts "
                               "WHERE user_id = ? ORDER BY id DESC LIMIT 200",
                               {user}))
    rows += "<tr><td>Mission " + r.Text(0) + "</td><td class=\"num\">" + FormatDecimal(r.Double(1) * 100, 0) +
            "%</td><td>" + FormatTime(r.Int(2)) + "</td><td><details><summary>logs</summary><pre>" +
            HtmlEscape(r.Text(3)) + "</pre><pre>" + HtmlEscape(r.Text(4)) + "</pre></details></td></tr>";
  if (rows.empty()) return "<p>No mission attempts yet.</p>";
  return "<table id=\"missions\"><tr><th>Mission</th><th>Progress</th><th>When</th><th></th></tr>" + rows + "</table>";
}

}  // namespace

std::string LearnerPageBody(SqlConnection& c, const ClassInfo& cls, const User& learner) {
  return "<p><a href=\"class?id=" + std::to_string(cls.id) + "\">&larr; " + HtmlEscape(cls.name) + "</a></p><h1>" +
         HtmlEscape(learner.name) + "</h1><p>" + HtmlEscape(learner.email) + "</p><h2>Attempts</h2>" +
         Attempts(c, learner.id) + "<h2>Essays</h2>" + Essays(c, cls, learner) + "<h2>Reviews given</h2>" +
         ReviewsGivenTable(c, learner.id) + "<h2>Mission attempts</h2>" + Missions(c, learner.id);
}

}  // namespace moravel::server
