// The learner page of the professor area: attempts, essays with the reviews received,
// reviews given and mission attempts.
#include "core/text.h"
#include "peerreview/peer_review_store.h"
#include "peerreview/review_grade.h"
#include "web/essay_texts.h"
#include "web/html.h"
#include "web/module_page.h"
#include "web/professor_pages.h"
#include "web/web_common.h"

namespace moravel::server {
namespace {

// Falls back to the id, as in "#42", when no user is found, so a table row still says whom it
// concerns. The result is plain text, and the callers pass it through HtmlEscape.
std::string NameOf(SqlConnection& c, int64_t id) {
  auto u = FindUserById(c, id);
  return u ? u->name : "#" + std::to_string(id);
}

// Each essay's three levels, by criterion name when the rubric text is at hand.
std::string Levels(const EssayTexts& texts, const std::string& review) {
  // A review text that does not parse is shown as it stands, escaped, so its row still tells what
  // was stored.
  auto r = ParseReviewString(review);
  if (!r) return HtmlEscape(review);
  std::string out;
  for (const auto& e : *r) {
    out += "Q" + std::to_string(e.question + 1) + ": ";
    // Each criterion is decided by itself, so named and bare levels can be mixed. Without any
    // rubric text, levels 2, 0 and 1 on question 0 come out as "Q1: 2 / 0 / 1".
    for (int k = 0; k < 3; ++k) {
      const int level = e.levels[k];
      // The bounds on k and level must be tested before the last condition, which uses both as
      // indexes into the rubric. A level outside 0 to 2 is printed as a bare number.
      if (static_cast<size_t>(k) < texts.rubric.size() && level >= 0 && level <= 2 &&
          !texts.rubric[k].levels[level].empty())
        out += (k ? "; " : "") + HtmlEscape(texts.rubric[k].name) + ": " +
               HtmlEscape(texts.rubric[k].levels[level]) + " (" + std::to_string(level) + ")";
      else out += (k ? " / " : "") + std::to_string(level);
    }
    out += "<br>";
  }
  return out;
}

// An essay answer, each of its fields under the name the learner saw it by.
std::string EssayAnswer(const EssayTexts& texts, int64_t question, const std::string& answer) {
  // Splitting comes before escaping, so that each field can get its own heading and block.
  const auto parts = Split(answer, "||");
  // The question number counts from 0. A negative number, or one past the known texts, leaves
  // names null, which is then handled like an empty list of names.
  const std::vector<std::string>* names = question >= 0 && static_cast<size_t>(question) < texts.fields.size()
                                              ? &texts.fields[question]
                                              : nullptr;
  // Without names the fields share one block, with an empty line between them.
  if (!names || names->empty()) return "<div class=\"essay\">" + HtmlEscape(Join(parts, "\n\n")) + "</div>";
  std::string out;
  // The loop follows the parts, not the names, so no part is lost: one beyond the names, or with
  // an empty name, is printed without a heading. With the single name "Pro" and the answer "x||y",
  // x stands under Pro and y has no heading.
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i < names->size() && !(*names)[i].empty())
      out += "<p class=\"field\">" + HtmlEscape((*names)[i]) + "</p>";
    out += "<div class=\"essay\">" + HtmlEscape(parts[i]) + "</div>";
  }
  return out;
}

// Attempts are chosen by user alone, not by class, newest first and at most 500. Columns are read
// by position, so the SELECT list and the indexes given to r.Int, r.Text and r.Double must change
// together.
std::string Attempts(ServerContext& ctx, SqlConnection& c, const Labels& l, int64_t user) {
  std::string rows;
  for (const auto& r :
       c.Query("SELECT module, kind, grade, created_at, record, claimed_grade, mismatches, lang "
               "FROM attempts WHERE user_id = ? ORDER BY id DESC LIMIT 500",
               {user})) {
    // Any count but zero marks the row and adds the note, which is also given the claimed grade.
    const int64_t mismatches = r.Int(6);
    // An empty kind is passed on as '?', since it has no first letter to take. The row has five
    // cells, which the header and the colspan of the answers row must match.
    rows +=
        std::string(mismatches ? "<tr class=\"flagged\">" : "<tr>") + "<td>" +
        HtmlEscape(ModuleName(l, static_cast<int>(r.Int(0)))) + "</td><td>" +
        HtmlEscape(KindName(l, r.Text(1).empty() ? '?' : r.Text(1)[0])) + "</td><td class=\"num\">" +
        FormatDecimal(r.Double(2)) + "</td><td>" + FormatTime(r.Int(3)) + "</td><td>" +
        (mismatches ? "<span class=\"flag\">" + MismatchNote(l, mismatches, r.Double(5)) + "</span>" : "") +
        "<details><summary>" + l.record + "</summary><pre>" + HtmlEscape(r.Text(4)) +
        "</pre></details></td></tr>";
    // The answers as a list under the attempt's row.
    if (auto readable = ReadableAttempt(ctx, l, r.Int(0), r.Text(1), r.Text(7), r.Text(4)); !readable.empty())
      rows += "<tr class=\"answers\"><td colspan=\"5\">" + readable + "</td></tr>";
  }
  if (rows.empty()) return std::string("<p>") + l.noAttempts + "</p>";
  return std::string("<p>") + l.judgedNote + "</p><div class=\"scroll\"><table id=\"attempts\"><tr><th>" +
         l.module + "</th><th>" + l.activity + "</th><th>" + l.grade + "</th><th>" + l.when +
         "</th><th></th></tr>" + rows + "</table></div>";
}

// Why a review does or does not count, and the button that sets it aside or back.
std::string CountingCell(const Labels& l, const std::string& token, const ClassInfo& cls, const User& learner,
                         int64_t attemptClass, const ReceivedReview& r) {
  // The order of the tests matters: a review set aside shows that reason even when its reviewer is
  // no classmate either.
  std::string state = r.excluded ? l.setAsideByYou : !r.classmate ? l.notCountedNoEssays : l.counts;
  // For an attempt of another class only the text is given, so there is no button to press from
  // this class's page.
  if (attemptClass != cls.id) return state;
  // The token is pasted in as finished markup, so it must arrive as a complete hidden field. The
  // exclude field carries the state wanted after the click, not the present one: a review now set
  // aside sends 0, any other sends 1.
  return state + "<form method=\"post\" action=\"review\">" + token +
         "<input type=\"hidden\" name=\"class\" value=\"" + std::to_string(cls.id) +
         "\"><input type=\"hidden\" name=\"learner\" value=\"" + std::to_string(learner.id) +
         "\"><input type=\"hidden\" name=\"review\" value=\"" + std::to_string(r.id) +
         "\"><input type=\"hidden\" name=\"exclude\" value=\"" + (r.excluded ? "0" : "1") +
         "\"><button type=\"submit\">" + (r.excluded ? l.countAgain : l.setAside) + "</button></form>";
}

// Override the final grade (empty gives the computed one back) or ask for another review.
std::string EssayActions(const Labels& l, const std::string& token, const ClassInfo& cls, const User& learner,
                         int64_t attempt, const std::optional<double>& override) {
  // Both forms repeat these fields, because a browser submits only the fields of the form whose
  // button was pressed.
  const std::string hidden =
      token + "<input type=\"hidden\" name=\"class\" value=\"" + std::to_string(cls.id) +
      "\"><input type=\"hidden\" name=\"learner\" value=\"" + std::to_string(learner.id) +
      "\"><input type=\"hidden\" name=\"attempt\" value=\"" + std::to_string(attempt) + "\">";
  // The two action names are relative addresses and must stay equal to the names registered
  // through AddAction in professor_actions.cpp.
  return "<div class=\"actions\"><form method=\"post\" action=\"essay-grade\" class=\"inline\">" + hidden +
         "<label>" + l.yourGrade + " <input name=\"grade\" inputmode=\"decimal\" size=\"6\" value=\"" +
         (override ? FormatDecimal(*override) : std::string()) + "\"></label> <button type=\"submit\">" +
         l.setGrade + "</button></form> <form method=\"post\" action=\"essay-review\" class=\"inline\">" +
         hidden + "<button type=\"submit\">" + l.askReview + "</button></form></div>";
}

// Lists the learner's essay attempts from all classes, newest first. The class shown does not
// filter them; it only decides which ones get forms and buttons.
std::string Essays(SqlConnection& c, const Labels& l, const EssayTexts& texts, const std::string& token,
                   const ClassInfo& cls, const User& learner) {
  std::string out;
  for (const auto& r :
       c.Query("SELECT id, class_id FROM essay_attempts WHERE user_id = ? ORDER BY id DESC", {learner.id})) {
    // An attempt that cannot be loaded is left out whole, its heading included.
    auto attempt = AttemptById(c, r.Int(0));
    if (!attempt) continue;
    const int64_t attemptClass = r.Int(1);
    out += std::string("<h3>") + l.attemptOf + " " + FormatTime(attempt->submittedAt) + "</h3>";
    // When the answer text does not parse, only the answers are missing; the grade line and the
    // reviews are still printed.
    if (auto answers = ParseAnswerString(attempt->answers, 1 << 30))
      for (const auto& a : *answers)
        out += std::string("<p><b>") + l.question + " " + std::to_string(a.question + 1) + "</b> (" +
               std::to_string(a.seconds) + " s)" +
               (a.question >= 0 && static_cast<size_t>(a.question) < texts.questions.size()
                    ? "<br><span class=\"q\">" + HtmlEscape(texts.questions[a.question]) + "</span>"
                    : std::string()) +
               "</p>" + EssayAnswer(texts, a.question, a.parts);
    const auto reviews = ReviewsOf(c, attempt->id);
    std::string rows;
    size_t counting = 0;
    for (size_t i = 0; i < reviews.size(); ++i) {
      // A review is flagged when it diverges from at least one other. Both must count and parse,
      // so a review that does not count neither gets the flag nor causes it.
      bool diverge = false;
      auto a = ParseReviewString(reviews[i].review);
      // Each row needs its own flag, so every pair is looked at from both sides: three counting
      // reviews make six comparisons.
      for (size_t j = 0; j < reviews.size() && a && reviews[i].Counts(); ++j) {
        auto b = ParseReviewString(reviews[j].review);
        if (j != i && reviews[j].Counts() && b && ReviewsDiverge(*a, reviews[i].score, *b, reviews[j].score))
          diverge = true;
      }
      // Shown beside the total in the summary: of three reviews, one of which does not count, the
      // line gives 3 and 2.
      if (reviews[i].Counts()) ++counting;
      rows += "<tr><td>" + HtmlEscape(NameOf(c, reviews[i].reviewerId)) + "</td><td>" +
              Levels(texts, reviews[i].review) + "</td><td class=\"num\">" + FormatDecimal(reviews[i].score) +
              "</td><td>" + FormatTime(reviews[i].createdAt) + "</td><td>" +
              (diverge ? std::string("<span class=\"flag\">") + l.diverging + "</span>" : std::string()) +
              "</td><td>" + CountingCell(l, token, cls, learner, attemptClass, reviews[i]) + "</td></tr>";
    }
    auto grade = AttemptGrade(c, attempt->id);
    auto override = GradeOverride(c, attempt->id);
    // The summary stands above the reviews table but needs the count gathered while building its
    // rows, so the rows are made first and appended last.
    out +=
        std::string("<p>") + l.reviewsReceived + ": " + std::to_string(reviews.size()) + ", " + l.counting +
        ": " + std::to_string(counting) + " &middot; " +
        (grade ? l.finalGrade + (" " + FormatDecimal(*grade)) : l.noGradeYet) +
        (override ? std::string(" &middot; <b class=\"override\">") + l.yourGrade + " " +
                        FormatDecimal(*override) + "</b>"
                  : std::string()) +
        (ReviewRequestedAt(c, attempt->id) ? std::string(" &middot; ") + l.reviewRequested : std::string()) +
        "</p>";
    // Same condition as for the button in CountingCell: the attempt must belong to the class
    // shown.
    if (attemptClass == cls.id) out += EssayActions(l, token, cls, learner, attempt->id, override);
    if (!rows.empty())
      out += std::string("<div class=\"scroll\"><table class=\"reviews\"><tr><th>") + l.reviewer +
             "</th><th>" + l.levels + "</th><th>" + l.score + "</th><th>" + l.when + "</th><th></th><th>" +
             l.countsTowardGrade + "</th></tr>" + rows + "</table></div>";
  }
  return out.empty() ? std::string("<p>") + l.noEssays + "</p>" : out;
}

// The filter is on the reviewer, while the user id selected from the joined attempt is the author
// of the essay. The inner join drops a review whose attempt row does not exist.
std::string ReviewsGivenTable(SqlConnection& c, const Labels& l, const EssayTexts& texts, int64_t user) {
  std::string rows;
  for (const auto& r :
       c.Query("SELECT e.user_id, r.review, r.score, r.created_at FROM reviews r JOIN "
               "essay_attempts e ON e.id = r.attempt_id WHERE r.reviewer_id = ? ORDER BY r.id DESC",
               {user}))
    rows += "<tr><td>" + HtmlEscape(NameOf(c, r.Int(0))) + "</td><td>" + Levels(texts, r.Text(1)) +
            "</td><td class=\"num\">" + FormatDecimal(r.Double(2)) + "</td><td>" + FormatTime(r.Int(3)) +
            "</td></tr>";
  if (rows.empty()) return std::string("<p>") + l.noReviewsGiven + "</p>";
  return std::string("<div class=\"scroll\"><table id=\"given\"><tr><th>") + l.author + "</th><th>" +
         l.levels + "</th><th>" + l.score + "</th><th>" + l.when + "</th></tr>" + rows + "</table></div>";
}

// Answer-log fragments of a mission step that record a mistake.
bool IsMistake(std::string_view fragment) {
  // A plain search that heeds case: "errad" is found in "errado" and "errada" but not in "ERRADO",
  // which therefore has its own entry. One mark is enough, so a fragment adds at most one mistake.
  for (const char* mark : {"errad", "ERRADO", "Arrastou objeto", "SEM fita"})
    if (fragment.find(mark) != std::string_view::npos) return true;
  return false;
}

// The step log ("step#seconds#answers#hints@..."; the answers may hold "#") as a table.
std::string MissionSteps(const Labels& l, const std::string& log) {
  std::string rows;
  for (const auto& entry : Split(log, "@")) {
    // The first two "#" and the last one bound the fields, so those in between belong to the
    // answers. "4#30#a#b||c#2" gives step 4, 30 seconds, the answers "a#b||c" and 2 hints.
    const size_t first = entry.find('#'), last = entry.rfind('#');
    // An entry with fewer than two "#" gets no row, but it can still be read in the raw log that
    // Missions prints below.
    if (first == std::string::npos || last == first) continue;
    const size_t second = entry.find('#', first + 1);
    if (second == std::string::npos || second > last) continue;
    const std::string step = entry.substr(0, first), seconds = entry.substr(first + 1, second - first - 1);
    // With exactly two "#", as in "4#30#2", second and last are the same mark: the answers are
    // empty and the 2 is still read as the hints.
    const std::string answers = second < last ? entry.substr(second + 1, last - second - 1) : "";
    std::string events;
    int mistakes = 0;
    for (const auto& fragment : Split(answers, "||")) {
      if (fragment.empty()) continue;
      mistakes += IsMistake(fragment) ? 1 : 0;
      events += (events.empty() ? "" : ", ") + HtmlEscape(fragment);
    }
    rows += "<tr><td>" + HtmlEscape(step) + "</td><td class=\"num\">" + HtmlEscape(seconds) +
            " s</td><td class=\"num\">" + HtmlEscape(entry.substr(last + 1)) + "</td><td class=\"num" +
            (mistakes ? " fail" : "") + "\">" + std::to_string(mistakes) + "</td><td>" + events +
            "</td></tr>";
  }
  // With no readable step there is no empty table, and Missions shows just the raw logs.
  if (rows.empty()) return "";
  return std::string("<table class=\"steps\"><tr><th>") + l.step + "</th><th>" + l.duration + "</th><th>" +
         l.hints + "</th><th>" + l.mistakes + "</th><th></th></tr>" + rows + "</table>";
}

// Shows at most the 200 newest attempts. The progress column holds a fraction, so 0.75 is shown as
// 75%.
std::string Missions(SqlConnection& c, const Labels& l, int64_t user) {
  std::string rows;
  for (const auto& r : c.Query("SELECT mission, progress, created_at, answers, board FROM mission_attempts "
                               "WHERE user_id = ? ORDER BY id DESC LIMIT 200",
                               {user}))
    rows += std::string("<tr><td>") + l.mission + " " + r.Text(0) + "</td><td class=\"num\">" +
            FormatDecimal(r.Double(1) * 100, 0) + "%</td><td>" + FormatTime(r.Int(2)) + "</td><td>" +
            MissionSteps(l, r.Text(3)) + "<details><summary>" + l.logs + "</summary><pre>" +
            HtmlEscape(r.Text(3)) + "</pre><pre>" + HtmlEscape(r.Text(4)) + "</pre></details></td></tr>";
  if (rows.empty()) return std::string("<p>") + l.noMissions + "</p>";
  return std::string("<div class=\"scroll\"><table id=\"missions\"><tr><th>") + l.mission + "</th><th>" +
         l.progress + "</th><th>" + l.when + "</th><th></th></tr>" + rows + "</table></div>";
}

}  // namespace

std::string LearnerPageBody(ServerContext& ctx, SqlConnection& c, const Labels& l, const std::string& token,
                            const ClassInfo& cls, const User& learner) {
  // The texts follow the page's language and are fetched once, then shared by Essays and
  // ReviewsGivenTable, so that levels are named alike in both tables.
  const EssayTexts& texts = EssayTextsFor(ctx.config.contentDir, l.code);
  return "<p><a href=\"class?id=" + std::to_string(cls.id) + "\">&larr; " + HtmlEscape(cls.name) +
         "</a></p><h1>" + HtmlEscape(learner.name) + "</h1><p>" + HtmlEscape(learner.email) + "</p>" +
         "<details><summary>" + l.manageClass + "</summary><form method=\"post\" action=\"class-remove\">" +
         token + "<input type=\"hidden\" name=\"class\" value=\"" + std::to_string(cls.id) +
         "\"><input type=\"hidden\" name=\"learner\" value=\"" + std::to_string(learner.id) +
         "\"><button type=\"submit\">" + l.removeLearner + "</button></form></details><h2>" + l.attempts +
         "</h2>" + Attempts(ctx, c, l, learner.id) + "<h2>" + l.essays + "</h2>" +
         Essays(c, l, texts, token, cls, learner) + "<h2>" + l.reviewsGiven + "</h2>" +
         ReviewsGivenTable(c, l, texts, learner.id) + "<h2>" + l.missionAttempts + "</h2>" +
         Missions(c, l, learner.id);
}

}  // namespace moravel::server
