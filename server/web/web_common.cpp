/*
 * Holds what the web pages share: the session check, the response headers, the page frame with its
 * language links, and small text formatters. A page's content is wrapped by AreaBody or PlainBody
 * and then goes to SendPage, which sets the headers, the status and the document. Both wrappers
 * insert the content they are given as it is, so callers must escape it beforehand.
 */
#include "web/web_common.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "accounts/sessions.h"
#include "core/text.h"
#include "web/html.h"

namespace moravel::server {
namespace {

// The request's address with "lang" set to `code`.
std::string WithLanguage(const HttpRequest& req, const char* code) {
  std::string query;
  const std::string q = req.Query();
  size_t start = 0;
  while (start < q.size()) {
    size_t end = q.find('&', start);
    if (end == std::string::npos) end = q.size();
    const std::string item = q.substr(start, end - start);
    // Drops an existing lang so that the address does not carry two. For class?id=5&lang=pt and
    // the code en, the result is class?id=5&lang=en. It starts after the last slash of the path,
    // which makes it a relative link.
    if (item.rfind("lang=", 0) != 0 && !item.empty()) query += item + "&";
    start = end + 1;
  }
  const size_t slash = req.path.rfind('/');
  return req.path.substr(slash + 1) + "?" + query + "lang=" + code;
}

std::string LanguageSwitch(const HttpRequest& req, const Labels& l) {
  std::string out = "<span class=\"langs\">";
  for (const Labels* other : {&kLabelsEn, &kLabelsPt, &kLabelsEs}) {
    // Compares addresses, not codes, so l has to be one of these three objects; a copy would be
    // shown as a link to the current language.
    if (other == &l) out += std::string("<b lang=\"") + other->code + "\">" + other->languageName + "</b> ";
    else
      out += "<a lang=\"" + std::string(other->code) + "\" hreflang=\"" + other->code + "\" href=\"" +
             HtmlEscape(WithLanguage(req, other->code)) + "\">" + other->languageName + "</a> ";
  }
  return out + "</span>";
}

}  // namespace

std::optional<User> SignedInProfessor(ServerContext& ctx, SqlConnection& c, const HttpRequest& req) {
  const std::string token = CookieValue(req.Header("Cookie"), kWebCookie);
  if (token.empty()) return std::nullopt;
  // Only a session of the Web kind counts. A valid session of a user who is not a professor gives
  // the same empty result as no cookie.
  auto userId = ResolveSession(c, token, SessionKind::Web, ctx.clock.Now());
  if (!userId) return std::nullopt;
  auto user = FindUserById(c, *userId);
  if (!user || user->type != kProfessorType) return std::nullopt;
  return user;
}

void SetPageHeaders(HttpResponse& res) {
  res.SetHeader("Cache-Control", "no-store");
  res.SetHeader("Referrer-Policy", "no-referrer");
  res.SetHeader("X-Content-Type-Options", "nosniff");
  res.SetHeader("X-Frame-Options", "DENY");
  // Nothing loads by default, so scripts do not run; a page that needs one would have to widen
  // this policy.
  res.SetHeader("Content-Security-Policy",
                "default-src 'none'; style-src 'unsafe-inline'; img-src 'self' data:; "
                "form-action 'self'; frame-ancestors 'none'");
}

void RememberLanguage(ServerContext& ctx, const HttpRequest& req, HttpResponse& res) {
  const std::string asked = req.Param("lang");
  // Only the exact code of a label set is stored, so free text from the request does not reach the
  // cookie header. The Max-Age below is 365 days in seconds.
  if (asked.empty() || std::string(LabelsFor(asked).code) != asked) return;
  res.SetHeader("Set-Cookie", std::string(kLangCookie) + "=" + asked + "; Path=" + ctx.config.basePath +
                                  "; Max-Age=31536000; SameSite=Strict" +
                                  (ctx.config.secureCookies ? "; Secure" : ""));
}

void SendPage(HttpResponse& res, int status, const Labels& l, const std::string& title,
              const std::string& body) {
  SetPageHeaders(res);
  res.status = status;
  res.SetContent(HtmlPage(l.code, title, body), "text/html; charset=utf-8");
}

std::string AreaBody(ServerContext& ctx, const HttpRequest& req, const Labels& l, const User& professor,
                     const std::string& content) {
  const std::string area = ctx.config.basePath + kProfessorArea;
  return "<nav><a href=\"" + area + "\">" + l.myClasses + "</a><form method=\"post\" action=\"" + area +
         "logout\" class=\"inline\"><button type=\"submit\">" + l.signOut + "</button></form> <span>" +
         HtmlEscape(professor.name) + "</span> " + LanguageSwitch(req, l) + "</nav><main>" + content +
         "</main>";
}

std::string PlainBody(const std::string& heading, const std::string& text) {
  return "<main><h1>" + heading + "</h1><p>" + text + "</p></main>";
}

std::string ModuleName(const Labels& l, int module) {
  // Module 2 maps to modules[0] and module 14 to modules[12]. Other numbers are shown bare, which
  // also keeps the index in range.
  if (module >= 2 && module <= 14) return std::to_string(module) + " " + l.modules[module - 2];
  return std::to_string(module);
}

std::string KindName(const Labels& l, char kind) {
  switch (kind) {
    case 'c': return l.kinds[0];
    case 'd': return l.kinds[1];
    case 'j': return l.kinds[2];
    case 'a': return l.kinds[3];
  }
  return std::string(1, kind);
}

std::string MismatchNote(const Labels& l, int64_t mismatches, double claimedGrade) {
  return l.recordJudged + (" " + std::to_string(mismatches) + " ") + l.answersOtherwise + " " +
         FormatDecimal(claimedGrade) + ")";
}

std::string FormatTime(int64_t when) {
  const std::time_t t = static_cast<std::time_t>(when);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[48];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M %Z", &tm);
  return buf;
}

// Sets the zone of the whole process, which FormatTime then uses through localtime_r, so call it
// at startup, before other threads read the environment. When it returns false, the zone is
// unchanged.
bool UseTimeZone(const std::string& name) {
  // Zone names only: no "..", no absolute paths, a file in the system's zone database.
  if (name.empty() || name.find("..") != std::string::npos || name[0] == '/') return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '/' || c == '_' || c == '-' || c == '+'))
      return false;
  if (name != "UTC" && !std::filesystem::is_regular_file("/usr/share/zoneinfo/" + name)) return false;
  ::setenv("TZ", name.c_str(), 1);
  ::tzset();
  return true;
}

}  // namespace moravel::server
