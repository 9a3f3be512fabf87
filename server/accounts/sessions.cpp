#include "accounts/sessions.h"

#include "core/crypto.h"
#include "core/text.h"

namespace moravel::server {
namespace {

const char* KindName(SessionKind k) { return k == SessionKind::App ? "app" : "web"; }

}  // namespace

std::string CreateSession(SqlConnection& c, int64_t userId, SessionKind kind, int64_t now,
                          int64_t lifetimeSeconds) {
  const std::string token = RandomHex(32);
  // Expired sessions of this user go at the same time, which keeps the table small.
  c.Query("DELETE FROM sessions WHERE user_id = ? AND expires_at <= ?", {userId, now});
  c.Query(
      "INSERT INTO sessions(token_hash, user_id, kind, created_at, expires_at) VALUES (?, ?, ?, ?, ?)",
      {Sha256Hex(token), userId, std::string(KindName(kind)), now, now + lifetimeSeconds});
  return token;
}

std::optional<int64_t> ResolveSession(SqlConnection& c, std::string_view token, SessionKind kind,
                                      int64_t now) {
  if (token.size() != 64) return std::nullopt;
  auto row = c.QueryOne(
      "SELECT user_id FROM sessions WHERE token_hash = ? AND kind = ? AND expires_at > ?",
      {Sha256Hex(token), std::string(KindName(kind)), now});
  if (!row) return std::nullopt;
  return row->Int(0);
}

void EndSession(SqlConnection& c, std::string_view token) {
  c.Query("DELETE FROM sessions WHERE token_hash = ?", {Sha256Hex(token)});
}

void EndUserSessions(SqlConnection& c, int64_t userId) {
  c.Query("DELETE FROM sessions WHERE user_id = ?", {userId});
}

std::string CookieValue(std::string_view header, std::string_view name) {
  for (const auto& part : Split(header, ";")) {
    std::string_view p = Trim(part);
    const size_t eq = p.find('=');
    if (eq == std::string_view::npos) continue;
    if (Trim(p.substr(0, eq)) == name) return std::string(Trim(p.substr(eq + 1)));
  }
  return {};
}

std::string SessionCookie(std::string_view name, std::string_view token, std::string_view path,
                          int64_t maxAge, std::string_view sameSite, bool secure) {
  std::string v = std::string(name) + "=" + std::string(token) + "; Path=" + std::string(path) +
                  "; Max-Age=" + std::to_string(maxAge) + "; HttpOnly";
  if (!sameSite.empty()) v += "; SameSite=" + std::string(sameSite);
  if (secure) v += "; Secure";
  return v;
}

}  // namespace moravel::server
