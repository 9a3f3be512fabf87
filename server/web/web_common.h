#pragma once
// Shared pieces of the professor area: who is signed in, response headers, the page frame
// with its language switch, names and dates.
#include "http/http_server.h"

#include <optional>
#include <string>

#include "accounts/users.h"
#include "core/context.h"
#include "web/labels.h"

namespace moravel::server {

// Sub-path of the professor area below the base path.
constexpr const char* kProfessorArea = "professor/";

// The professor of the request's web session, if any.
std::optional<User> SignedInProfessor(ServerContext& ctx, SqlConnection& c, const HttpRequest& req);
// no-store, no referrer, no framing, no scripts; and the language cookie when the request
// picked a language with "lang=".
void SetPageHeaders(HttpResponse& res);
void SendPage(HttpResponse& res, int status, const Labels& l, const std::string& title,
              const std::string& body);
void RememberLanguage(ServerContext& ctx, const HttpRequest& req, HttpResponse& res);
// The area's top navigation, with links to the same page in each language, plus the content.
std::string AreaBody(ServerContext& ctx, const HttpRequest& req, const Labels& l, const User& professor,
                     const std::string& content);
// A plain page (refusals, sign-out), in the browser's language; it has no language switch,
// since its address may be a form's or carry the entry link's digest.
std::string PlainBody(const std::string& heading, const std::string& text);
std::string ModuleName(const Labels& l, int module);  // "5 Nucleus"
std::string KindName(const Labels& l, char kind);
// "2026-03-04 13:05 BRT" in the area's time zone.
std::string FormatTime(int64_t when);
// Sets the area's time zone for the process (before the server starts); false for a name
// the system does not know.
bool UseTimeZone(const std::string& name);
// The flag of a graded attempt whose record judged `mismatches` answers otherwise than the
// server: "record judged 2 answer(s) otherwise (its own grade: 100)".
std::string MismatchNote(const Labels& l, int64_t mismatches, double claimedGrade);

}  // namespace moravel::server
