#pragma once
// The four progress entries of every module per user: "c" content, "d" challenge,
// "j" fixing games, "a" assessment.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "storage/database.h"

namespace moravel::server {

constexpr int64_t kFirstProgressModule = 2;
constexpr int64_t kLastProgressModule = 14;

bool IsProgressKind(std::string_view kind);
// Modules whose progress the app keeps: 2 to 14.
std::optional<int64_t> ParseProgressModule(std::string_view text);

// "module#kind#value" entries joined by "@", or "0" when the user has none.
std::string ProgressReply(SqlConnection& c, int64_t userId);
void SetProgress(SqlConnection& c, int64_t userId, int64_t module, std::string_view kind, double value,
                 int64_t now);
// Keeps the larger of the stored and the new value (best grade).
void RaiseProgress(SqlConnection& c, int64_t userId, int64_t module, std::string_view kind, double value,
                   int64_t now);

}  // namespace moravel::server
