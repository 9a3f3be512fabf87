#pragma once
// The ranking download.
#include "http/script_router.h"

namespace moravel::server {

// The ranking lists the learners of the caller's current class (every learner when the
// caller has no class) with more than 0 points, highest first, at most 50. Without a
// session it is an empty list, so names are not handed to anyone who asks.
void AddRankingScripts(ScriptRouter& router);
std::string RankingJson(SqlConnection& c, std::optional<int64_t> classId);

}  // namespace moravel::server
