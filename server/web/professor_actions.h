#pragma once
// What a professor changes from the area: an essay's final grade (override), a request for
// another review, and their classes (create, rename, remove a learner). POST forms with the
// area's form token; each answers 303 to the page it came from.
#include "http/http_server.h"

#include "core/context.h"

namespace moravel::server {

void AddProfessorActions(HttpServer& server, ServerContext& ctx);

}  // namespace moravel::server
