// Settings of a build: the addresses the app talks to. Read from a JSON settings file;
// every key is optional and falls back to the documented default below.
#pragma once

#include <string>

namespace moravel {

struct BuildSettings {
    // Web-service base URL; every script name is appended to it, so it ends with "/".
    std::string serverURL = "http://127.0.0.1:8750/Moravel/webservices/";
    // Always-available public page probed for internet reachability in the intro.
    std::string probeURL = "https://www.wikipedia.org/";
    // Bootstrap address whose reply body is the base URL (empty: not used).
    std::string bootstrapURL;
    // Cross-app analytics service shared by the maker's apps; ends with "/".
    std::string analyticsBaseURL = "https://analytics.talvex.example/";
    // Store pages of the sibling apps.
    std::string talvexAppleStore = "https://apps.apple.com/app/talvex/id0000000001";
    std::string talvexGooglePlay = "https://play.google.com/store/apps/details?id=com.talvex.app";
    std::string fennorGooglePlay = "https://play.google.com/store/apps/details?id=com.fennor.app";
    std::string fennorAppleStoreEN = "https://apps.apple.com/us/app/fennor/id0000000002";
    std::string fennorAppleStorePT = "https://apps.apple.com/br/app/fennor/id0000000002";

    // Reads the file; a missing file gives the defaults, a damaged one the defaults and
    // an error text in `error`.
    static BuildSettings Load(const std::string& path, std::string* error = nullptr);
};

}  // namespace moravel
