/*
 * Loads the build's addresses from a JSON file over the defaults in the struct, so whatever the
 * file leaves out keeps its default.
 */
#include "shell/build_settings.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace moravel {

BuildSettings BuildSettings::Load(const std::string& path, std::string* error) {
    BuildSettings s;
    std::ifstream in(path);
    if (!in) return s;
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, a syntax error yields a discarded value, which the next test
    // handles.
    auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        if (error) *error = "settings file " + path + " is not a JSON object; using defaults";
        return s;
    }
    auto read = [&](const char* key, std::string& field) {
        auto it = json.find(key);
        // A key with a value of another type is ignored without an error; an empty string does
        // replace the default.
        if (it != json.end() && it->is_string()) field = it->get<std::string>();
    };
    read("serverURL", s.serverURL);
    read("probeURL", s.probeURL);
    read("bootstrapURL", s.bootstrapURL);
    read("analyticsBaseURL", s.analyticsBaseURL);
    read("talvexAppleStore", s.talvexAppleStore);
    read("talvexGooglePlay", s.talvexGooglePlay);
    read("fennorGooglePlay", s.fennorGooglePlay);
    read("fennorAppleStoreEN", s.fennorAppleStoreEN);
    read("fennorAppleStorePT", s.fennorAppleStorePT);
    return s;
}

}  // namespace moravel
