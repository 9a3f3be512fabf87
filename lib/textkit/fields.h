// Trimming, splitting and integers of text fields (form values, reply fields, settings).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace textkit {

// Removes ASCII white space (space, \t, \n, \v, \f, \r) at both ends; other characters such as
// the no-break space are content. The result views `text`.
std::string_view Trim(std::string_view text);

// Every field between separators, empty ones included: "a##b" by "#" gives {"a", "", "b"} and
// "" gives {""}. An empty separator splits nothing: the whole text is the one field.
std::vector<std::string> Split(std::string_view text, std::string_view separator);

// A decimal integer: an optional "-", digits, nothing around (trim first); nothing for any
// other character, no digits, or a value outside 64 bits.
std::optional<int64_t> ParseInt(std::string_view text);

}  // namespace textkit
