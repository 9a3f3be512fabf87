#include "web/progress_chart.h"

#include <cstdio>

#include "ranking/points.h"

namespace moravel::server {
namespace {

bool Achieved(const std::optional<double>& v, int kind) {
  if (!v || *v == -1) return false;
  return kind < 2 || *v >= kPassMark;
}

std::string Num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

}  // namespace

std::string ProgressChartSvg(const std::vector<LearnerResults>& learners) {
  static const char* colours[4] = {"#4e79a7", "#f28e2b", "#59a14f", "#b07aa1"};
  const double left = 40, top = 20, plotH = 200, groupW = 66, barW = 12;
  const double width = left + groupW * kStudyModuleCount + 10, height = top + plotH + 60;
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" role=\"img\" id=\"progress-chart\" "
                    "aria-label=\"Class progress per module\" width=\"" + Num(width) + "\" height=\"" +
                    Num(height) + "\" viewBox=\"0 0 " + Num(width) + " " + Num(height) + "\">";
  svg += "<rect x=\"0\" y=\"0\" width=\"" + Num(width) + "\" height=\"" + Num(height) + "\" fill=\"#fff\"/>";
  for (int pct = 0; pct <= 100; pct += 25) {
    const double y = top + plotH * (1 - pct / 100.0);
    svg += "<line x1=\"" + Num(left) + "\" y1=\"" + Num(y) + "\" x2=\"" + Num(width - 10) + "\" y2=\"" +
           Num(y) + "\" stroke=\"#ddd\"/><text x=\"" + Num(left - 4) + "\" y=\"" + Num(y + 4) +
           "\" font-size=\"10\" text-anchor=\"end\">" + std::to_string(pct) + "%</text>";
  }
  const double n = static_cast<double>(learners.size());
  for (int m = 0; m < kStudyModuleCount; ++m) {
    const double gx = left + m * groupW + 8;
    for (int k = 0; k < 4; ++k) {
      int count = 0;
      for (const auto& l : learners) count += Achieved(l.progress[m][k], k) ? 1 : 0;
      const double share = n > 0 ? count / n : 0;
      const double h = plotH * share;
      svg += "<rect class=\"bar\" x=\"" + Num(gx + k * barW) + "\" y=\"" + Num(top + plotH - h) +
             "\" width=\"" + Num(barW - 2) + "\" height=\"" + Num(h) + "\" fill=\"" + colours[k] +
             "\"><title>module " + std::to_string(m + kFirstStudyModule) + " " + kProgressKinds[k] + ": " +
             std::to_string(count) + " of " + std::to_string(learners.size()) + "</title></rect>";
    }
    svg += "<text x=\"" + Num(gx + 2 * barW - 1) + "\" y=\"" + Num(top + plotH + 14) +
           "\" font-size=\"11\" text-anchor=\"middle\">M" + std::to_string(m + kFirstStudyModule) + "</text>";
  }
  static const char* legend[4] = {"c content read", "d challenge", "j fixing games passed",
                                  "a assessment passed"};
  for (int k = 0; k < 4; ++k) {
    const double x = left + k * 170;
    svg += "<rect x=\"" + Num(x) + "\" y=\"" + Num(top + plotH + 32) + "\" width=\"10\" height=\"10\" fill=\"" +
           colours[k] + "\"/><text x=\"" + Num(x + 14) + "\" y=\"" + Num(top + plotH + 41) +
           "\" font-size=\"11\">" + legend[k] + "</text>";
  }
  return svg + "</svg>";
}

}  // namespace moravel::server
