// Text helpers shared by the io services and the course code: UTF-8 and UTF-16, the form
// encoding of web requests, trimming and splitting of reply fields, and numbers written
// with "." as the decimal point whatever the C or C++ locale says. The UTF-8, field and hex
// helpers are textkit's (shared with the course server), named here in the engine's terms.
#pragma once

#include "textkit/hex.h"
#include "textkit/utf8.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mv {

// --- UTF-8 / UTF-16 --- (invalid input becomes U+FFFD; see textkit/utf8.h)
using textkit::IsValidUtf8;
using textkit::Utf16ToUtf8;
using textkit::Utf8ToUtf16;

// --- Web forms ---
// application/x-www-form-urlencoded escaping of UTF-8 bytes: letters, digits and "*-._" are
// kept, space becomes "+", every other byte "%XX" with uppercase hex ("João Silva" gives
// "Jo%C3%A3o+Silva"). Used for form bodies and GET query values alike.
std::string FormEscape(std::string_view bytes);

// --- Reply fields ---
// Removes ASCII white space (space, \t, \n, \v, \f, \r) at both ends; other characters such as
// the no-break space are content.
std::string Trim(std::string_view text);
// Every field between separators, empty ones included: "a##b" gives {"a", "", "b"} and ""
// gives {""}.
std::vector<std::string> Split(std::string_view text, char separator);

// --- Numbers on the wire ---
// A decimal number with "." as the point, an optional sign and exponent, nothing around it
// (trim first). Nothing for empty text, trailing junk, infinities, NaN or overflow.
std::optional<double> ParseDouble(std::string_view text);
// A 32-bit decimal integer with an optional sign ("+" or "-") and nothing around it.
std::optional<int> ParseInt(std::string_view text);
// The shortest text that reads back as the same number: 1.0 gives "1", 0.1f gives "0.1".
std::string FormatDouble(double value);
std::string FormatFloat(float value);
// The same text as FormatDouble and FormatFloat, made with streams only: what they use where
// the C++ library has no floating-point to_chars (the web toolchain's).
std::string FormatShortestWithStreams(double value);
std::string FormatShortestWithStreams(float value);
// A fixed number of decimals: FormatFixed(7.5, 2) gives "7.50".
std::string FormatFixed(double value, int decimals);

// --- Bytes as hex --- (lowercase; decoding refuses odd lengths and non-hex characters)
using textkit::HexDecode;
using textkit::HexEncode;

}  // namespace mv
