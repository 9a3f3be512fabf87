#pragma once
// Small text helpers shared by the server's parsers and replies.
#include "textkit/fields.h"
#include "textkit/utf8.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace moravel::server {

using textkit::IsValidUtf8;
// True when s holds a control character other than tab, line feed and carriage return.
bool HasControlChars(std::string_view s);
using textkit::Split;
using textkit::Trim;
std::string Join(const std::vector<std::string>& parts, std::string_view sep);
std::string ToLowerAscii(std::string_view s);
std::string ToUpperAscii(std::string_view s);
bool StartsWith(std::string_view s, std::string_view prefix);

// A decimal with "." as the point, rounded to at most maxDecimals places, trailing zeros
// and a bare point dropped ("85.5", "100", "66.67").
std::string FormatDecimal(double value, int maxDecimals = 2);
// Digits with an optional single "." (no sign, no exponent), locale independent.
std::optional<double> ParseUnsignedDecimal(std::string_view s);
// An optional "-" and digits, within 64 bits.
using textkit::ParseInt;

}  // namespace moravel::server
