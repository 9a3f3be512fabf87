/*
 * Measures how a class does in one module and turns stored answers into HTML. ModulePageBody
 * builds its summary from the results of each learner and leaves the questions to QuestionTable,
 * called once for the assessment and once for the fixing games. QuestionTable reads the members'
 * game records, has every answer judged and gathers the counts in QuestionStats before sorting.
 * ReadableAttempt lists the answers of a single record. Both use JudgedRight and QuestionText, so
 * wording and verdict are found the same way in the class view and in one attempt.
 */
#include "web/module_page.h"

#include <algorithm>
#include <map>

#include "core/text.h"
#include "grading/attempt_judge.h"
#include "grading/attempt_record.h"
#include "ranking/points.h"
#include "reports/class_report.h"
#include "web/html.h"
#include "web/web_common.h"

namespace moravel::server {
namespace {

// A share of learners that failed at least this often marks a question as one of the hardest.
constexpr double kHardShare = 0.5;
// Below this many answers a question is not marked as hard, however low its rate, since one or two
// answers say little.
constexpr int kHardMinAnswers = 3;

// The question's text in the page's language when the bank has it, else in the attempt's.
std::string QuestionText(const AnswerKeys& keys, const std::string& kind, int64_t module, std::string_view id,
                         const Labels& l, const std::string& lang) {
  // Kind "a" is looked up in the assessment bank, any other kind in the fixing bank. An id found
  // in neither language is shown as "#" and the id, so the answers to it keep a row.
  for (std::string_view language : {std::string_view(l.code), std::string_view(lang)}) {
    if (kind == "a") {
      if (const auto* q = keys.Assessment(language, module, id))
        return q->questionTxt1 + (q->questionTxt2.empty() ? "" : " ___ " + q->questionTxt2);
    } else if (const auto* q = keys.Fixing(language, module, id)) {
      return q->question;
    }
  }
  return "#" + std::string(id);
}

// Judges an attempt made of this one entry, so a right answer shows as a correct count of 1 and
// the rules are those for whole attempts. The language must be the attempt's, not the page's.
bool JudgedRight(const AnswerKeys& keys, const std::string& kind, int64_t module, const std::string& lang,
                 const GameEntry& e) {
  return JudgeGameAttempt(keys, kind, module, lang, {e}).correct == 1;
}

// An entry is created only while an answer is being counted, so answers is at least 1 when
// QuestionTable divides by it.
struct QuestionStats {
  std::string text;
  int answers = 0, right = 0;
  std::map<std::string, int> wrong;
};

std::string WrongList(const std::map<std::string, int>& wrong) {
  // Negated counts make the default pair order put the most frequent answer first, with ties in
  // order of the text. For A twice, B five times, C twice and D once, the list is B (5), A (2), C
  // (2), and D is cut off.
  std::vector<std::pair<int, std::string>> byCount;
  for (const auto& [answer, n] : wrong) byCount.push_back({-n, answer});
  std::sort(byCount.begin(), byCount.end());
  std::string out;
  for (size_t i = 0; i < byCount.size() && i < 3; ++i)
    out += (i ? "; " : "") + std::string("&ldquo;") + HtmlEscape(byCount[i].second) + "&rdquo; (" +
           std::to_string(-byCount[i].first) + ")";
  return out;
}

std::string QuestionTable(ServerContext& ctx, SqlConnection& c, const Labels& l, const ClassInfo& cls,
                          int module, const std::string& kind) {
  std::map<std::string, QuestionStats> stats;
  // Every stored attempt of the present members is read, repeats included, so a learner who plays
  // often weighs more in the rates.
  for (const auto& r :
       c.Query("SELECT a.record, a.lang FROM attempts a JOIN memberships m ON m.user_id = a.user_id "
               "WHERE m.class_id = ? AND a.module = ? AND a.kind = ?",
               {cls.id, int64_t{module}, kind})) {
    const std::string record = r.Text(0), lang = r.Text(1);
    auto entries = ReadGameRecord(record);
    if (!entries) continue;
    for (const auto& e : *entries) {
      // Grouped by question id alone, so answers given in different languages share one row.
      auto& s = stats[std::string(e.id)];
      if (s.text.empty()) s.text = QuestionText(ctx.keys, kind, module, e.id, l, lang);
      ++s.answers;
      if (JudgedRight(ctx.keys, kind, module, lang, e)) ++s.right;
      else ++s.wrong[std::string(e.answer)];
    }
  }
  if (stats.empty()) return std::string("<p>") + l.noAnswers + "</p>";
  std::vector<const QuestionStats*> order;
  for (const auto& [id, s] : stats) order.push_back(&s);
  // Cross-multiplying compares the shares without dividing: 1 of 4 against 2 of 3 compares 3 with
  // 8, so the first goes ahead. Equal shares keep the order by id that the map gave them.
  std::stable_sort(order.begin(), order.end(), [](const QuestionStats* a, const QuestionStats* b) {
    return a->right * b->answers < b->right * a->answers;  // lowest success first
  });
  std::string rows;
  for (const auto* s : order) {
    const double rate = 100.0 * s->right / s->answers;
    // The limit works out at 50 and is itself not hard: 1 right of 3 gives 33.3 and is marked, 2
    // of 4 gives 50 and is not.
    const bool hard = s->answers >= kHardMinAnswers && rate < 100 * (1 - kHardShare);
    rows += std::string("<tr") + (hard ? " class=\"hard\"" : "") + "><td>" + HtmlEscape(s->text) +
            (hard ? std::string(" <span class=\"flag\">") + l.hardest + "</span>" : std::string()) +
            "</td><td class=\"num\">" + std::to_string(s->answers) + "</td><td class=\"num" +
            (rate < kPassMark ? " fail" : "") + "\">" + FormatDecimal(rate, 0) + "%</td><td>" +
            WrongList(s->wrong) + "</td></tr>";
  }
  return std::string("<div class=\"scroll\"><table class=\"questions\"><tr><th>") + l.question + "</th><th>" +
         l.answered + "</th><th>" + l.successRate + "</th><th>" + l.wrongAnswers + "</th></tr>" + rows +
         "</table></div>";
}

}  // namespace

std::string ModulePageBody(ServerContext& ctx, SqlConnection& c, const Labels& l, const ClassInfo& cls,
                           int module) {
  const auto learners = LoadClassResults(c, cls.id);
  // The module number is turned into an index from 0, so the caller must pass a module that
  // progress has a place for.
  const auto& entries = [&](const LearnerResults& r) -> const ModuleEntries& {
    return r.progress[module - kFirstStudyModule];
  };
  int reached = 0;
  int passed[4] = {}, done[4] = {};
  double best[4] = {};
  for (const auto& r : learners) {
    bool any = false;
    for (int k = 0; k < 4; ++k) {
      const auto& v = entries(r)[k];
      // This test must stay ahead of the reading of *v. An entry that is not done adds to none of
      // the sums.
      if (!EntryDone(v)) continue;
      any = true;
      ++done[k];
      best[k] += *v;
      passed[k] += (k == 1 ? ChallengeSolved(v) : EntryAchieved(v, k)) ? 1 : 0;
    }
    reached += any ? 1 : 0;
  }
  auto attempts = [&](const char* kind) {
    auto row = c.QueryOne(
        "SELECT COUNT(*) FROM attempts a JOIN memberships m ON m.user_id = a.user_id "
        "WHERE m.class_id = ? AND a.module = ? AND a.kind = ?",
        {cls.id, int64_t{module}, std::string(kind)});
    return row ? row->Int(0) : 0;
  };
  const std::string n = std::to_string(learners.size());
  std::string stats = std::string("<table id=\"module-stats\"><tr><th>") + l.reached +
                      "</th><td class=\"num\">" + std::to_string(reached) + " " + l.of + " " + n +
                      "</td></tr>";
  for (int k = 0; k < 4; ++k)
    stats += std::string("<tr><th>") + l.kindsAchieved[k] + "</th><td class=\"num\">" +
             std::to_string(passed[k]) + " " + l.of + " " + n + "</td></tr>";
  // Only entries 2 and 3 get an average and a number of attempts; they go with the kinds "j" and
  // "a" of the attempts table.
  for (int k : {2, 3}) {
    // The mean is over learners with a result, not the whole class: bests of 60 and 80 among three
    // learners give 70. With no result there is no division, and "-" is printed.
    const std::optional<double> avg = done[k] ? std::optional(best[k] / done[k]) : std::nullopt;
    stats += std::string("<tr><th>") + l.kinds[k] + ": " + l.averageBest + "</th><td class=\"num" +
             (avg && *avg < kPassMark ? " fail" : "") + "\">" +
             (avg ? FormatDecimal(*avg) : std::string("-")) + "</td></tr><tr><th>" + l.kinds[k] + ": " +
             l.attemptsCount + "</th><td class=\"num\">" + std::to_string(attempts(k == 2 ? "j" : "a")) +
             "</td></tr>";
  }
  stats += "</table>";
  return "<p><a href=\"class?id=" + std::to_string(cls.id) + "\">&larr; " + HtmlEscape(cls.name) +
         "</a></p><h1>" + HtmlEscape(ModuleName(l, module)) + "</h1>" + stats + "<h2>" + l.kinds[3] + ": " +
         l.questions + "</h2>" + QuestionTable(ctx, c, l, cls, module, "a") + "<h2>" + l.kinds[2] + ": " +
         l.questions + "</h2>" + QuestionTable(ctx, c, l, cls, module, "j");
}

std::string ReadableAttempt(ServerContext& ctx, const Labels& l, int64_t module, const std::string& kind,
                            const std::string& lang, const std::string& record) {
  // An empty string makes the learner page leave out the answers row; this covers other kinds here
  // and unreadable records below.
  if (kind != "a" && kind != "j") return "";
  auto entries = ReadGameRecord(record);
  if (!entries) return "";
  std::string items;
  for (const auto& e : *entries) {
    const bool right = JudgedRight(ctx.keys, kind, module, lang, e);
    items +=
        "<li><span class=\"q\">" + HtmlEscape(QuestionText(ctx.keys, kind, module, e.id, l, lang)) +
        "</span><br>" + l.answer + ": <b>" + HtmlEscape(std::string(e.answer)) +
        "</b> &middot; <span class=\"" +
        (right ? "right\">&#10003; " + std::string(l.right) : "flag\">&#10007; " + std::string(l.wrong)) +
        "</span> &middot; <span class=\"time\">" + std::to_string(e.seconds) + " s</span></li>";
  }
  return "<ol class=\"attempt\">" + items + "</ol>";
}

}  // namespace moravel::server
