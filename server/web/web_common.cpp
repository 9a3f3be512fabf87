#include "web/web_common.h"

#include <ctime>

#include "accounts/sessions.h"
#include "core/text.h"
#include "web/html.h"

namespace moravel::server {

std::optional<User> SignedInProfessor(ServerContext& ctx, SqlConnection& c, const HttpRequest& req) {
  const std::string token = CookieValue(req.Header("Cookie"), kWebCookie);
  if (token.empty()) return std::nullopt;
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
  res.SetHeader("Content-Security-Policy",
                 "default-src 'none'; style-src 'unsafe-inline'; img-src 'self' data:; "
                 "form-action 'self'; frame-ancestors 'none'");
}

void SendPage(HttpResponse& res, int status, const std::string& title, const std::string& body) {
  SetPageHeaders(res);
  res.status = status;
  res.SetContent(HtmlPage(title, body), "text/html; charset=utf-8");
}

std::string AreaBody(ServerContext& ctx, const User& professor, const std::string& content) {
  const std::string area = ctx.config.basePath + kProfessorArea;
  return "<nav><a href=\"" + area + "\">My classes</a><form method=\"post\" action=\"" + area +
         "logout\" style=\"display:inline\"><button type=\"submit\">Sign out</button></form> "
         "<span style=\"color:#fff\">" + HtmlEscape(professor.name) + "</span></nav><main>" + content +
         "</main>";
}

std::string ModuleName(int module) {
  static const char* names[] = {"Membranes",  "Centrioles", "Cell surface", "Nucleus",
                                "Ribosomes",  "Smooth ER",  "Rough ER",     "Golgi complex",
                                "Lysosomes",  "Mitochondria", "Cell cycle", "Cell signalling",
                                "Final assessment"};
  if (module >= 2 && module <= 14) return std::to_string(module) + " " + names[module - 2];
  return std::to_string(module);
}

std::string KindName(char kind) {
  switch (kind) {
    case 'c': return "content";
    case 'd': return "challenge";
    case 'j': return "fixing games";
    case 'a': return "assessment";
  }
  return std::string(1, kind);
}

std::string MismatchNote(int64_t mismatches, double claimedGrade) {
  return "record judged " + std::to_string(mismatches) + " answer(s) otherwise (its own grade: " +
         FormatDecimal(claimedGrade) + ")";
}

std::string FormatTime(int64_t when) {
  const std::time_t t = static_cast<std::time_t>(when);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M UTC", &tm);
  return buf;
}

}  // namespace moravel::server
