// JSON through nlohmann-json, wrapped so that nothing here throws: bad input becomes an
// empty result, and text that is not UTF-8 survives a round trip through a file.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace mv {

// The parsed document, or nothing when `text` is not one complete JSON value.
std::optional<nlohmann::json> ParseJson(std::string_view text);

// Serialises with `indent` (-1: one line). Strings must be valid UTF-8 (see BytesToJson).
std::string DumpJson(const nlohmann::json& value, int indent = -1);

// JSON strings hold UTF-8 only. Bytes that are valid UTF-8 become a plain string; any other
// bytes become {"hex": "<lowercase hex>"} so that they are kept exactly rather than mangled.
nlohmann::json BytesToJson(std::string_view bytes);
// The inverse; nothing when `value` is neither form.
std::optional<std::string> BytesFromJson(const nlohmann::json& value);

}  // namespace mv
