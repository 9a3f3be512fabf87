/*
 * Reads the answer and review strings into pairs of entries and makes essay text fit for the queue
 * reply. Malformed input yields nothing rather than a partial result. Answers hold free text, so
 * candidate separators are tried in turn, while reviews have a fixed shape and are simply split.
 */
#include "peerreview/essay_strings.h"

#include "core/text.h"

namespace moravel::server {
namespace {

std::optional<EssayAnswer> ReadAnswer(std::string_view e, int questionCount) {
  // "3#a#b#120" reads as question 3, parts "a#b" and 120 seconds.
  const size_t first = e.find('#'), last = e.rfind('#');
  if (first == std::string_view::npos || first == last) return std::nullopt;
  auto q = ParseInt(e.substr(0, first));
  auto secs = ParseInt(e.substr(last + 1));
  // The minus test also turns away "-0", whose value would pass the range check. e[0] exists,
  // since a "#" was found.
  if (!q || *q < 0 || *q >= questionCount || !secs || *secs < 0 || e[0] == '-') return std::nullopt;
  // The cap keeps the seconds within int.
  return EssayAnswer{static_cast<int>(*q), std::string(e.substr(first + 1, last - first - 1)),
                     static_cast<int>(std::min<int64_t>(*secs, 1'000'000'000))};
}

std::optional<EssayReview> ReadReview(std::string_view e) {
  const auto fields = Split(e, "#");
  if (fields.size() != 2) return std::nullopt;
  auto q = ParseInt(fields[0]);
  const auto levels = Split(fields[1], "||");
  if (!q || *q < 0 || *q > 1000 || levels.size() != 3) return std::nullopt;
  EssayReview r{static_cast<int>(*q), {}};
  for (int i = 0; i < 3; ++i) {
    // Whole strings are compared, so "02" fails and the single digit can be converted below.
    if (levels[i] != "0" && levels[i] != "1" && levels[i] != "2") return std::nullopt;
    r.levels[i] = levels[i][0] - '0';
  }
  return r;
}

// True when the "@" at `at` can sit between two entries: seconds ("#" digits) before it and
// a question index (digits "#") after it. Checking this first keeps a text full of "@"
// from costing a full parse per "@".
bool CouldSplit(std::string_view s, size_t at) {
  size_t b = at;
  while (b > 0 && s[b - 1] >= '0' && s[b - 1] <= '9') --b;
  if (b == at || b == 0 || s[b - 1] != '#') return false;
  size_t a = at + 1;
  while (a < s.size() && s[a] >= '0' && s[a] <= '9') ++a;
  return a > at + 1 && a < s.size() && s[a] == '#';
}

}  // namespace

std::optional<std::array<EssayAnswer, 2>> ParseAnswerString(std::string_view s, int questionCount) {
  // In "0#a@b#30@1#c#45" the first "@" follows a letter and is skipped; the second splits the
  // entries. When several would do, the earliest wins.
  for (size_t at = s.find('@'); at != std::string_view::npos; at = s.find('@', at + 1)) {
    if (!CouldSplit(s, at)) continue;
    auto a = ReadAnswer(s.substr(0, at), questionCount);
    auto b = ReadAnswer(s.substr(at + 1), questionCount);
    if (a && b && a->question != b->question) return std::array<EssayAnswer, 2>{*a, *b};
  }
  return std::nullopt;
}

std::optional<std::array<EssayReview, 2>> ParseReviewString(std::string_view s) {
  const auto entries = Split(s, "@");
  if (entries.size() != 2) return std::nullopt;
  auto a = ReadReview(entries[0]), b = ReadReview(entries[1]);
  if (!a || !b) return std::nullopt;
  return std::array<EssayReview, 2>{*a, *b};
}

std::string QueueSafe(std::string_view parts) {
  std::string out;
  // Going byte by byte is sound in UTF-8, where the bytes of a multi-byte character never equal
  // "#" or "@".
  for (char c : parts) {
    if (c == '#') out += "\xEF\xBC\x83";       // U+FF03
    else if (c == '@') out += "\xEF\xBC\xA0";  // U+FF20
    else out += c;
  }
  return out;
}

}  // namespace moravel::server
