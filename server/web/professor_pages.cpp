#include "web/professor_pages.h"

#include <cmath>

#include "core/text.h"
#include "http/form.h"
#include "peerreview/peer_review_store.h"
#include "peerreview/review_grade.h"
#include "reports/class_report.h"
#include "web/html.h"
#include "web/progress_chart.h"
#include "web/web_common.h"

namespace moravel::server {
namespace {

using Handler = std::function<void(const User&, SqlConnection&, const HttpRequest&, HttpResponse&)>;

// Runs `page` for a signed-in professor; anyone else is sent a refusal.
HttpHandler Guarded(ServerContext& ctx, Handler page) {
  return [&ctx, page](const HttpRequest& req, HttpResponse& res) {
    auto db = ctx.db.Acquire();
    auto prof = SignedInProfessor(ctx, *db, req);
    if (!prof) {
      SendPage(res, 403, "Moravel",
               "<main><h1>Professor area</h1><p>Please open the professor area from the app.</p></main>");
      return;
    }
    page(*prof, *db, req, res);
  };
}

void NotFound(HttpResponse& res) {
  SendPage(res, 404, "Moravel", "<main><h1>Not found</h1><p>No such class or learner in your classes.</p></main>");
}

std::string Cell(const std::optional<double>& v) {
  if (!v) return "<td></td>";
  if (*v == -1) return "<td class=\"num\">-</td>";
  return "<td class=\"num\">" + FormatDecimal(*v) + "</td>";
}

std::string ClassesPage(ServerContext& ctx, SqlConnection& c, const User& prof) {
  std::string rows;
  for (const auto& cls : ListClasses(c, prof.id)) {
    auto count = c.QueryOne("SELECT COUNT(*) FROM memberships m JOIN users u ON u.id = m.user_id "
                            "WHERE m.class_id = ? AND u.type = 3",
                            {cls.id});
    rows += "<tr><td><a href=\"class?id=" + std::to_string(cls.id) + "\">" + HtmlEscape(cls.name) +
            "</a></td><td><code class=\"code\">" + HtmlEscape(cls.code) + "</code></td><td class=\"num\">" +
            std::to_string(count ? count->Int(0) : 0) + "</td></tr>";
  }
  if (rows.empty()) rows = "<tr><td colspan=\"3\">No classes yet. An administrator creates them with "
                           "<code>moravel-server create-class</code>.</td></tr>";
  return AreaBody(ctx, prof,
                  "<h1>My classes</h1><p>Learners join a class by typing its code at login.</p>"
                  "<table id=\"classes\"><tr><th>Class</th><th>Code</th><th>Learners</th></tr>" +
                      rows + "</table>");
}

std::string FlaggedReviews(SqlConnection& c, const ClassInfo& cls, const std::vector<LearnerResults>& learners) {
  std::string rows;
  for (const auto& l : learners) {
    auto attempt = LatestAttempt(c, l.id);
    if (!attempt) continue;
    const auto reviews = CountingReviewsOf(c, attempt->id);
    bool diverge = false;
    std::string scores;
    for (size_t i = 0; i < reviews.size(); ++i) {
      scores += (i ? ", " : "") + FormatDecimal(reviews[i].score);
      auto a = ParseReviewString(reviews[i].review);
      for (size_t j = i + 1; j < reviews.size() && a; ++j) {
        auto b = ParseReviewString(reviews[j].review);
        if (b && ReviewsDiverge(*a, reviews[i].score, *b, reviews[j].score)) diverge = true;
      }
    }
    if (!diverge) continue;
    std::string authors;
    for (size_t i = 0; i < reviews.size(); ++i) {
      auto reviewer = FindUserById(c, reviews[i].reviewerId);
      authors += (i ? ", " : "") + HtmlEscape(reviewer ? reviewer->name : "#" + std::to_string(reviews[i].reviewerId));
    }
    rows += "<tr><td><a href=\"learner?class=" + std::to_string(cls.id) + "&amp;id=" + std::to_string(l.id) +
            "\">" + HtmlEscape(l.name) + "</a></td><td>" + scores + "</td><td>" + authors +
            "</td><td class=\"flag\">diverging</td></tr>";
  }
  if (rows.empty()) return "<p id=\"flagged\">No diverging peer reviews.</p>";
  return "<table id=\"flagged\"><tr><th>Learner</th><th>Review scores</th><th>Reviewers</th><th></th></tr>" + rows + "</table>";
}

// Attempts of the class's learners whose record judged some answers otherwise than the server.
std::string FlaggedAttempts(SqlConnection& c, const ClassInfo& cls, const std::vector<LearnerResults>& learners) {
  std::string rows;
  for (const auto& l : learners)
    for (const auto& r : c.Query("SELECT module, kind, grade, claimed_grade, mismatches, created_at FROM attempts "
                                 "WHERE user_id = ? AND mismatches > 0 ORDER BY id DESC LIMIT 50",
                                 {l.id}))
      rows += "<tr><td><a href=\"learner?class=" + std::to_string(cls.id) + "&amp;id=" + std::to_string(l.id) +
              "\">" + HtmlEscape(l.name) + "</a></td><td>" + HtmlEscape(ModuleName(static_cast<int>(r.Int(0)))) +
              "</td><td>" + HtmlEscape(KindName(r.Text(1).empty() ? '?' : r.Text(1)[0])) + "</td><td class=\"num\">" +
              FormatDecimal(r.Double(2)) + "</td><td>" + FormatTime(r.Int(5)) + "</td><td class=\"flag\">" +
              MismatchNote(r.Int(4), r.Double(3)) + "</td></tr>";
  if (rows.empty()) return "<p id=\"flagged-attempts\">No attempts judged otherwise by their record.</p>";
  return "<table id=\"flagged-attempts\"><tr><th>Learner</th><th>Module</th><th>Activity</th><th>Grade</th>"
         "<th>When</th><th></th></tr>" + rows + "</table>";
}

std::string ClassPage(ServerContext& ctx, SqlConnection& c, const User& prof, const ClassInfo& cls) {
  const auto learners = LoadClassResults(c, cls.id);
  std::string head = "<tr><th rowspan=\"2\">Learner</th>";
  std::string sub = "<tr>";
  for (int m = kFirstStudyModule; m <= kLastStudyModule; ++m) {
    head += "<th colspan=\"4\">" + HtmlEscape(ModuleName(m)) + "</th>";
    for (char k : kProgressKinds) sub += std::string("<th>") + k + "</th>";
  }
  head += "<th rowspan=\"2\">Missions</th><th rowspan=\"2\">Essay grade</th><th rowspan=\"2\">Reviews "
          "received / given</th><th rowspan=\"2\">Points</th></tr>";
  sub += "</tr>";
  std::string rows;
  for (const auto& l : learners) {
    rows += "<tr><td><a href=\"learner?class=" + std::to_string(cls.id) + "&amp;id=" + std::to_string(l.id) +
            "\">" + HtmlEscape(l.name) + "</a></td>";
    for (const auto& module : l.progress)
      for (const auto& v : module) rows += Cell(v);
    rows += "<td class=\"num\">" + std::to_string(l.missionsCompleted) + "</td>" +
            Cell(l.essayGrade) + "<td class=\"num\">" + std::to_string(l.reviewsReceived) + " / " +
            std::to_string(l.reviewsGiven) + "</td><td class=\"num\">" +
            std::to_string(std::llround(l.points)) + "</td></tr>";
  }
  const std::string content =
      "<h1>" + HtmlEscape(cls.name) + "</h1><p>Class code <code class=\"code\">" + HtmlEscape(cls.code) +
      "</code> &middot; " + std::to_string(learners.size()) + " learner(s) &middot; <a href=\"class.csv?id=" +
      std::to_string(cls.id) + "\">Download CSV</a></p><h2>Progress per module</h2>" +
      ProgressChartSvg(learners) +
      "<p>c content read, d challenge (1 solved, 0 opened or revealed), j fixing games and a assessment: "
      "best grades (70 passes); - means not done.</p><div style=\"overflow-x:auto\"><table id=\"learners\">" +
      head + sub + rows + "</table></div><h2>Attempts to check</h2>" + FlaggedAttempts(c, cls, learners) +
      "<h2>Peer reviews to check</h2>" + FlaggedReviews(c, cls, learners);
  return AreaBody(ctx, prof, content);
}

}  // namespace

std::optional<ClassInfo> OwnedClass(SqlConnection& c, const User& professor, const std::string& idText) {
  auto id = ParseInt(idText);
  if (!id) return std::nullopt;
  auto cls = FindClassById(c, *id);
  if (!cls || cls->professorId != professor.id) return std::nullopt;
  return cls;
}

void AddProfessorPages(HttpServer& server, ServerContext& ctx) {
  const std::string area = ctx.config.basePath + kProfessorArea;
  server.Get(area, Guarded(ctx, [&ctx](const User& prof, SqlConnection& c, const HttpRequest&,
                                       HttpResponse& res) {
               SendPage(res, 200, "My classes - Moravel", ClassesPage(ctx, c, prof));
             }));
  server.Get(area + "class", Guarded(ctx, [&ctx](const User& prof, SqlConnection& c, const HttpRequest& req,
                                                 HttpResponse& res) {
               auto cls = OwnedClass(c, prof, req.Param("id"));
               if (!cls) return NotFound(res);
               SendPage(res, 200, cls->name + " - Moravel", ClassPage(ctx, c, prof, *cls));
             }));
  server.Get(area + "class.csv", Guarded(ctx, [](const User& prof, SqlConnection& c, const HttpRequest& req,
                                                 HttpResponse& res) {
               auto cls = OwnedClass(c, prof, req.Param("id"));
               if (!cls) return NotFound(res);
               SetPageHeaders(res);
               res.SetHeader("Content-Disposition",
                              "attachment; filename=\"class-" + std::to_string(cls->id) + ".csv\"");
               res.SetContent(ClassResultsCsv(c, cls->id), "text/csv; charset=utf-8");
             }));
  // Sets a review aside or counts it again, then shows the learner's page again.
  server.Post(area + "review", [&ctx, area](const HttpRequest& req, HttpResponse& res) {
    auto db = ctx.db.Acquire();
    auto prof = SignedInProfessor(ctx, *db, req);
    auto form = ParseForm(req.body);
    if (!prof || !form ||
        !CheckForm(*form, {{"class", 20, true, FieldKind::Id}, {"learner", 20, true, FieldKind::Id},
                           {"review", 20, true, FieldKind::Id}, {"exclude", 1}})
             .empty())
      return SendPage(res, 403, "Moravel", "<main><h1>Professor area</h1><p>Please open the professor area from the app.</p></main>");
    auto cls = OwnedClass(*db, *prof, form->Get("class"));
    auto review = ParseInt(form->Get("review"));
    const std::string& exclude = form->Get("exclude");
    if (!cls || !review || (exclude != "0" && exclude != "1") ||
        !SetReviewExcluded(*db, *review, cls->id, exclude == "1"))
      return NotFound(res);
    SetPageHeaders(res);
    res.Redirect(area + "learner?class=" + std::to_string(cls->id) + "&id=" + form->Get("learner"), 303);
  });
  server.Get(area + "learner", Guarded(ctx, [&ctx](const User& prof, SqlConnection& c, const HttpRequest& req,
                                                   HttpResponse& res) {
               auto cls = OwnedClass(c, prof, req.Param("class"));
               auto id = ParseInt(req.Param("id"));
               auto learner = id ? FindUserById(c, *id) : std::nullopt;
               if (!cls || !learner || !IsMember(c, learner->id, cls->id)) return NotFound(res);
               SendPage(res, 200, learner->name + " - Moravel",
                        AreaBody(ctx, prof, LearnerPageBody(c, *cls, *learner)));
             }));
}

}  // namespace moravel::server
