/*
 * Turns the preference map into JSON text and back. EncodePrefs wraps every value in a one-member
 * object named after its type and splits the keys into two sections, by whether they are valid
 * UTF-8. DecodePrefs checks the header members, then runs DecodeSection over the sections into one
 * map, with DecodeValue checking types and ranges. The first problem ends decoding with an error,
 * so a caller gets the full map or none of it.
 */
#include "platform/io/prefs_codec.h"

#include "platform/io/json.h"
#include "platform/io/text.h"

#include <cmath>
#include <limits>

namespace mv {
namespace {

using nlohmann::json;

// EncodePrefs writes this and kVersion, and DecodePrefs demands that both match; changing either
// makes existing files fail to decode, and Prefs then sets them aside.
constexpr const char* kFormat = "moravel-prefs";
constexpr int kVersion = 1;

json EncodeFloat(float value) {
    // JSON has no number for these, and nlohmann would write null, which DecodeValue refuses.
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    return static_cast<double>(value);  // exact: every float is a double
}

json EncodeValue(const Prefs::Value& value) {
    if (auto* i = std::get_if<std::int32_t>(&value)) return json{{"int", *i}};
    if (auto* f = std::get_if<float>(&value)) return json{{"float", EncodeFloat(*f)}};
    return json{{"string", BytesToJson(std::get<std::string>(value))}};
}

IoResult<Prefs::Value> DecodeValue(const json& entry) {
    if (!entry.is_object() || entry.size() != 1) return IoError{"an entry is not one typed value"};
    auto member = entry.begin();
    const std::string& type = member.key();
    const json& v = member.value();
    if (type == "int") {
        if (!v.is_number_integer()) return IoError{"an int entry holds no integer"};
        // The parser stores non-negative integers as unsigned. Read as int64_t,
        // 18446744073709551615 would become -1 and pass the range test, so an unsigned value is
        // widened from its own type.
        auto wide = v.is_number_unsigned() ? static_cast<long double>(v.get<std::uint64_t>())
                                           : static_cast<long double>(v.get<std::int64_t>());
        if (wide < std::numeric_limits<std::int32_t>::min() || wide > std::numeric_limits<std::int32_t>::max())
            return IoError{"an int entry is outside 32 bits"};
        return Prefs::Value{static_cast<std::int32_t>(v.get<std::int64_t>())};
    }
    if (type == "float") {
        // The three names are tested before is_number, which would refuse them as strings.
        if (v == "nan") return Prefs::Value{std::numeric_limits<float>::quiet_NaN()};
        if (v == "inf") return Prefs::Value{std::numeric_limits<float>::infinity()};
        if (v == "-inf") return Prefs::Value{-std::numeric_limits<float>::infinity()};
        if (!v.is_number()) return IoError{"a float entry holds no number"};
        double d = v.get<double>();
        // A double such as 1e39 exceeds the largest float, about 3.4e38, and converting it would
        // be undefined behaviour.
        if (std::fabs(d) > std::numeric_limits<float>::max()) return IoError{"a float entry is outside 32 bits"};
        return Prefs::Value{static_cast<float>(d)};
    }
    if (type == "string") {
        auto text = BytesFromJson(v);
        if (!text) return IoError{"a string entry holds no text"};
        return Prefs::Value{std::move(*text)};
    }
    return IoError{"unknown entry type \"" + type + "\""};
}

// Reads one member object of the root ("values" or "hexKeys") into `out`.
IoStatus DecodeSection(const json& section, bool hexKeys, PrefValues& out) {
    if (!section.is_object()) return IoError{"a section is not an object"};
    for (const auto& [name, entry] : section.items()) {
        auto value = DecodeValue(entry);
        if (!value) return IoError{value.error() + " (key \"" + name + "\")"};
        std::string key = name;
        if (hexKeys) {
            auto decoded = HexDecode(name);
            if (!decoded) return IoError{"a hex key is not hex"};
            key = std::move(*decoded);
        }
        // A later entry replaces an earlier one: hexKeys is read second, so "61" there overwrites
        // a plain key "a".
        out[key] = std::move(value.value());
    }
    return Success();
}

}  // namespace

std::string EncodePrefs(const PrefValues& values) {
    // Created as objects, so an empty store writes an empty "values" object; a default json is
    // null, which DecodeSection refuses.
    json plain = json::object(), hex = json::object();
    for (const auto& [key, value] : values) {
        if (IsValidUtf8(key)) {
            plain[key] = EncodeValue(value);
        } else {
            hex[HexEncode(key)] = EncodeValue(value);
        }
    }
    json root{{"format", kFormat}, {"version", kVersion}, {"values", std::move(plain)}};
    if (!hex.empty()) root["hexKeys"] = std::move(hex);
    return DumpJson(root, 1) + "\n";
}

IoResult<PrefValues> DecodePrefs(std::string_view text) try {
    auto root = ParseJson(text);
    if (!root) return IoError{"not valid JSON"};
    if (!root->is_object()) return IoError{"the top level is not an object"};
    // A missing member yields the null default, which differs from kFormat, so absent and wrong
    // are refused alike.
    if (root->value("format", json()) != kFormat) return IoError{"not a preference file"};
    if (root->value("version", json()) != kVersion) return IoError{"unknown format version"};
    if (!root->contains("values")) return IoError{"no values"};
    PrefValues values;
    if (auto status = DecodeSection((*root)["values"], false, values); !status) return IoError{status.error()};
    if (root->contains("hexKeys")) {
        if (auto status = DecodeSection((*root)["hexKeys"], true, values); !status) return IoError{status.error()};
    }
    return values;
} catch (const nlohmann::json::exception& e) {
    // The checks above should leave nothing to throw; a file is never worth a crash.
    return IoError{e.what()};
}

}  // namespace mv
