#pragma once
// The four progress entries of every module per user: "c" content, "d" challenge,
// "j" fixing games, "a" assessment.
#include <cstdint>
#include <exception>
#include <functional>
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

// The progress download in one round trip: with a session remembered in this process, the
// read alone; otherwise the session check and the read in one statement (remembering the
// session found). `done` gets the reply ("module#kind#value" entries joined by "@", or "0"
// when the user has none), nothing when `tokenHash` is not a live app session of `userId`,
// or the error.
using ProgressDone = std::function<void(std::exception_ptr error, std::optional<std::string> reply)>;
void ReadProgressOfSession(Database& db, boost::asio::io_context& loop, const std::string& tokenHash,
                           int64_t userId, int64_t now, ProgressDone done);
void SetProgress(SqlConnection& c, int64_t userId, int64_t module, std::string_view kind, double value,
                 int64_t now);
// Keeps the larger of the stored and the new value (best grade).
void RaiseProgress(SqlConnection& c, int64_t userId, int64_t module, std::string_view kind, double value,
                   int64_t now);

}  // namespace moravel::server
