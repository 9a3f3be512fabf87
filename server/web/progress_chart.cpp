/*
 * Draws a class's progress as an inline SVG string, with four bars per study module and an HTML
 * legend after it. For each module and kind, ProgressChart counts the learners whom Counted
 * accepts and turns their share into a bar height. The order of the kinds links progress, kColours
 * and the kindsAchieved labels, so it must stay the same in all of them.
 */
#include "web/progress_chart.h"

#include <cstdio>

#include "web/html.h"

namespace moravel::server {
namespace {

constexpr const char* kColours[4] = {"#4e79a7", "#f28e2b", "#59a14f", "#b07aa1"};

// Opened-only challenges do not count as solved here, unlike in the course fraction.
bool Counted(const std::optional<double>& v, int kind) {
  return kind == 1 ? ChallengeSolved(v) : EntryAchieved(v, kind);
}

std::string Num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

}  // namespace

std::string ProgressChart(const std::vector<LearnerResults>& learners, const Labels& l) {
  // A group of 66 holds 8 of space, four bars at steps of 12, and 10 left over.
  const double left = 40, top = 10, plotH = 200, groupW = 66, barW = 12;
  const double width = left + groupW * kStudyModuleCount + 10, height = top + plotH + 24;
  // No width or height: the view box keeps the proportions and the style sheet the width.
  std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"chart\" role=\"img\" id=\"progress-chart\" "
      "aria-label=\"" +
      HtmlEscape(l.chartLabel) + "\" viewBox=\"0 0 " + Num(width) + " " + Num(height) +
      "\" preserveAspectRatio=\"xMinYMin meet\">";
  svg += "<rect x=\"0\" y=\"0\" width=\"" + Num(width) + "\" height=\"" + Num(height) + "\" fill=\"#fff\"/>";
  for (int pct = 0; pct <= 100; pct += 25) {
    const double y = top + plotH * (1 - pct / 100.0);
    svg += "<line x1=\"" + Num(left) + "\" y1=\"" + Num(y) + "\" x2=\"" + Num(width - 10) + "\" y2=\"" +
           Num(y) + "\" stroke=\"#ddd\"/><text x=\"" + Num(left - 4) + "\" y=\"" + Num(y + 4) +
           "\" font-size=\"11\" text-anchor=\"end\">" + std::to_string(pct) + "%</text>";
  }
  const double n = static_cast<double>(learners.size());
  for (int m = 0; m < kStudyModuleCount; ++m) {
    const double gx = left + m * groupW + 8;
    for (int k = 0; k < 4; ++k) {
      int count = 0;
      for (const auto& learner : learners) count += Counted(learner.progress[m][k], k) ? 1 : 0;
      // In SVG y grows downwards, so a bar is placed by its top edge: 5 of 20 learners give h =
      // 200 * 5 / 20 = 50 and y = 10 + 200 - 50 = 160. An empty class gives bars of height 0
      // instead of a division by zero.
      const double h = n > 0 ? plotH * count / n : 0;
      svg +=
          "<rect class=\"bar\" x=\"" + Num(gx + k * barW) + "\" y=\"" + Num(top + plotH - h) + "\" width=\"" +
          Num(barW - 2) + "\" height=\"" + Num(h) + "\" fill=\"" + kColours[k] + "\"><title>" +
          HtmlEscape(std::to_string(m + kFirstStudyModule) + " " + l.modules[m] + ", " + l.kindsAchieved[k] +
                     ": " + std::to_string(count) + " " + l.of + " " + std::to_string(learners.size())) +
          "</title></rect>";
    }
    // The last bar ends at gx + 46, so gx + 23, written as 2 * 12 - 1, is the middle of the group.
    svg += "<text x=\"" + Num(gx + 2 * barW - 1) + "\" y=\"" + Num(top + plotH + 16) +
           "\" font-size=\"12\" text-anchor=\"middle\">M" + std::to_string(m + kFirstStudyModule) + "</text>";
  }
  svg += "</svg><p class=\"legend\">";
  for (int k = 0; k < 4; ++k)
    svg += std::string("<span><i style=\"background:") + kColours[k] + "\"></i>" +
           HtmlEscape(l.kindsAchieved[k]) + "</span>";
  return svg + "</p>";
}

}  // namespace moravel::server
