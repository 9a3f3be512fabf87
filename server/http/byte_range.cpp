/*
 * Turns a Range header and a file size into the part of the file to send. Syntax is checked before
 * size: a header that does not parse gives Whole, while one that parses but selects no byte gives
 * Unsatisfiable.
 */
#include "http/byte_range.h"

#include "textkit/fields.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace moravel::server {
namespace {

std::optional<uint64_t> Digits(std::string_view s) {
  uint64_t v = 0;
  const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

bool IsBytesUnit(std::string_view unit) {
  if (unit.size() != 5) return false;
  for (size_t i = 0; i < 5; ++i)
    if ((unit[i] | 0x20) != "bytes"[i]) return false;
  return true;
}

}  // namespace

ByteRange ChooseByteRange(std::string_view header, uint64_t fileSize) {
  const ByteRange whole;
  const ByteRange none{ByteRange::Kind::Unsatisfiable};
  const size_t eq = header.find('=');
  if (eq == std::string_view::npos || !IsBytesUnit(header.substr(0, eq))) return whole;
  const std::string_view ranges = textkit::Trim(header.substr(eq + 1));
  const size_t dash = ranges.find('-');
  if (dash == std::string_view::npos || ranges.find(',') != std::string_view::npos) return whole;
  const std::string_view first = ranges.substr(0, dash), last = ranges.substr(dash + 1);
  if (first.empty()) {  // the last N bytes
    const auto n = Digits(last);
    if (!n) return whole;
    if (*n == 0 || fileSize == 0) return none;
    // Asking for more than the file holds gives all of it: the last 500 bytes of a 300-byte file
    // are offset 0, length 300.
    const uint64_t len = std::min(*n, fileSize);
    return {ByteRange::Kind::Part, fileSize - len, len};
  }
  const auto from = Digits(first);
  if (!from) return whole;
  uint64_t to = fileSize ? fileSize - 1 : 0;
  if (!last.empty()) {
    const auto end = Digits(last);
    if (!end || *end < *from) return whole;
    to = std::min(to, *end);
  }
  if (*from >= fileSize) return none;
  // Both ends are inclusive, hence the + 1: 200-5000 of a 1000-byte file is cut to end at 999 and
  // gives offset 200, length 800.
  return {ByteRange::Kind::Part, *from, to - *from + 1};
}

}  // namespace moravel::server
