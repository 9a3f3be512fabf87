/*
 * Checks, joins, changes case, and converts decimals for text that the server reads or writes.
 * Nothing here consults the locale, so results are the same on every machine, and the functions
 * keep no state between calls.
 */
#include "core/text.h"

#include <charconv>
#include <cmath>

namespace moravel::server {

bool HasControlChars(std::string_view s) {
  for (char ch : s) {
    // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed and would
    // count as control characters.
    const auto c = static_cast<unsigned char>(ch);
    if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F) return true;
  }
  return false;
}

std::string Join(const std::vector<std::string>& parts, std::string_view sep) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) out += sep;
    out += parts[i];
  }
  return out;
}

// Works byte by byte on A to Z only, so accented letters in UTF-8 pass through unchanged.
std::string ToLowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string ToUpperAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && s.substr(0, prefix.size()) == prefix;
}

std::string FormatDecimal(double value, int maxDecimals) {
  // Whole numbers (most progress values) skip the rounding and the general formatter.
  if (value == std::trunc(value) && std::fabs(value) < 1e15)
    return std::to_string(static_cast<int64_t>(value));
  const double scale = std::pow(10.0, maxDecimals);
  // For 66.666 and two places: 6666.6 rounds to 6667, which gives 66.67.
  const double rounded = std::round(value * scale) / scale;
  char buf[64];
  // to_chars never looks at the locale, so the point is always ".".
  const auto res = std::to_chars(buf, buf + sizeof buf, rounded, std::chars_format::fixed, maxDecimals);
  std::string out(buf, res.ptr);
  // Zeros are dropped only after a point: 99.6 with no decimals becomes "100" and must keep its
  // zeros.
  if (out.find('.') != std::string::npos) {
    while (!out.empty() && out.back() == '0') out.pop_back();
    if (!out.empty() && out.back() == '.') out.pop_back();
  }
  // A small negative such as -0.001 rounds to "-0.00", which the trimming above turns into "-0".
  if (out == "-0") out = "0";
  return out;
}

// Accepts "5." and ".5" but refuses a lone "." because at least one digit is required. Text over
// 32 characters is refused before it is read.
std::optional<double> ParseUnsignedDecimal(std::string_view s) {
  if (s.empty() || s.size() > 32) return std::nullopt;
  double whole = 0, frac = 0, scale = 1;
  bool point = false, digits = false;
  for (char c : s) {
    if (c == '.') {
      if (point) return std::nullopt;
      point = true;
    } else if (c >= '0' && c <= '9') {
      digits = true;
      if (point) {
        // For "12.5" the whole part is 12, the scale drops to 0.1 and the fraction becomes 0.5.
        scale /= 10;
        frac += (c - '0') * scale;
      } else {
        whole = whole * 10 + (c - '0');
      }
    } else {
      return std::nullopt;
    }
  }
  if (!digits) return std::nullopt;
  return whole + frac;
}

}  // namespace moravel::server
