// UTF-8 ⇄ UTF-32 for the text widgets (caret and character limits count characters).
// Malformed bytes decode to U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace mv {

std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace mv
