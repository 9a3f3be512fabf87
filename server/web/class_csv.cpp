/*
 * Builds the results of one class as CSV text in memory: a heading row in the caller's language,
 * then one row for each result that LoadClassResults returns. Text cells go through CsvText and
 * fractional numbers through Number, while ids and counts are written bare. The heading row and
 * the data rows are put together separately, so a column added, moved or dropped in one must
 * change at the same place in the other. A class without results yields the heading row alone.
 */
#include "web/class_csv.h"

#include <cmath>

#include "core/text.h"
#include "reports/class_report.h"

namespace moravel::server {
namespace {

// Quotes a CSV field, and defuses text a spreadsheet would run as a formula.
std::string CsvText(const std::string& s) {
  // The first character is tested before quoting, since the apostrophe has to end up inside the
  // quotes: =1+1 becomes "'=1+1". Ordinary text with such a start is changed too, so -Ana comes
  // out as '-Ana.
  std::string v = s;
  if (!v.empty() &&
      (v[0] == '=' || v[0] == '+' || v[0] == '-' || v[0] == '@' || v[0] == '\t' || v[0] == '\r'))
    v = "'" + v;
  std::string out = "\"";
  // CSV writes a quote inside a quoted field as two: a"b leaves here as "a""b". Separators and
  // line breaks need no change, as the outer quotes hold them.
  for (char c : v) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

// The result is not quoted, so the decimal mark must differ from csvSeparator: with a comma for
// both, 7,5 would split into two cells.
std::string Number(double v, const Labels& l, int decimals = 2) {
  std::string s = FormatDecimal(v, decimals);
  for (char& c : s)
    if (c == '.') c = l.decimalMark;
  return s;
}

}  // namespace

std::string ClassResultsCsv(SqlConnection& c, int64_t classId, const Labels& l) {
  // A string rather than a char, because "id" + a char would be pointer arithmetic instead of
  // joining.
  const std::string sep(1, l.csvSeparator);
  std::string csv = "\xEF\xBB\xBF";  // byte-order mark: spreadsheets then read UTF-8
  csv += "id" + sep + CsvText(l.learner) + sep + "email" + sep + CsvText(l.coursePercent) + sep +
         CsvText(l.modulesPassed);
  // Writes four headings per module. The data rows write one cell for each entry of progress[m],
  // so those entries must be four as well and in the order of kinds.
  for (int m = kFirstStudyModule; m <= kLastStudyModule; ++m)
    for (int k = 0; k < 4; ++k)
      csv += sep + CsvText(std::to_string(m) + " " + l.modules[m - kFirstStudyModule] + ": " + l.kinds[k]);
  csv += sep + CsvText(l.finalAssessment) + sep + CsvText(l.missions) + sep + CsvText(l.essayGrade) + sep +
         CsvText(l.reviewsReceived) + sep + CsvText(l.reviewsGiven) + sep + CsvText(l.points) + "\r\n";
  for (const auto& r : LoadClassResults(c, classId)) {
    // The fraction is scaled to a percentage with one decimal: 0.756 becomes 75.6, or 75,6 where
    // the mark is a comma.
    csv += std::to_string(r.id) + sep + CsvText(r.name) + sep + CsvText(r.email) + sep +
           Number(100 * CourseFraction(r), l, 1) + sep + std::to_string(ModulesPassed(r));
    // This loop counts modules from 0, unlike the heading loop, which counts by module number. A
    // missing value still writes its separator, so later cells stay under their headings and a
    // grade of 0 differs from no grade.
    for (int m = 0; m < kStudyModuleCount; ++m)
      for (const auto& v : r.progress[m]) csv += sep + (v ? Number(*v, l) : std::string());
    const auto final = FinalAssessmentGrade(r);
    // Points become a whole number with halves rounded away from zero, so 12.5 gives 13.
    csv += sep + (final ? Number(*final, l) : std::string()) + sep + std::to_string(r.missionsCompleted) +
           sep + (r.essayGrade ? Number(*r.essayGrade, l) : std::string()) + sep +
           std::to_string(r.reviewsReceived) + sep + std::to_string(r.reviewsGiven) + sep +
           std::to_string(std::llround(r.points)) + "\r\n";
  }
  return csv;
}

}  // namespace moravel::server
