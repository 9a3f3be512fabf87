/*
 * Decides from two tables whether a login may be tried, and records how it went. The constructor
 * picks the buckets once, from the account's last recorded login at this address; Refused then
 * comes before the password check, and RecordFailure or RecordSuccess after it. They measure time
 * against the `now` given at construction, so a gate serves a single login. The settings are kept
 * by reference and must outlive it.
 */
#include "accounts/login_throttle.h"

#include <algorithm>

#include "accounts/users.h"
#include "core/crypto.h"

namespace moravel::server {

LoginGate::LoginGate(SqlConnection& c, const ThrottleSettings& settings, const std::string& account,
                     std::optional<int64_t> user, const std::string& address, int64_t now)
    : settings_(settings), user_(user), address_(address), now_(now) {
  if (user)
    if (auto row = c.QueryOne("SELECT last_login_at FROM login_sources WHERE user_id = ? AND address = ?",
                              {*user, address}))
      lastLoginHere_ = row->Int(0);
  const bool usual = lastLoginHere_ && *lastLoginHere_ > now - settings.usualAddressSeconds;
  const std::string name = "account:" + NormaliseEmail(account);
  if (usual) {
    buckets_.push_back({name + "|" + address, settings.accountGuesses, settings.accountDrainSeconds});
  } else {
    buckets_.push_back({name, settings.accountGuesses, settings.accountDrainSeconds});
    buckets_.push_back({"address:" + address, settings.addressGuesses, settings.addressDrainSeconds});
  }
}

bool LoginGate::Refused(SqlConnection& c) const {
  for (const auto& b : buckets_) {
    auto row = c.QueryOne("SELECT blocked_until FROM login_throttle WHERE key = ?", {b.key});
    if (row && row->Int(0) > now_) return true;
  }
  return false;
}

void LoginGate::RecordFailure(SqlConnection& c) const {
  for (const auto& b : buckets_) {
    auto row = c.QueryOne("SELECT failures, last_failure_at FROM login_throttle WHERE key = ?", {b.key});
    int64_t level = 0;
    // Whole drain periods since the last failure are taken off: 5 failures, the last one 65
    // seconds ago, with a drain of 30 leave 5 - 2 = 3, and the new one makes 4. `drainSeconds`
    // divides here, so it must not be 0.
    if (row) level = std::max<int64_t>(0, row->Int(0) - (now_ - row->Int(1)) / b.drainSeconds);
    level = std::min(level + 1, b.capacity);
    // Full: refused until one failure has drained away.
    const int64_t blockedUntil = level >= b.capacity ? now_ + b.drainSeconds : 0;
    c.Query(
        "INSERT INTO login_throttle(key, failures, last_failure_at, blocked_until) VALUES (?, ?, ?, ?) "
        "ON CONFLICT (key) DO UPDATE SET failures = excluded.failures, "
        "last_failure_at = excluded.last_failure_at, blocked_until = excluded.blocked_until",
        {b.key, level, now_, blockedUntil});
  }
  // Now and then, buckets that have drained are dropped, so guessed e-mails and passing
  // addresses do not pile up.
  if (RandomBelow(100) == 0)
    c.Query("DELETE FROM login_throttle WHERE last_failure_at < ? AND blocked_until < ?",
            {now_ - settings_.forgetAfterSeconds, now_});
}

void LoginGate::RecordSuccess(SqlConnection& c) const {
  // The stored time may trail the latest login by up to an hour, and the usual-address window runs
  // from the stored one. Failure counts are not reset here; they only drain.
  if (!user_ || (lastLoginHere_ && *lastLoginHere_ > now_ - 3600)) return;
  c.Query(
      "INSERT INTO login_sources(user_id, address, last_login_at) VALUES (?, ?, ?) "
      "ON CONFLICT (user_id, address) DO UPDATE SET last_login_at = excluded.last_login_at",
      {*user_, address_, now_});
}

}  // namespace moravel::server
