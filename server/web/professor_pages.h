#pragma once
// Pages of the professor area: my classes, a class (table, chart, flagged reviews, CSV) and
// a learner's record. Server-rendered HTML; no scripts.
#include "http/http_server.h"

#include <optional>

#include "accounts/users.h"
#include "core/context.h"
#include "web/labels.h"

namespace moravel::server {

void AddProfessorPages(HttpServer& server, ServerContext& ctx);
// The class when it exists and belongs to the professor.
std::optional<ClassInfo> OwnedClass(SqlConnection& c, const User& professor, const std::string& idText);
// `token` is the hidden form-token field of the page's forms.
std::string LearnerPageBody(ServerContext& ctx, SqlConnection& c, const Labels& l, const std::string& token,
                            const ClassInfo& cls, const User& learner);

}  // namespace moravel::server
