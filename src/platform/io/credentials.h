// The credential store: the few secrets the app remembers between runs (the remembered
// password), in a file of their own that only the owner can read (mode 0600), apart from
// the preferences. Values are never logged; diagnostics name the file and the problem only.
//
// The file is checked when the store opens: a symbolic link, another user's file or a
// non-regular file is refused (the store then starts empty and never writes over it); wider
// permissions are narrowed to 0600. Every change is written at once, atomically. A damaged
// file is moved aside to "<file>.damaged-<n>" like the preference file.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace mv {

class CredentialStore {
public:
    explicit CredentialStore(std::string filePath);

    // The value stored under `key`, or "" when there is none.
    std::string Read(const std::string& key) const;
    void Write(const std::string& key, const std::string& value);
    void Clear(const std::string& key);

    const std::vector<std::string>& warnings() const { return warnings_; }

private:
    void Load();
    void Save();
    void Warn(std::string text);

    std::string path_;
    std::map<std::string, std::string> values_;
    std::vector<std::string> warnings_;
    bool writable_ = true;
};

}  // namespace mv
