/*
 * Creates, looks up and ends login sessions, and builds and reads the cookies that carry their
 * tokens. The sessions table holds the record, keyed by the token's SHA-256 hash; a process-wide
 * cache in front of it saves a query on repeated requests. ResolveSession asks the cache, then the
 * table, and caches what it finds. Code that deletes session rows must clear the cache too, as
 * EndSession and EndUserSessions do, or the session is accepted until its entry runs out.
 */
#include "accounts/sessions.h"

#include <mutex>
#include <unordered_map>

#include "core/crypto.h"
#include "core/text.h"

namespace moravel::server {
namespace {

// Maps token hashes to sessions; each method holds the mutex for its whole run, so threads can
// share one instance.
class SessionCache {
 public:
  struct Entry {
    int64_t userId;
    SessionKind kind;
    int64_t expiresAt;
    int64_t cachedUntil;
  };
  std::optional<int64_t> Find(const std::string& hash, SessionKind kind, int64_t now) {
    std::lock_guard lock(m_);
    auto it = map_.find(hash);
    if (it == map_.end()) return std::nullopt;
    // Both limits count: a session with 2 seconds left is refused after those 2 seconds, however
    // long its entry could stay cached.
    if (it->second.cachedUntil <= now || it->second.expiresAt <= now) {
      map_.erase(it);
      return std::nullopt;
    }
    // The entry stays, since it is still good for its own kind.
    if (it->second.kind != kind) return std::nullopt;
    return it->second.userId;
  }
  void Put(const std::string& hash, Entry e) {
    std::lock_guard lock(m_);
    if (map_.size() > 100000) map_.clear();  // a bound, not a policy: entries live seconds
    map_[hash] = e;
  }
  void Forget(const std::string& hash) {
    std::lock_guard lock(m_);
    map_.erase(hash);
  }
  // The map is keyed by token hash, so this walks every entry under the lock.
  void ForgetUser(int64_t userId) {
    std::lock_guard lock(m_);
    std::erase_if(map_, [userId](const auto& kv) { return kv.second.userId == userId; });
  }

 private:
  std::mutex m_;
  std::unordered_map<std::string, Entry> map_;
};

SessionCache& Cache() {
  static SessionCache cache;
  return cache;
}

}  // namespace

// These names are stored in the `kind` column; changing one would make existing sessions of that
// kind unfindable.
const char* SessionKindName(SessionKind k) { return k == SessionKind::App ? "app" : "web"; }

std::string CreateSession(SqlConnection& c, int64_t userId, SessionKind kind, int64_t now,
                          int64_t lifetimeSeconds) {
  // RandomHex gives two characters per byte, so kSessionTokenChars must be even, or ResolveSession
  // would refuse every token by its length.
  const std::string token = RandomHex(kSessionTokenChars / 2);
  // Expired sessions of this user go at the same time, which keeps the table small.
  c.Query("DELETE FROM sessions WHERE user_id = ? AND expires_at <= ?", {userId, now});
  c.Query("INSERT INTO sessions(token_hash, user_id, kind, created_at, expires_at) VALUES (?, ?, ?, ?, ?)",
          {Sha256Hex(token), userId, std::string(SessionKindName(kind)), now, now + lifetimeSeconds});
  return token;
}

std::optional<int64_t> ResolveSession(SqlConnection& c, std::string_view token, SessionKind kind,
                                      int64_t now) {
  if (token.size() != kSessionTokenChars) return std::nullopt;
  const std::string hash = Sha256Hex(token);
  if (auto cached = Cache().Find(hash, kind, now)) return cached;
  auto row = c.QueryOne(
      "SELECT user_id, expires_at FROM sessions WHERE token_hash = ? AND kind = ? AND expires_at > ?",
      {hash, std::string(SessionKindName(kind)), now});
  if (!row) return std::nullopt;
  RememberSession(hash, row->Int(0), kind, row->Int(1), now);
  return row->Int(0);
}

std::optional<int64_t> RememberedSession(const std::string& tokenHash, SessionKind kind, int64_t now) {
  return Cache().Find(tokenHash, kind, now);
}

// Takes the token's hash, not the token, as RememberedSession does.
void RememberSession(const std::string& tokenHash, int64_t userId, SessionKind kind, int64_t expiresAt,
                     int64_t now) {
  Cache().Put(tokenHash, {userId, kind, expiresAt, now + kSessionCacheSeconds});
}

void EndSession(SqlConnection& c, std::string_view token) {
  const std::string hash = Sha256Hex(token);
  // The row goes first: if the cache entry went first, a lookup in between could cache the session
  // again from the row.
  c.Query("DELETE FROM sessions WHERE token_hash = ?", {hash});
  Cache().Forget(hash);
}

void EndUserSessions(SqlConnection& c, int64_t userId) {
  c.Query("DELETE FROM sessions WHERE user_id = ?", {userId});
  Cache().ForgetUser(userId);
}

std::string CookieValue(std::string_view header, std::string_view name) {
  for (const auto& part : Split(header, ";")) {
    std::string_view p = Trim(part);
    const size_t eq = p.find('=');
    if (eq == std::string_view::npos) continue;
    // The first cookie of that name wins, and the value runs from the first '=', so "a=b=c" gives
    // "b=c".
    if (Trim(p.substr(0, eq)) == name) return std::string(Trim(p.substr(eq + 1)));
  }
  return {};
}

// A `maxAge` of 0 makes the browser drop the cookie, provided name and path match those it was set
// with. Nothing is escaped, so no argument may contain a semicolon.
std::string SessionCookie(std::string_view name, std::string_view token, std::string_view path,
                          int64_t maxAge, std::string_view sameSite, bool secure) {
  std::string v = std::string(name) + "=" + std::string(token) + "; Path=" + std::string(path) +
                  "; Max-Age=" + std::to_string(maxAge) + "; HttpOnly";
  if (!sameSite.empty()) v += "; SameSite=" + std::string(sameSite);
  if (secure) v += "; Secure";
  return v;
}

}  // namespace moravel::server
