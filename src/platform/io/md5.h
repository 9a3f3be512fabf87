// MD5 digest, as the professor-area address of the course server expects it.
#pragma once

#include <string>
#include <string_view>

namespace mv {

// 32 lowercase hex digits of the MD5 digest of `bytes` (pass UTF-8 text as is).
std::string Md5Hex(std::string_view bytes);

}  // namespace mv
