#pragma once
// SVG bar chart of a class's progress: per study module, the share of learners who read the
// content (c), opened or solved the challenge (d), and passed the fixing games (j) and the
// assessment (a).
#include <string>
#include <vector>

#include "reports/class_report.h"

namespace moravel::server {

std::string ProgressChartSvg(const std::vector<LearnerResults>& learners);

}  // namespace moravel::server
