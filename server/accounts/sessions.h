#pragma once
// Login sessions: a random 256-bit token in an HttpOnly cookie; storage keeps only its
// SHA-256, so a copy of the database does not hand out live sessions.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "storage/database.h"

namespace moravel::server {

enum class SessionKind { App, Web };

// As stored in the sessions table: "app", "web".
const char* SessionKindName(SessionKind k);

constexpr const char* kAppCookie = "moravel_session";
constexpr size_t kSessionTokenChars = 64;  // 256 random bits in hex
constexpr const char* kWebCookie = "moravel_web";

// Returns the token to hand to the client.
std::string CreateSession(SqlConnection& c, int64_t userId, SessionKind kind, int64_t now,
                          int64_t lifetimeSeconds);
// Sessions found in storage are remembered in this process for up to kSessionCacheSeconds,
// which spares a database round trip on most requests. Ending sessions here forgets them
// at once; another server process sharing the database may accept them that much longer.
constexpr int64_t kSessionCacheSeconds = 10;
std::optional<int64_t> ResolveSession(SqlConnection& c, std::string_view token, SessionKind kind,
                                      int64_t now);
// The cache alone, for callers that look sessions up in statements of their own: the user of
// the session with this token hash, if remembered; and remembering one found in storage.
std::optional<int64_t> RememberedSession(const std::string& tokenHash, SessionKind kind, int64_t now);
void RememberSession(const std::string& tokenHash, int64_t userId, SessionKind kind, int64_t expiresAt,
                     int64_t now);
void EndSession(SqlConnection& c, std::string_view token);
void EndUserSessions(SqlConnection& c, int64_t userId);

// The value of cookie `name` in a Cookie header, empty when absent.
std::string CookieValue(std::string_view header, std::string_view name);
// A Set-Cookie value: HttpOnly, Path=path, optional SameSite and Secure.
std::string SessionCookie(std::string_view name, std::string_view token, std::string_view path,
                          int64_t maxAge, std::string_view sameSite, bool secure);

}  // namespace moravel::server
