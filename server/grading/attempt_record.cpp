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

// The last three fields of an entry: correct, extra, seconds. They hold no "@", so they lie
// within the entry's last "@"-piece; returns the correct flag and where they start.
std::optional<std::pair<bool, size_t>> ReadGameTail(std::string_view piece) {
  std::string_view head;
  std::vector<std::string_view> tail;
  if (!SplitTail(piece, 3, head, tail)) return std::nullopt;
  if ((tail[0] != "0" && tail[0] != "1") || !IsWholeNumber(tail[1]) || !IsWholeNumber(tail[2]))
    return std::nullopt;
  return std::pair<bool, size_t>(tail[0] == "1", head.size());
}

}  // namespace

std::optional<std::vector<GameEntry>> ReadGameRecord(std::string_view record) {
  if (record.empty()) return std::nullopt;
  std::vector<GameEntry> entries;
  // Pieces between "@" are joined again until they read as an entry, so an "@" typed inside
  // an answer does not break the record. Each piece is looked at once or twice: the tail in
  // the last piece, the id (which holds no "@") in the first.
  const auto pieces = Split(record, "@");
  std::optional<size_t> first;
  size_t firstAt = 0, pieceAt = 0;  // offsets in the record of the entry and of the piece
  for (size_t i = 0; i < pieces.size(); pieceAt += pieces[i].size() + 1, ++i) {
    if (!first) {
      first = i;
      firstAt = pieceAt;
    }
    auto tail = ReadGameTail(pieces[i]);
    if (!tail) continue;
    // The id ends at the first "#" of the entry's first piece; in a one-piece entry that "#"
    // must come before the tail.
    const size_t idEnd = pieces[*first].find('#');
    const size_t limit = *first == i ? tail->second : pieces[*first].size();
    if (idEnd == std::string::npos || idEnd == 0 || idEnd >= limit) continue;
    if (entries.size() >= static_cast<size_t>(kMaxEntries)) return std::nullopt;
    const size_t tailAt = pieceAt + tail->second;  // the "#" before the correct flag
    const std::string_view flags = record.substr(tailAt + 1);
    GameEntry e;
    e.id = record.substr(firstAt, idEnd);
    e.answer = record.substr(firstAt + idEnd + 1, tailAt - firstAt - idEnd - 1);
    e.claimed = tail->first;
    const size_t extraEnd = flags.find('#', 2);
    e.extra = *ParseInt(flags.substr(2, extraEnd - 2));
    const size_t pieceEnd = pieceAt + pieces[i].size();  // the seconds end the piece
    e.seconds = *ParseInt(record.substr(tailAt + 1 + extraEnd + 1, pieceEnd - (tailAt + 1 + extraEnd + 1)));
    entries.push_back(e);
    first.reset();
  }
  if (first || entries.empty()) return std::nullopt;
  return entries;
}

GameGrade GradeEntries(const std::vector<GameEntry>& entries,
                       const std::function<bool(const GameEntry&)>& judge) {
  GameGrade g;
  int claimed = 0;
  for (const auto& e : entries) {
    const bool right = judge(e);
    ++g.entries;
    g.correct += right ? 1 : 0;
    claimed += e.claimed ? 1 : 0;
    g.mismatches += right != e.claimed ? 1 : 0;
  }
  if (g.entries == 0) return g;
  g.grade = std::round(10000.0 * g.correct / g.entries) / 100.0;
  g.claimedGrade = std::round(10000.0 * claimed / g.entries) / 100.0;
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
