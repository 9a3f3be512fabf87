/*
 * Keeps typed settings in a map in memory and mirrors them to one file. The constructor loads the
 * map; the setters go through Set, which raises changed_ when a value really differs, and
 * FlushIfChanged encodes the entire map and clears the flag after a successful write. A file that
 * cannot be read or decoded is moved aside, and if that fails too, writable_ blocks saving for the
 * life of the object.
 */
#include "platform/io/prefs.h"

#include "platform/io/diagnostics.h"
#include "platform/io/file_io.h"
#include "platform/io/prefs_codec.h"

#include <cstring>

namespace mv {
namespace {

// Equal values need no write. Floats compare by bits so that NaN does not look changed forever.
bool SameValue(const Prefs::Value& a, const Prefs::Value& b) {
    // A new type counts as a change even for the same number: int 1 and float 1 differ.
    if (a.index() != b.index()) return false;
    if (auto* fa = std::get_if<float>(&a)) {
        float fb = std::get<float>(b);
        // By bits, 0.0 and -0.0 also differ, so replacing one with the other is saved.
        return std::memcmp(fa, &fb, sizeof fb) == 0;
    }
    return a == b;
}

template <class T>
const T* Lookup(const std::map<std::string, Prefs::Value>& values, const std::string& key) {
    auto it = values.find(key);
    // get_if gives null for another type, so to the getters a wrong type looks the same as an
    // absent key.
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

Prefs::Prefs(std::string filePath) : path_(std::move(filePath)) { Load(); }

void Prefs::Load() {
    auto file = ReadWholeFile(path_, FileAccess::Normal);
    std::string problem;
    if (!file) {
        problem = file.error();
    } else if (!file.value().exists) {
        return;
    } else if (auto decoded = DecodePrefs(file.value().bytes)) {
        values_ = std::move(decoded.value());
        return;
    } else {
        problem = decoded.error();
    }
    // Whatever is in the file stays on disk under another name for someone to look at.
    auto moved = SetAside(path_);
    if (moved) {
        Warn("preference file " + path_ + " is damaged (" + problem + "); kept as " + moved.value() +
             ", starting with empty preferences");
    } else {
        // A later save would replace the damaged file that is still at path_.
        writable_ = false;
        Warn("preference file " + path_ + " is damaged (" + problem + ") and could not be moved aside (" +
             moved.error() + "); preferences will not be saved this run");
    }
}

int Prefs::GetInt(const std::string& key, int def) const {
    auto* v = Lookup<std::int32_t>(values_, key);
    return v ? *v : def;
}

float Prefs::GetFloat(const std::string& key, float def) const {
    auto* v = Lookup<float>(values_, key);
    return v ? *v : def;
}

std::string Prefs::GetString(const std::string& key, std::string def) const {
    auto* v = Lookup<std::string>(values_, key);
    return v ? *v : def;
}

bool Prefs::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void Prefs::SetInt(const std::string& key, int value) { Set(key, Value{std::int32_t{value}}); }
void Prefs::SetFloat(const std::string& key, float value) { Set(key, Value{value}); }
void Prefs::SetString(const std::string& key, std::string value) { Set(key, Value{std::move(value)}); }

void Prefs::Set(const std::string& key, Value value) {
    auto it = values_.find(key);
    if (it != values_.end() && SameValue(it->second, value)) return;
    values_[key] = std::move(value);
    changed_ = true;
}

IoStatus Prefs::FlushIfChanged() {
    if (!changed_) return Success();
    // changed_ stays set, so later calls return this error again, without adding a warning.
    if (!writable_) return IoError{"preferences are not saved this run (damaged file kept in place)"};
    auto status = WriteFileAtomically(path_, EncodePrefs(values_), FileAccess::Normal);
    if (!status) {
        // One warning covers a run of failures; a successful write resets the flag, so a later
        // failure is reported anew.
        if (!lastWriteFailed_) Warn("cannot save preferences: " + status.error());
        lastWriteFailed_ = true;
        return status;
    }
    lastWriteFailed_ = false;
    changed_ = false;
    return status;
}

void Prefs::Warn(std::string text) {
    ReportDiagnostic(text);
    warnings_.push_back(std::move(text));
}

}  // namespace mv
