#pragma once
// Course points of learners, for the ranking and the professor's reports.
//
// Per study module (2 to 13): content read 10; challenge solved at least once 10; fixing
// games, when the best grade passes (70 or more), best grade / 10; assessment, when it
// passes, best grade / 5. Each mission completed (an attempt at progress 1.00) 20. Essays:
// 30 when the latest attempt's final grade passes, and 5 for each review given, at most 10.
// A learner who finishes everything with full marks has 12 x 50 + 3 x 20 + 40 = 700 points.
#include <cstdint>
#include <map>
#include <optional>

#include "storage/database.h"

namespace moravel::server {

constexpr double kPassMark = 70.0;

// Points of every learner of a class, or of every learner when no class is given.
std::map<int64_t, double> ComputePoints(SqlConnection& c, std::optional<int64_t> classId);

}  // namespace moravel::server
