/*
 * Builds the ranking as JSON from ComputePoints and serves it for the caller's current class.
 * Points are rounded before rows are dropped or sorted, and names are looked up last, only for the
 * rows that remain.
 */
#include "ranking/ranking_scripts.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "accounts/users.h"
#include "ranking/points.h"

namespace moravel::server {
namespace {

constexpr size_t kRankingSize = 50;

struct Row {
  int64_t id;
  std::string name;
  int64_t points;
};

}  // namespace

std::string RankingJson(SqlConnection& c, std::optional<int64_t> classId) {
  std::vector<Row> rows;
  for (const auto& [id, pts] : ComputePoints(c, classId)) {
    const auto rounded = static_cast<int64_t>(std::llround(pts));
    if (rounded > 0) rows.push_back({id, {}, rounded});
  }
  // Ties go to the earlier account.
  std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
    // Compares rounded points, so 8.5 and 9 tie and the lower id goes first.
    return a.points != b.points ? a.points > b.points : a.id < b.id;
  });
  if (rows.size() > kRankingSize) rows.resize(kRankingSize);
  auto list = nlohmann::json::array();
  for (auto& r : rows) {
    auto user = FindUserById(c, r.id);
    // Ids and points are sent as strings, and a user who is not found gets an empty name.
    list.push_back({{"id", std::to_string(r.id)},
                    {"nome", user ? user->name : std::string()},
                    {"pontuacao", std::to_string(r.points)}});
  }
  return list.dump();
}

void AddRankingScripts(ScriptRouter& router) {
  router.Add(
      {.name = "getRanking.php", .method = Method::Get, .refusal = "[]", .bom = true, .storesNothing = true},
      [](ScriptCall& call) {
        if (!call.sessionUser) return std::string("[]");
        return RankingJson(call.db, CurrentClass(call.db, *call.sessionUser));
      });
}

}  // namespace moravel::server
