#include "accounts/login_throttle.h"

#include <algorithm>

#include "accounts/users.h"
#include "core/crypto.h"

namespace moravel::server {

std::string AccountKey(std::string_view email) { return "account:" + NormaliseEmail(email); }
std::string AddressKey(std::string_view address) { return "address:" + std::string(address); }

bool IsThrottled(SqlConnection& c, const std::string& key, int64_t now) {
  auto row = c.QueryOne("SELECT blocked_until FROM login_throttle WHERE key = ?", {key});
  return row && row->Int(0) > now;
}

void RecordLoginFailure(SqlConnection& c, const std::string& key, int64_t freeFailures,
                        const ThrottleSettings& s, int64_t now) {
  auto row = c.QueryOne("SELECT failures, last_failure_at FROM login_throttle WHERE key = ?", {key});
  int64_t failures = 1;
  if (row && now - row->Int(1) < s.forgetAfterSeconds) failures = row->Int(0) + 1;
  int64_t blockedUntil = 0;
  if (failures > freeFailures) {
    const int64_t steps = std::min<int64_t>(failures - freeFailures - 1, 30);
    const int64_t delay = std::min(s.maxDelaySeconds, s.firstDelaySeconds << steps);
    blockedUntil = now + delay;
  }
  // Now and then, counts that have gone quiet are dropped, so guessed e-mails and passing
  // addresses do not pile up.
  if (RandomBelow(100) == 0)
    c.Query("DELETE FROM login_throttle WHERE last_failure_at < ? AND blocked_until < ?",
            {now - s.forgetAfterSeconds, now});
  c.Query(
      "INSERT INTO login_throttle(key, failures, last_failure_at, blocked_until) VALUES (?, ?, ?, ?) "
      "ON CONFLICT (key) DO UPDATE SET failures = excluded.failures, "
      "last_failure_at = excluded.last_failure_at, blocked_until = excluded.blocked_until",
      {key, failures, now, blockedUntil});
}

void ClearLoginFailures(SqlConnection& c, const std::string& key) {
  c.Query("DELETE FROM login_throttle WHERE key = ?", {key});
}

}  // namespace moravel::server
