// Bytes as hexadecimal text, and the MD5 digest that way.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace textkit {

std::string HexEncode(std::string_view bytes);  // lowercase
// Nothing when the text has an odd length or a non-hex character (either case is read).
std::optional<std::string> HexDecode(std::string_view hex);

// 32 lowercase hex digits of the MD5 digest of `bytes` (pass UTF-8 text as is); empty only
// when the digest could not be made (memory ran out).
std::string Md5Hex(std::string_view bytes);

}  // namespace textkit
