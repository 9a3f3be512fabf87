#include "grading/attempt_record.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/text.h"

namespace moravel::server {
namespace {

bool IsWholeNumber(std::string_view s) {
  auto v = ParseInt(s);
  return v && *v >= 0 && s[0] != '-';
}

// Splits off the last `n` "#"-fields; false when there are not enough or the head is empty.
bool SplitTail(std::string_view entry, int n, std::string_view& head, std::vector<std::string_view>& tail) {
  tail.assign(n, {});
  std::string_view rest = entry;
  for (int i = n - 1; i >= 0; --i) {
    const size_t pos = rest.rfind('#');
    if (pos == std::string_view::npos) return false;
    tail[i] = rest.substr(pos + 1);
    rest = rest.substr(0, pos);
  }
  head = rest;
  return true;
}

// id#answer#correct#extra#seconds; returns the correct flag.
std::optional<bool> ReadGameEntry(std::string_view entry) {
  std::string_view head;
  std::vector<std::string_view> tail;
  if (!SplitTail(entry, 3, head, tail)) return std::nullopt;
  const size_t idEnd = head.find('#');
  // Question ids never hold "@": one that seems to is a broken record.
  if (idEnd == std::string_view::npos || idEnd == 0 ||
      head.substr(0, idEnd).find('@') != std::string_view::npos)
    return std::nullopt;
  if ((tail[0] != "0" && tail[0] != "1") || !IsWholeNumber(tail[1]) || !IsWholeNumber(tail[2]))
    return std::nullopt;
  return tail[0] == "1";
}

}  // namespace

std::optional<GameGrade> GradeGameRecord(std::string_view record) {
  if (record.empty()) return std::nullopt;
  GameGrade g;
  // Pieces between "@" are joined again until they read as an entry, so an "@" typed inside
  // an answer does not break the record.
  std::string pending;
  bool havePending = false;
  for (const auto& piece : Split(record, "@")) {
    pending = havePending ? pending + "@" + piece : piece;
    havePending = true;
    if (auto correct = ReadGameEntry(pending)) {
      if (++g.entries > kMaxEntries) return std::nullopt;
      g.correct += *correct ? 1 : 0;
      havePending = false;
    }
  }
  if (havePending || g.entries == 0) return std::nullopt;
  g.grade = std::round(10000.0 * g.correct / g.entries) / 100.0;
  return g;
}

std::optional<int> ChallengeResult(std::string_view record) {
  std::string_view head;
  std::vector<std::string_view> tail;
  if (!SplitTail(record, 2, head, tail)) return std::nullopt;
  const size_t idEnd = head.find('#');
  if (idEnd == std::string_view::npos || !IsWholeNumber(head.substr(0, idEnd))) return std::nullopt;
  if ((tail[0] != "0" && tail[0] != "1") || !IsWholeNumber(tail[1])) return std::nullopt;
  return tail[0] == "1" ? 1 : 0;
}

}  // namespace moravel::server
