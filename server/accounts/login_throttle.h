#pragma once
// Throttling of password guesses. Each count is a leaky bucket: a failed login adds one, one
// drains away every few seconds, and while a bucket is full the logins it governs are refused
// unchecked. So guessing stays at a steady, slow rate and nothing locks an account for good.
//
// Which buckets govern a login: when the account has logged in successfully from this address
// before (its usual address), only the bucket of that account at that address, so guesses
// from elsewhere never keep the owner out there; otherwise the account's bucket for all other
// addresses and the address's bucket for accounts unknown there, which slows one address
// guessing across many accounts without blocking, behind it, the learners it already knows.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/config.h"
#include "storage/database.h"

namespace moravel::server {

class LoginGate {
 public:
  // `account` names the account as typed ("ana@school.test", or "web:ID" for the professor
  // area); `user` is its id when it exists.
  LoginGate(SqlConnection& c, const ThrottleSettings& settings, const std::string& account,
            std::optional<int64_t> user, const std::string& address, int64_t now);
  bool Refused(SqlConnection& c) const;
  void RecordFailure(SqlConnection& c) const;
  // Remembers the address as one of the account's usual ones (written at most hourly).
  void RecordSuccess(SqlConnection& c) const;

 private:
  struct Bucket {
    std::string key;
    int64_t capacity;
    int64_t drainSeconds;
  };
  const ThrottleSettings& settings_;
  std::optional<int64_t> user_;
  std::optional<int64_t> lastLoginHere_;
  std::string address_;
  int64_t now_;
  std::vector<Bucket> buckets_;
};

}  // namespace moravel::server
