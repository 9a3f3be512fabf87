#pragma once
// The "Range: bytes=…" of a request for a file, so that a browser can seek in a video or
// resume a download. One range per request; a list of ranges or a header that does not
// parse is ignored and the whole file sent, as HTTP allows.
#include <cstdint>
#include <string_view>

namespace moravel::server {

struct ByteRange {
  enum class Kind { Whole, Part, Unsatisfiable } kind = Kind::Whole;
  uint64_t offset = 0, length = 0;  // of the part
};

ByteRange ChooseByteRange(std::string_view header, uint64_t fileSize);

}  // namespace moravel::server
