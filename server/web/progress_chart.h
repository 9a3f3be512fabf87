#pragma once
// Bar chart of a class's progress (inline SVG, scaled to its container): per study module,
// the share of learners who read the content, solved the challenge, and passed the fixing
// games and the assessment. A legend in HTML follows it.
#include <string>
#include <vector>

#include "reports/class_report.h"
#include "web/labels.h"

namespace moravel::server {

std::string ProgressChart(const std::vector<LearnerResults>& learners, const Labels& l);

}  // namespace moravel::server
