// The preference store: typed values (32-bit integer, 32-bit float, string) under
// case-sensitive keys, kept in one JSON file.
//
// Reads never fail: an absent key, or a key that holds another type, yields the default.
// Writes change memory only; FlushIfChanged (called by the engine at the end of every frame
// and at quit) writes the whole file atomically when something changed, so a crash or a kill
// at any moment leaves the last complete state on disk. A file that cannot be read back
// (bad JSON, wrong shape) is moved aside to "<file>.damaged-<n>" and reported, and the store
// starts empty; it is never overwritten.
#pragma once

#include "platform/io/io_result.h"

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace mv {

class Prefs {
public:
    using Value = std::variant<std::int32_t, float, std::string>;

    // Loads `filePath` if it exists; the file is written only by FlushIfChanged.
    explicit Prefs(std::string filePath);

    int GetInt(const std::string& key, int def = 0) const;
    float GetFloat(const std::string& key, float def = 0) const;
    std::string GetString(const std::string& key, std::string def = "") const;
    bool HasKey(const std::string& key) const;

    // Writing a key replaces its value and its type.
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, std::string value);

    // Writes the file when a value changed since the last successful write. A failed write
    // keeps the changes pending, so the next call tries again; it is reported once, not at
    // every frame.
    IoStatus FlushIfChanged();
    bool changed() const { return changed_; }

    // Problems met so far (damaged file set aside, failed write), for the app to show.
    const std::vector<std::string>& warnings() const { return warnings_; }
    const std::string& filePath() const { return path_; }

private:
    void Load();
    void Set(const std::string& key, Value value);
    void Warn(std::string text);

    std::string path_;
    std::map<std::string, Value> values_;
    std::vector<std::string> warnings_;
    bool changed_ = false;
    bool writable_ = true;  // false when an unreadable file could not be moved aside
    bool lastWriteFailed_ = false;
};

}  // namespace mv
