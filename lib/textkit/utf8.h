// UTF-8 checks and conversions to and from UTF-16 and UTF-32.
//
// Invalid input is replaced, never dropped or passed through: each maximal ill-formed
// subsequence of UTF-8 (truncated, overlong, surrogate or beyond U+10FFFF), each unpaired
// UTF-16 surrogate and each UTF-32 value that is a surrogate or beyond U+10FFFF becomes one
// U+FFFD, as the Unicode standard recommends. Callers that must reject bad text check
// IsValidUtf8 first.
#pragma once

#include <string>
#include <string_view>

namespace textkit {

bool IsValidUtf8(std::string_view bytes);
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);
std::u32string Utf8ToUtf32(std::string_view utf8);
std::string Utf32ToUtf8(std::u32string_view utf32);

}  // namespace textkit
