#include "platform/io/json.h"

#include "platform/io/text.h"

namespace mv {

std::optional<nlohmann::json> ParseJson(std::string_view text) {
    // Without exceptions the parser reports failure as a "discarded" value.
    nlohmann::json value = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

std::string DumpJson(const nlohmann::json& value, int indent) {
    // Replacing bad bytes keeps dump() from throwing; callers store bytes via BytesToJson.
    return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

nlohmann::json BytesToJson(std::string_view bytes) {
    if (IsValidUtf8(bytes)) return std::string(bytes);
    return nlohmann::json{{"hex", HexEncode(bytes)}};
}

std::optional<std::string> BytesFromJson(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (!value.is_object() || value.size() != 1 || !value.contains("hex")) return std::nullopt;
    const auto& hex = value["hex"];
    if (!hex.is_string()) return std::nullopt;
    return HexDecode(hex.get<std::string>());
}

}  // namespace mv
