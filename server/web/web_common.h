#pragma once
// Shared pieces of the professor area: who is signed in, response headers, names and dates.
#include "http/http_server.h"

#include <optional>
#include <string>

#include "accounts/users.h"
#include "core/context.h"

namespace moravel::server {

// Sub-path of the professor area below the base path.
constexpr const char* kProfessorArea = "professor/";

// The professor of the request's web session, if any.
std::optional<User> SignedInProfessor(ServerContext& ctx, SqlConnection& c, const HttpRequest& req);
// no-store, no referrer, no framing, no scripts.
void SetPageHeaders(HttpResponse& res);
void SendPage(HttpResponse& res, int status, const std::string& title, const std::string& body);
// The area's top navigation plus the page content.
std::string AreaBody(ServerContext& ctx, const User& professor, const std::string& content);
std::string ModuleName(int module);
std::string KindName(char kind);
std::string FormatTime(int64_t when);  // "2026-03-04 13:05 UTC"
// The flag of a graded attempt whose record judged `mismatches` answers otherwise than the
// server: "record judged 2 answer(s) otherwise (its own grade: 100)".
std::string MismatchNote(int64_t mismatches, double claimedGrade);

}  // namespace moravel::server
