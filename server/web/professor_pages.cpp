/*
 * Builds the professor area's HTML and registers its routes. A GET passes through Guarded, which
 * resolves the professor; routes that name a class then call OwnedClass, and a failure there ends
 * in a 404. The class page loads one list of learner results, sorts it once and hands it to the
 * overview, attention, module, chart and flagged sections, so they work from the same data. The
 * POST route for reviews makes its own checks and redirects to the learner's page.
 */
#include "web/professor_pages.h"

#include <algorithm>
#include <cmath>

#include "core/text.h"
#include "http/form.h"
#include "peerreview/peer_review_store.h"
#include "peerreview/review_grade.h"
#include "ranking/points.h"
#include "reports/class_report.h"
#include "web/area_forms.h"
#include "web/class_csv.h"
#include "web/collation.h"
#include "web/html.h"
#include "web/module_page.h"
#include "web/progress_chart.h"
#include "web/web_common.h"

namespace moravel::server {
namespace {

using Handler =
    std::function<void(const User&, SqlConnection&, const HttpRequest&, const Labels&, HttpResponse&)>;

// Runs `page` for a signed-in professor in the request's language; anyone else is sent a
// refusal.
HttpHandler Guarded(ServerContext& ctx, Handler page) {
  // The route outlives this call, so the page is captured by value, and ctx, held by reference,
  // must live as long as the server. One connection serves both the session check and the page.
  // RememberLanguage runs last and only for a signed-in professor: a refused request stores no
  // language, while a 404 sent by the page still does.
  return [&ctx, page](const HttpRequest& req, HttpResponse& res) {
    const Labels& l = RequestLabels(req);
    auto db = ctx.db.Acquire();
    auto prof = SignedInProfessor(ctx, *db, req);
    if (!prof) return SendPage(res, 403, l, "Moravel", PlainBody(l.professorArea, l.openFromApp));
    page(*prof, *db, req, l, res);
    RememberLanguage(ctx, req, res);
  };
}

void NotFound(const HttpRequest& req, const Labels& l, HttpResponse& res) {
  SendPage(res, 404, l, "Moravel", PlainBody(l.notFound, l.notFoundText));
}

// EntryDone has to rule out an empty optional before the value is read. A grade equal to kPassMark
// passes.
bool Failing(const std::optional<double>& v) { return EntryDone(v) && *v < kPassMark; }

std::string GradeCell(const std::optional<double>& v) {
  if (!EntryDone(v)) return "<td class=\"num\">-</td>";
  return std::string("<td class=\"num") + (Failing(v) ? " fail" : "") + "\">" + FormatDecimal(*v) + "</td>";
}

// One cell of the per-module detail: "-" not done, a mark for content, the challenge's state,
// the best grade of the graded entries.
std::string EntryCell(const Labels& l, const std::optional<double>& v, int kind) {
  // Kinds follow the order of progress and of the kinds labels: 0 content, 1 challenge, 2 fixing
  // games, 3 assessment. The first two show no number, so the pass mark affects only kinds 2 and
  // 3.
  if (!EntryDone(v)) return "<td class=\"num\">-</td>";
  if (kind == 0) return "<td class=\"num\">&#10003;</td>";
  if (kind == 1) return std::string("<td>") + (ChallengeSolved(v) ? l.solved : l.opened) + "</td>";
  return GradeCell(v);
}

std::string LearnerLink(const ClassInfo& cls, const LearnerResults& r) {
  return "<a href=\"learner?class=" + std::to_string(cls.id) + "&amp;id=" + std::to_string(r.id) + "\">" +
         HtmlEscape(r.name) + "</a>";
}

std::string ClassesPage(ServerContext& ctx, SqlConnection& c, const HttpRequest& req, const Labels& l,
                        const User& prof) {
  std::string rows;
  // Runs one count query per class. The join keeps users of type 3, so other members do not raise
  // the number in the learners column.
  for (const auto& cls : ListClasses(c, prof.id)) {
    auto count = c.QueryOne(
        "SELECT COUNT(*) FROM memberships m JOIN users u ON u.id = m.user_id "
        "WHERE m.class_id = ? AND u.type = 3",
        {cls.id});
    rows += "<tr><td><a href=\"class?id=" + std::to_string(cls.id) + "\">" + HtmlEscape(cls.name) +
            "</a></td><td><code class=\"code\">" + HtmlEscape(cls.code) + "</code></td><td class=\"num\">" +
            std::to_string(count ? count->Int(0) : 0) + "</td></tr>";
  }
  if (rows.empty()) rows = std::string("<tr><td colspan=\"3\">") + l.noClasses + "</td></tr>";
  return AreaBody(ctx, req, l, prof,
                  std::string("<h1>") + l.myClasses + "</h1><p>" + l.joinHint +
                      "</p><table id=\"classes\"><tr><th>" + l.classCol + "</th><th>" + l.codeCol +
                      "</th><th>" + l.learnersCol + "</th></tr>" + rows + "</table><h2>" + l.newClass +
                      "</h2><form method=\"post\" action=\"class-new\">" + FormTokenInput(req) + "<label>" +
                      l.className +
                      " <input name=\"name\" maxlength=\"120\" required></label> <button type=\"submit\">" +
                      l.create + "</button></form>");
}

bool Diverging(SqlConnection& c, int64_t attempt) {
  // Compares each pair of counting reviews once and stops at the first divergence; three reviews
  // give the pairs 0-1, 0-2 and 1-2. A review that does not parse takes no part: as the first of a
  // pair it ends the inner loop, as the second it is passed over. Fewer than two reviews give
  // false.
  const auto reviews = CountingReviewsOf(c, attempt);
  for (size_t i = 0; i < reviews.size(); ++i) {
    auto a = ParseReviewString(reviews[i].review);
    for (size_t j = i + 1; j < reviews.size() && a; ++j) {
      auto b = ParseReviewString(reviews[j].review);
      if (b && ReviewsDiverge(*a, reviews[i].score, *b, reviews[j].score)) return true;
    }
  }
  return false;
}

// Essays stuck short of two reviews, graded below the pass mark, or with diverging reviews;
// what to do about each is on the learner's page.
std::string EssaysNeedingAttention(ServerContext& ctx, SqlConnection& c, const Labels& l,
                                   const ClassInfo& cls, const std::vector<LearnerResults>& learners) {
  const int days = ctx.config.essayAttentionDays;
  const int64_t now = ctx.clock.Now();
  std::string rows;
  for (const auto& r : learners) {
    if (!r.essayAttempt) continue;
    std::string why;
    // The wait is inclusive and counted in seconds: with 7 days, an essay sent exactly 604800
    // seconds ago is listed. Widening days first keeps the product in 64 bits. An essay that
    // already has a grade is not listed for this reason, however few reviews it has.
    if (!r.essayGrade && r.reviewsReceived < kReviewsForGrade && now - r.essaySentAt >= int64_t{days} * 86400)
      why += std::string("<li>") + l.fewReviews + " " + std::to_string(days) + " " + l.days + " (" +
             std::to_string(r.reviewsReceived) + "/" + std::to_string(kReviewsForGrade) + ")</li>";
    if (r.essayGrade && *r.essayGrade < kPassMark) why += std::string("<li>") + l.belowPass + "</li>";
    if (Diverging(c, r.essayAttempt)) why += std::string("<li class=\"flag\">") + l.diverging + "</li>";
    if (why.empty()) continue;
    // Shows the computed grade first and the professor's own after it. Reading essayGrade below
    // relies on essayOverridden being set only when essayGrade holds a value.
    std::string grade = r.essayComputed ? FormatDecimal(*r.essayComputed) : "-";
    if (r.essayOverridden)
      grade += std::string(" &middot; ") + l.yourGrade + " " + FormatDecimal(*r.essayGrade);
    if (r.reviewRequested) grade += std::string(" &middot; ") + l.reviewRequested;
    rows += "<tr><td>" + LearnerLink(cls, r) + "</td><td><ul>" + why + "</ul></td><td>" + grade +
            "</td><td>" + FormatTime(r.essaySentAt) + "</td></tr>";
  }
  if (rows.empty()) return std::string("<p id=\"attention\">") + l.noAttention + "</p>";
  return std::string("<div class=\"scroll\"><table id=\"attention\" class=\"pinned\"><tr><th>") + l.learner +
         "</th><th>" + l.reasons + "</th><th>" + l.finalGrade + "</th><th>" + l.when + "</th></tr>" + rows +
         "</table></div>";
}

std::string FlaggedReviews(SqlConnection& c, const Labels& l, const ClassInfo& cls,
                           const std::vector<LearnerResults>& learners) {
  std::string rows;
  for (const auto& learner : learners) {
    auto attempt = LatestAttempt(c, learner.id);
    if (!attempt) continue;
    const auto reviews = CountingReviewsOf(c, attempt->id);
    bool diverge = false;
    std::string scores;
    // Unlike Diverging, this does not stop at the first divergence, because scores has to list
    // every counting review.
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
    // Reviewers are looked up only for essays that will be shown, in the order of the scores, so
    // the second name belongs to the second score. A reviewer who is not found appears as # and
    // the id.
    for (size_t i = 0; i < reviews.size(); ++i) {
      auto reviewer = FindUserById(c, reviews[i].reviewerId);
      authors += (i ? ", " : "") +
                 HtmlEscape(reviewer ? reviewer->name : "#" + std::to_string(reviews[i].reviewerId));
    }
    rows += "<tr><td>" + LearnerLink(cls, learner) + "</td><td>" + scores + "</td><td>" + authors +
            "</td><td class=\"flag\">" + l.diverging + "</td></tr>";
  }
  if (rows.empty()) return std::string("<p id=\"flagged\">") + l.noDiverging + "</p>";
  return std::string("<div class=\"scroll\"><table id=\"flagged\"><tr><th>") + l.learner + "</th><th>" +
         l.reviewScores + "</th><th>" + l.reviewers + "</th><th></th></tr>" + rows + "</table></div>";
}

// Attempts of the class's learners whose record judged some answers otherwise than the server.
std::string FlaggedAttempts(SqlConnection& c, const Labels& l, const ClassInfo& cls,
                            const std::vector<LearnerResults>& learners) {
  std::string rows;
  // Columns are read by position, so the select list and the Int, Text and Double calls must
  // change together. The limit holds per learner: 20 learners can give up to 1000 rows, newest
  // first within each learner. An empty kind is shown as a question mark.
  for (const auto& learner : learners)
    for (const auto& r :
         c.Query("SELECT module, kind, grade, claimed_grade, mismatches, created_at FROM attempts "
                 "WHERE user_id = ? AND mismatches > 0 ORDER BY id DESC LIMIT 50",
                 {learner.id}))
      rows += "<tr><td>" + LearnerLink(cls, learner) + "</td><td>" +
              HtmlEscape(ModuleName(l, static_cast<int>(r.Int(0)))) + "</td><td>" +
              HtmlEscape(KindName(l, r.Text(1).empty() ? '?' : r.Text(1)[0])) + "</td><td class=\"num\">" +
              FormatDecimal(r.Double(2)) + "</td><td>" + FormatTime(r.Int(5)) + "</td><td class=\"flag\">" +
              MismatchNote(l, r.Int(4), r.Double(3)) + "</td></tr>";
  if (rows.empty()) return std::string("<p id=\"flagged-attempts\">") + l.noFlaggedAttempts + "</p>";
  return std::string("<div class=\"scroll\"><table id=\"flagged-attempts\"><tr><th>") + l.learner +
         "</th><th>" + l.module + "</th><th>" + l.activity + "</th><th>" + l.grade + "</th><th>" + l.when +
         "</th><th></th></tr>" + rows + "</table></div>";
}

// Columns of the overview, each with how it sorts.
struct Column {
  // Goes into the sort parameter of the heading links and is matched again in ClassPage and
  // SortValue, so a renamed key must change in SortValue too.
  const char* key;
  const char* Labels::*title;
  bool numeric;
};
// The essays key has no test of its own in SortValue: it is what remains after the others. A new
// numeric column therefore needs a branch there, or it would sort as essays.
constexpr Column kColumns[] = {
    {"name", &Labels::learner, false},         {"course", &Labels::coursePercent, true},
    {"modules", &Labels::modulesPassed, true}, {"final", &Labels::finalAssessment, true},
    {"points", &Labels::points, true},         {"active", &Labels::lastActive, true},
    {"essays", &Labels::essays, true},
};

// The value a column sorts by; learners without one come last.
double SortValue(const LearnerResults& r, const std::string& key) {
  if (key == "course") return CourseFraction(r);
  if (key == "modules") return ModulesPassed(r);
  if (key == "final") return FinalAssessmentGrade(r).value_or(-1);
  if (key == "points") return r.points;
  if (key == "active") return static_cast<double>(r.lastActive);
  // Essays: graded by grade, then by reviews received, then sent, then not sent.
  if (r.essayGrade) return 1000 + *r.essayGrade;
  // The 1000 added above lifts graded essays over the rest: a grade of 3 sorts as 1003, an
  // ungraded essay with one review as 1, one just sent as 0 and one not sent as -1. This holds
  // while review counts stay below 1000.
  return r.essaysSent ? static_cast<double>(r.reviewsReceived) : -1;
}

void SortLearners(std::vector<LearnerResults>& learners, const std::string& key, bool descending) {
  // Equal values fall through to the name, which ascends in both directions: two learners at 50%
  // stay in alphabetical order even when the column descends. Descending swaps the operands
  // instead of negating the result, since a negated comparison would be true for equal elements
  // and break the strict ordering std::stable_sort needs.
  std::stable_sort(learners.begin(), learners.end(), [&](const LearnerResults& a, const LearnerResults& b) {
    if (key != "name") {
      const double va = SortValue(a, key), vb = SortValue(b, key);
      if (va != vb) return descending ? va > vb : va < vb;
    } else if (CollationKey(a.name) != CollationKey(b.name)) {
      return descending ? CollateLess(b.name, a.name) : CollateLess(a.name, b.name);
    }
    return CollateLess(a.name, b.name);
  });
}

std::string EssayStatus(const Labels& l, const LearnerResults& r) {
  if (!r.essaysSent) return std::string("<td>") + l.essaysNotSent + "</td>";
  if (!r.essayGrade)
    return "<td>" + std::to_string(r.reviewsReceived) + "/" + std::to_string(kReviewsForGrade) + " " +
           l.essaysReviews + "</td>";
  return std::string("<td class=\"num") + (*r.essayGrade < kPassMark ? " fail" : "") + "\">" + l.essayGrade +
         " " + FormatDecimal(*r.essayGrade) + "</td>";
}

std::string Overview(const Labels& l, const ClassInfo& cls, const std::vector<LearnerResults>& learners,
                     const std::string& sortKey, bool descending) {
  std::string head = "<tr>";
  for (const auto& col : kColumns) {
    const bool current = sortKey == col.key;
    // Numbers open from the top (best first), names from A.
    const bool nextDesc = current ? !descending : col.numeric;
    head += std::string("<th") + (col.numeric ? " class=\"num\"" : "") +
            (current ? std::string(" aria-sort=\"") + (descending ? "descending" : "ascending") + "\"" : "") +
            "><a href=\"class?id=" + std::to_string(cls.id) + "&amp;sort=" + col.key +
            "&amp;dir=" + (nextDesc ? "desc" : "asc") + "\">" + l.*col.title +
            (current ? (descending ? " &#9660;" : " &#9650;") : "") + "</a></th>";
  }
  head += "</tr>";
  std::string rows;
  // Points are rounded for display only, while SortValue uses the exact number, so two learners
  // who show the same points may still be ordered by the hidden fraction.
  for (const auto& r : learners)
    rows += "<tr><td>" + LearnerLink(cls, r) + "</td><td class=\"num\">" +
            FormatDecimal(100 * CourseFraction(r), 1) + "%</td><td class=\"num\">" +
            std::to_string(ModulesPassed(r)) + "/" + std::to_string(kStudyModuleCount) + "</td>" +
            GradeCell(FinalAssessmentGrade(r)) + "<td class=\"num\">" +
            std::to_string(std::llround(r.points)) + "</td><td>" +
            (r.lastActive ? FormatTime(r.lastActive) : std::string(l.never)) + "</td>" + EssayStatus(l, r) +
            "</tr>";
  return "<div class=\"scroll\"><table id=\"learners\" class=\"pinned\">" + head + rows + "</table></div>";
}

// Every module's four entries, behind one click.
std::string ModuleDetail(const Labels& l, const ClassInfo& cls, const std::vector<LearnerResults>& learners) {
  std::string head = std::string("<tr><th rowspan=\"2\">") + l.learner + "</th>";
  std::string sub = "<tr>";
  // Each module spans four columns in the first heading row and lists its kinds in the second,
  // while the outer headings span both rows. The kinds labels must therefore be four, in the order
  // of progress, or cells would slide under the wrong heading.
  for (int m = kFirstStudyModule; m <= kLastStudyModule; ++m) {
    head += "<th colspan=\"4\">" + HtmlEscape(ModuleName(l, m)) + "</th>";
    for (const char* k : l.kinds) sub += std::string("<th>") + k + "</th>";
  }
  head += std::string("<th rowspan=\"2\">") + l.finalAssessment + "</th><th rowspan=\"2\">" + l.missions +
          "</th><th rowspan=\"2\">" + l.reviewsReceivedGiven + "</th></tr>";
  std::string rows;
  for (const auto& r : learners) {
    rows += "<tr><td>" + LearnerLink(cls, r) + "</td>";
    for (int m = 0; m < kStudyModuleCount; ++m)
      for (int k = 0; k < 4; ++k) rows += EntryCell(l, r.progress[m][k], k);
    rows += GradeCell(FinalAssessmentGrade(r)) + "<td class=\"num\">" + std::to_string(r.missionsCompleted) +
            "/" + std::to_string(kMissionCount) + "</td><td class=\"num\">" +
            std::to_string(r.reviewsReceived) + " / " + std::to_string(r.reviewsGiven) + "</td></tr>";
  }
  return "<div class=\"scroll\"><table id=\"detail\" class=\"pinned\">" + head + sub + "</tr>" + rows +
         "</table></div>";
}

// graded counts results, not learners: a study module takes up to two from each learner, so five
// learners can give ten.
struct ModuleFailures {
  int module = 0, failed = 0, graded = 0;
};
// Modules with fewer graded results are left out, so one failure in a single result, a share of
// 100%, does not make a module the hardest.
constexpr int kHardMinResults = 3;

// The module whose graded results (each learner's best fixing-games and assessment grades)
// fall below the pass mark most often, among modules with a few results and a failure.
std::optional<ModuleFailures> HardestModule(const std::vector<LearnerResults>& learners) {
  std::optional<ModuleFailures> hardest;
  for (int m = kFirstStudyModule; m <= kFinalAssessmentModule; ++m) {
    ModuleFailures f{m};
    const auto count = [&f](const std::optional<double>& v) {
      if (!EntryDone(v)) return;
      ++f.graded;
      f.failed += *v < kPassMark ? 1 : 0;
    };
    for (const auto& r : learners) {
      // The final assessment gives one result per learner and is not read from progress, so it has
      // to be handled before m is turned into an index below.
      if (m == kFinalAssessmentModule) {
        count(FinalAssessmentGrade(r));
        continue;
      }
      count(r.progress[m - kFirstStudyModule][2]);
      count(r.progress[m - kFirstStudyModule][3]);
    }
    if (f.graded < kHardMinResults || f.failed == 0) continue;
    // Compares the shares of failures by cross-multiplying, which avoids division and rounding.
    // With 3 of 10 held and 2 of 5 arriving, 2 * 10 = 20 exceeds 3 * 5 = 15, so 40% replaces 30%.
    // The strict comparison keeps the earlier module on a tie.
    if (!hardest || f.failed * hardest->graded > hardest->failed * f.graded) hardest = f;
  }
  return hardest;
}

// The module views, one link each, the hardest module flagged.
std::string ModuleLinks(const Labels& l, const ClassInfo& cls, const std::vector<LearnerResults>& learners) {
  const auto link = [&](int m) {
    return "<a href=\"module?class=" + std::to_string(cls.id) + "&amp;m=" + std::to_string(m) + "\">" +
           HtmlEscape(ModuleName(l, m)) + "</a>";
  };
  const auto hardest = HardestModule(learners);
  std::string out = std::string("<h2>") + l.modulesTitle + "</h2>";
  if (hardest)
    out += std::string("<p id=\"hardest-module\"><b>") + l.hardestModule + ":</b> " + link(hardest->module) +
           " &middot; <span class=\"flag\">" + std::to_string(hardest->failed) + " " + l.of + " " +
           std::to_string(hardest->graded) + " " + l.gradedBelowPass + "</span></p>";
  out += "<ul id=\"modules\" class=\"modules\">";
  for (int m = kFirstStudyModule; m <= kFinalAssessmentModule; ++m)
    out += std::string(hardest && hardest->module == m ? "<li class=\"hard\">" : "<li>") + link(m) +
           (hardest && hardest->module == m ? std::string(" <span class=\"flag\">") + l.hardest + "</span>"
                                            : "") +
           "</li>";
  return out + "</ul>";
}

std::string ClassPage(ServerContext& ctx, SqlConnection& c, const HttpRequest& req, const Labels& l,
                      const User& prof, const ClassInfo& cls) {
  auto learners = LoadClassResults(c, cls.id);
  std::string sortKey = "name";
  // Only keys from kColumns are taken over, so an absent or unknown sort leaves the name order. In
  // the same way, a dir other than desc means ascending.
  for (const auto& col : kColumns)
    if (req.Param("sort") == col.key) sortKey = col.key;
  const bool descending = req.Param("dir") == "desc";
  SortLearners(learners, sortKey, descending);
  const std::string classLink = "class?id=" + std::to_string(cls.id);
  // Returns before the queries and sections of the full page. The list is already sorted, so sort
  // and dir work in this view's address too.
  if (req.Param("view") == "detail")
    return AreaBody(ctx, req, l, prof,
                    "<p><a href=\"" + classLink + "\">&larr; " + HtmlEscape(cls.name) + "</a></p><h1>" +
                        l.moduleDetail + "</h1><p>" + HtmlEscape(l.legend) + "</p>" +
                        ModuleDetail(l, cls, learners));
  const std::string content =
      "<h1>" + HtmlEscape(cls.name) + "</h1><p>" + l.classCode + " <code class=\"code\">" +
      HtmlEscape(cls.code) + "</code> &middot; " + std::to_string(learners.size()) + " " + l.learnerCount +
      " &middot; <a href=\"class.csv?id=" + std::to_string(cls.id) + "\">" + l.downloadCsv + "</a></p><h2>" +
      l.overview + "</h2>" + Overview(l, cls, learners, sortKey, descending) + "<p>" + HtmlEscape(l.legend) +
      "</p>" + "<p><a id=\"module-detail\" href=\"" + classLink + "&amp;view=detail\">" + l.moduleDetail +
      "</a></p>" + ModuleLinks(l, cls, learners) + "<h2>" + l.attentionTitle + "</h2>" +
      EssaysNeedingAttention(ctx, c, l, cls, learners) + "<h2>" + l.progressPerModule + "</h2>" +
      ProgressChart(learners, l) + "<h2>" + l.attemptsToCheck + "</h2>" +
      FlaggedAttempts(c, l, cls, learners) + "<h2>" + l.flaggedTitle + "</h2>" +
      FlaggedReviews(c, l, cls, learners) + "<details><summary>" + l.manageClass +
      "</summary><form method=\"post\" action=\"class-rename\">" + FormTokenInput(req) +
      "<input type=\"hidden\" name=\"class\" value=\"" + std::to_string(cls.id) + "\"><label>" + l.className +
      " <input name=\"name\" maxlength=\"120\" required value=\"" + HtmlEscape(cls.name) +
      "\"></label> <button type=\"submit\">" + l.rename + "</button></form></details>";
  return AreaBody(ctx, req, l, prof, content);
}

}  // namespace

std::optional<ClassInfo> OwnedClass(SqlConnection& c, const User& professor, const std::string& idText) {
  // Narrows down in order: a number, an existing class, then its professor. Each failure gives the
  // same empty result, so callers answer alike for a class that does not exist and for a
  // colleague's class.
  auto id = ParseInt(idText);
  if (!id) return std::nullopt;
  auto cls = FindClassById(c, *id);
  if (!cls || cls->professorId != professor.id) return std::nullopt;
  return cls;
}

void AddProfessorPages(HttpServer& server, ServerContext& ctx) {
  // Route names are appended straight to this path, so it has to end in a slash; relative links
  // such as class?id=5 then resolve inside the area.
  const std::string area = ctx.config.basePath + kProfessorArea;
  server.Get(area, Guarded(ctx, [&ctx](const User& prof, SqlConnection& c, const HttpRequest& req,
                                       const Labels& l, HttpResponse& res) {
               SendPage(res, 200, l, std::string(l.myClasses) + " - Moravel",
                        ClassesPage(ctx, c, req, l, prof));
             }));
  server.Get(area + "class", Guarded(ctx, [&ctx](const User& prof, SqlConnection& c, const HttpRequest& req,
                                                 const Labels& l, HttpResponse& res) {
               auto cls = OwnedClass(c, prof, req.Param("id"));
               if (!cls) return NotFound(req, l, res);
               SendPage(res, 200, l, cls->name + " - Moravel", ClassPage(ctx, c, req, l, prof, *cls));
             }));
  server.Get(area + "class.csv", Guarded(ctx, [](const User& prof, SqlConnection& c, const HttpRequest& req,
                                                 const Labels& l, HttpResponse& res) {
               auto cls = OwnedClass(c, prof, req.Param("id"));
               if (!cls) return NotFound(req, l, res);
               // Set by hand because the CSV does not go through SendPage. The file name uses the
               // numeric id, so the class name needs no quoting in the header.
               SetPageHeaders(res);
               res.SetHeader("Content-Disposition",
                             "attachment; filename=\"class-" + std::to_string(cls->id) + ".csv\"");
               res.SetContent(ClassResultsCsv(c, cls->id, l), "text/csv; charset=utf-8");
             }));
  // Sets a review aside or counts it again, then shows the learner's page again.
  server.Post(area + "review", [&ctx, area](const HttpRequest& req, HttpResponse& res) {
    const Labels& l = RequestLabels(req);
    auto db = ctx.db.Acquire();
    auto prof = SignedInProfessor(ctx, *db, req);
    auto form = ParseForm(req.body);
    // Guarded is not used here because a change must also carry the form token and pass the field
    // checks. The tests run left to right, so form is dereferenced only once it is known to exist.
    // An empty result from CheckForm means that the fields were accepted.
    if (!prof || !form || !FormTokenMatches(req, *form) ||
        !CheckForm(*form, {{"class", 20, true, FieldKind::Id},
                           {"learner", 20, true, FieldKind::Id},
                           {"review", 20, true, FieldKind::Id},
                           {"exclude", 1}})
             .empty())
      return SendPage(res, 403, l, "Moravel", PlainBody(l.professorArea, l.openFromApp));
    auto cls = OwnedClass(*db, *prof, form->Get("class"));
    auto review = ParseInt(form->Get("review"));
    const std::string& exclude = form->Get("exclude");
    // SetReviewExcluded stands last so that nothing is written until the class, the review id and
    // the value have passed. It gets the class id along with the review's, and a false result ends
    // in a 404.
    if (!cls || !review || (exclude != "0" && exclude != "1") ||
        !SetReviewExcluded(*db, *review, cls->id, exclude == "1"))
      return NotFound(req, l, res);
    SetPageHeaders(res);
    // Status 303 makes the browser fetch the learner's page with GET, so reloading it does not
    // send the form again. The learner value has passed CheckForm as an Id, and the page it leads
    // to checks the membership. The & stays plain because a header is not HTML.
    res.Redirect(area + "learner?class=" + std::to_string(cls->id) + "&id=" + form->Get("learner"), 303);
  });
  server.Get(area + "module", Guarded(ctx, [&ctx](const User& prof, SqlConnection& c, const HttpRequest& req,
                                                  const Labels& l, HttpResponse& res) {
               auto cls = OwnedClass(c, prof, req.Param("class"));
               auto module = ParseInt(req.Param("m"));
               // The range is tested before the value is narrowed to int, so a huge number cannot
               // wrap round into a valid module.
               if (!cls || !module || *module < kFirstStudyModule || *module > kFinalAssessmentModule)
                 return NotFound(req, l, res);
               SendPage(
                   res, 200, l, ModuleName(l, static_cast<int>(*module)) + " - Moravel",
                   AreaBody(ctx, req, l, prof, ModulePageBody(ctx, c, l, *cls, static_cast<int>(*module))));
             }));
  server.Get(area + "learner", Guarded(ctx, [&ctx](const User& prof, SqlConnection& c, const HttpRequest& req,
                                                   const Labels& l, HttpResponse& res) {
               auto cls = OwnedClass(c, prof, req.Param("class"));
               auto id = ParseInt(req.Param("id"));
               auto learner = id ? FindUserById(c, *id) : std::nullopt;
               // Owning the class is not enough: the learner must also be a member of it, or the
               // answer is a 404.
               if (!cls || !learner || !IsMember(c, learner->id, cls->id)) return NotFound(req, l, res);
               SendPage(res, 200, l, learner->name + " - Moravel",
                        AreaBody(ctx, req, l, prof,
                                 LearnerPageBody(ctx, c, l, FormTokenInput(req), *cls, *learner)));
             }));
}

}  // namespace moravel::server
