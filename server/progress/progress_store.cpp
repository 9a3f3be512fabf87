/*
 * Stores one progress value per user, module and kind, and builds the text a client downloads. A
 * download first asks for a session remembered in the process; without one, a single statement
 * checks the session and reads the entries together, and the callback then remembers that session.
 * Both ways end in the same callback, which checks the rows and formats them. SetProgress
 * overwrites an entry, while RaiseProgress never lowers its value.
 */
#include "progress/progress_store.h"

#include <algorithm>

#include "accounts/sessions.h"
#include "core/text.h"

namespace moravel::server {

bool IsProgressKind(std::string_view kind) {
  return kind == "c" || kind == "d" || kind == "j" || kind == "a";
}

std::optional<int64_t> ParseProgressModule(std::string_view text) {
  auto m = ParseInt(text);
  if (!m || *m < kFirstProgressModule || *m > kLastProgressModule) return std::nullopt;
  return m;
}

namespace {

// Rows of (user, module, kind, value), in any order; a NULL module stands for none.
std::string ProgressReplyOf(const SqlRows& rows) {
  // Sorted here rather than by the database, which would sort every download.
  struct Entry {
    int64_t module;
    std::string_view kind;
    const SqlRow* row;
  };
  std::vector<Entry> entries;
  entries.reserve(rows.size());
  for (const auto& r : rows)
    if (!r.IsNull(1)) entries.push_back({r.Int(1), r.Text(2), &r});
  // Module numbers are compared as integers, so 2 comes before 10, and kinds by letter: a, c, d,
  // j.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return std::pair(a.module, a.kind) < std::pair(b.module, b.kind);
  });
  std::string out;
  for (const auto& e : entries) {
    if (!out.empty()) out += '@';
    out += e.row->Text(1) + "#" + e.row->Text(2) + "#" + FormatDecimal(e.row->Double(3));
  }
  return out.empty() ? "0" : out;
}

}  // namespace

void ReadProgressOfSession(Database& db, boost::asio::io_context& loop, const std::string& tokenHash,
                           int64_t userId, int64_t now, ProgressDone done) {
  const auto remembered = RememberedSession(tokenHash, SessionKind::App, now);
  // A remembered session of another user is refused at once, without a query. An empty result with
  // no error means refusal, unlike "0", which means a user without entries.
  if (remembered && *remembered != userId) return done(nullptr, std::nullopt);
  // The session's rows: (user, module, kind, value[, expiry]); none when there is no such session.
  auto reply = [tokenHash, userId, now, checked = remembered.has_value(), done = std::move(done)](
                   std::exception_ptr error, SqlRows rows) {
    if (error) return done(error, std::nullopt);
    // No rows means a failed session check only when the session was not remembered. After the
    // plain read it just means no entries, and the reply becomes "0".
    if (rows.empty() && !checked) return done(nullptr, std::nullopt);
    for (const auto& r : rows)  // a reply is never built from another user's rows
      if (r.Int(0) != userId)
        return done(std::make_exception_ptr(StorageError("progress rows of another user")), std::nullopt);
    // There is a first row here, since empty rows returned above, and column 4 is selected only by
    // the joined query.
    if (!checked) RememberSession(tokenHash, userId, SessionKind::App, rows.front().Int(4), now);
    done(nullptr, ProgressReplyOf(rows));
  };
  if (remembered)
    return db.Read(loop, "SELECT user_id, module, kind, value FROM progress WHERE user_id = ?", {userId},
                   std::move(reply));
  // A session without entries gives one row whose module is NULL.
  db.Read(loop,
          "SELECT s.user_id, p.module, p.kind, p.value, s.expires_at FROM sessions s "
          "LEFT JOIN progress p ON p.user_id = s.user_id "
          "WHERE s.token_hash = ? AND s.kind = ? AND s.expires_at > ? AND s.user_id = ?",
          {tokenHash, std::string(SessionKindName(SessionKind::App)), now, userId}, std::move(reply));
}

void SetProgress(SqlConnection& c, int64_t userId, int64_t module, std::string_view kind, double value,
                 int64_t now) {
  // The conflict target needs a unique key on (user_id, module, kind).
  c.Query(
      "INSERT INTO progress(user_id, module, kind, value, updated_at) VALUES (?, ?, ?, ?, ?) "
      "ON CONFLICT (user_id, module, kind) DO UPDATE SET value = excluded.value, "
      "updated_at = excluded.updated_at",
      {userId, module, std::string(kind), value, now});
}

void RaiseProgress(SqlConnection& c, int64_t userId, int64_t module, std::string_view kind, double value,
                   int64_t now) {
  // Stored 80 and new 60 keep 80. updated_at moves either way, so a worse attempt still shows as
  // activity in the class report.
  c.Query(
      "INSERT INTO progress(user_id, module, kind, value, updated_at) VALUES (?, ?, ?, ?, ?) "
      "ON CONFLICT (user_id, module, kind) DO UPDATE SET "
      "value = CASE WHEN excluded.value > progress.value THEN excluded.value ELSE progress.value END, "
      "updated_at = excluded.updated_at",
      {userId, module, std::string(kind), value, now});
}

}  // namespace moravel::server
