#pragma once
// Failed-login throttling per account and per address: after a number of free failures each
// further failure doubles a waiting time (capped), during which logins are refused unchecked.
// Nothing locks an account for good; a quiet period clears the count.
#include <cstdint>
#include <string>

#include "core/config.h"
#include "storage/database.h"

namespace moravel::server {

std::string AccountKey(std::string_view email);
std::string AddressKey(std::string_view address);

bool IsThrottled(SqlConnection& c, const std::string& key, int64_t now);
void RecordLoginFailure(SqlConnection& c, const std::string& key, int64_t freeFailures,
                        const ThrottleSettings& s, int64_t now);
void ClearLoginFailures(SqlConnection& c, const std::string& key);

}  // namespace moravel::server
