/*
 * Keeps secrets in a map in memory and mirrors them to a JSON file. The constructor loads the file
 * once; reads are answered from the map, and each real change encodes the whole map and replaces
 * the file. Once writable_ turns false it stays false, and changes then live in memory only.
 */
#include "platform/io/credentials.h"

#include "platform/io/diagnostics.h"
#include "platform/io/file_io.h"
#include "platform/io/json.h"
#include "platform/io/text.h"

namespace mv {
namespace {

using nlohmann::json;

// {"format": "moravel-credentials", "version": 1, "entries": {"senha": "..."}}; keys and values
// that are not UTF-8 are kept through BytesToJson, keys under "hexEntries".
constexpr const char* kFormat = "moravel-credentials";

// JSON strings must be UTF-8, so a key that is not goes in hex to a section of its own, which is
// written only when it has entries.
std::string Encode(const std::map<std::string, std::string>& values) {
    json entries = json::object(), hexEntries = json::object();
    for (const auto& [key, value] : values) {
        if (IsValidUtf8(key)) {
            entries[key] = BytesToJson(value);
        } else {
            hexEntries[HexEncode(key)] = BytesToJson(value);
        }
    }
    json root{{"format", kFormat}, {"version", 1}, {"entries", std::move(entries)}};
    if (!hexEntries.empty()) root["hexEntries"] = std::move(hexEntries);
    return DumpJson(root) + "\n";
}

// One bad key or value fails the whole section. Entries already put in out do not matter then,
// since Decode drops the map.
bool DecodeSection(const json& root, const char* name, bool hexKeys, std::map<std::string, std::string>& out) {
    if (!root.contains(name)) return hexKeys;  // "hexEntries" is optional, "entries" is not
    const json& section = root[name];
    if (!section.is_object()) return false;
    for (const auto& [k, v] : section.items()) {
        auto value = BytesFromJson(v);
        auto key = hexKeys ? HexDecode(k) : std::optional<std::string>(k);
        if (!value || !key) return false;
        out[*key] = std::move(*value);
    }
    return true;
}

std::optional<std::map<std::string, std::string>> Decode(std::string_view text) try {
    auto root = ParseJson(text);
    // A missing field reads as null, which differs from the expected value, so a file without a
    // format or version is rejected like one with the wrong one.
    if (!root || !root->is_object() || root->value("format", json()) != kFormat || root->value("version", json()) != 1)
        return std::nullopt;
    std::map<std::string, std::string> values;
    if (!DecodeSection(*root, "entries", false, values) || !DecodeSection(*root, "hexEntries", true, values))
        return std::nullopt;
    return values;
} catch (const nlohmann::json::exception&) {
    return std::nullopt;
}

}  // namespace

CredentialStore::CredentialStore(std::string filePath) : path_(std::move(filePath)) { Load(); }

void CredentialStore::Load() {
    auto file = ReadWholeFile(path_, FileAccess::OwnerOnly);
    if (!file) {
        // Not ours to read or replace (a link, another user's file): leave it alone.
        writable_ = false;
        Warn("credential file refused: " + file.error() + "; nothing will be remembered this run");
        return;
    }
    if (!file.value().note.empty()) Warn(file.value().note);
    // An absent file is the normal first run: the map stays empty and the store stays writable.
    if (!file.value().exists) return;
    if (auto decoded = Decode(file.value().bytes)) {
        values_ = std::move(*decoded);
        return;
    }
    // Moved before anything is saved, because the next Save would replace the damaged file.
    auto moved = SetAside(path_);
    if (moved) {
        Warn("credential file " + path_ + " is damaged; kept as " + moved.value() + ", starting empty");
    } else {
        // The damaged file still sits at the path, so saving is turned off to keep it from being
        // overwritten.
        writable_ = false;
        Warn("credential file " + path_ + " is damaged and could not be moved aside (" + moved.error() +
             "); nothing will be remembered this run");
    }
}

std::string CredentialStore::Read(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? std::string() : it->second;
}

void CredentialStore::Write(const std::string& key, const std::string& value) {
    auto it = values_.find(key);
    // An unchanged value costs no disk write. An empty value under a new key is still stored,
    // though Read gives "" either way.
    if (it != values_.end() && it->second == value) return;
    values_[key] = value;
    Save();
}

void CredentialStore::Clear(const std::string& key) {
    if (values_.erase(key) == 0) return;
    Save();
}

void CredentialStore::Save() {
    if (!writable_) return;
    auto status = WriteFileAtomically(path_, Encode(values_), FileAccess::OwnerOnly);
    // The map keeps the change after a failed save, and the next change writes the whole map
    // again.
    if (!status) Warn("cannot save credentials: " + status.error());
}

void CredentialStore::Warn(std::string text) {
    ReportDiagnostic(text);
    warnings_.push_back(std::move(text));
}

}  // namespace mv
