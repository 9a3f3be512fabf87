// UTF-8 ⇄ UTF-32 for the text widgets (caret and character limits count characters).
// Malformed bytes decode to U+FFFD, one per maximal ill-formed subsequence (textkit's rules).
#pragma once

#include "textkit/utf8.h"

#include <string>
#include <string_view>

namespace mv {

inline std::u32string DecodeUtf8(std::string_view text) { return textkit::Utf8ToUtf32(text); }
inline std::string EncodeUtf8(std::u32string_view text) { return textkit::Utf32ToUtf8(text); }

}  // namespace mv
