/*
 * Stateless helpers that trim, split and read integers from text, where Trim returns a view and
 * Split returns copies.
 */
#include "textkit/fields.h"

#include <charconv>
#include <system_error>

namespace textkit {

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\n\v\f\r";
    size_t begin = text.find_first_not_of(kSpace);
    // All white space: the result is an empty view at the end of `text`.
    if (begin == std::string_view::npos) return text.substr(text.size());
    return text.substr(begin, text.find_last_not_of(kSpace) - begin + 1);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
    // An empty separator would be found at `start` every time without advancing it, so the loop
    // would never end.
    if (separator.empty()) return {std::string(text)};
    std::vector<std::string> fields;
    for (size_t start = 0;;) {
        size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            fields.emplace_back(text.substr(start));
            return fields;
        }
        fields.emplace_back(text.substr(start, at - start));
        start = at + separator.size();
    }
}

std::optional<int64_t> ParseInt(std::string_view text) {
    // from_chars reads the "-" itself and refuses a "+" and white space.
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars succeeds on "12a" and stops at the "a"; comparing `end` rejects such leftovers.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace textkit
