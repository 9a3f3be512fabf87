#include "progress/progress_store.h"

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

std::string ProgressReply(SqlConnection& c, int64_t userId) {
  auto rows =
      c.Query("SELECT module, kind, value FROM progress WHERE user_id = ? ORDER BY module, kind", {userId});
  if (rows.empty()) return "0";
  std::string out;
  for (const auto& r : rows) {
    if (!out.empty()) out += '@';
    out += r.Text(0) + "#" + r.Text(1) + "#" + FormatDecimal(r.Double(2));
  }
  return out;
}

void SetProgress(SqlConnection& c, int64_t userId, int64_t module, std::string_view kind, double value,
                 int64_t now) {
  c.Query(
      "INSERT INTO progress(user_id, module, kind, value, updated_at) VALUES (?, ?, ?, ?, ?) "
      "ON CONFLICT (user_id, module, kind) DO UPDATE SET value = excluded.value, "
      "updated_at = excluded.updated_at",
      {userId, module, std::string(kind), value, now});
}

void RaiseProgress(SqlConnection& c, int64_t userId, int64_t module, std::string_view kind, double value,
                   int64_t now) {
  c.Query(
      "INSERT INTO progress(user_id, module, kind, value, updated_at) VALUES (?, ?, ?, ?, ?) "
      "ON CONFLICT (user_id, module, kind) DO UPDATE SET "
      "value = CASE WHEN excluded.value > progress.value THEN excluded.value ELSE progress.value END, "
      "updated_at = excluded.updated_at",
      {userId, module, std::string(kind), value, now});
}

}  // namespace moravel::server
