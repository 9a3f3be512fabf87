#pragma once
// The module view of a class: how far its learners got, grades of the fixing games and the
// assessment, and every question's success rate with the most frequent wrong answers, the
// hardest flagged. Answers are judged by the server against the banks, as graded attempts
// are. Also the readable form of one attempt record for the learner page.
#include <string>

#include "accounts/users.h"
#include "core/context.h"
#include "web/labels.h"

namespace moravel::server {

std::string ModulePageBody(ServerContext& ctx, SqlConnection& c, const Labels& l, const ClassInfo& cls,
                           int module);
// A game record ("a" or "j") as a list: question text, the answer, right or wrong, the
// seconds it took; empty when the record cannot be read.
std::string ReadableAttempt(ServerContext& ctx, const Labels& l, int64_t module, const std::string& kind,
                            const std::string& lang, const std::string& record);

}  // namespace moravel::server
