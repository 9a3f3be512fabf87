/*
 * Chooses an address by stored language or device class and hands it to the engine's URL opener
 * through GoToURL. The language is read on each call, so a change counts from the next click. An
 * empty result of the language lookup means no page, and nothing is opened.
 */
#include "course/course_links.h"

#include "course/manager_cell.h"
#include "platform/engine.h"
#include "platform/io/device.h"
#include "platform/io/prefs.h"
#include "platform/io/url_opener.h"
#include "shell/google_analytics.h"
#include "shell/language.h"
#include "shell/pref_keys.h"

namespace moravel {

void CourseLinks::OpenTCLE() {
    static const std::string en = "TCLE/TCLE_Moravel_EN.pdf", pt = "TCLE/TCLE_Moravel_PT.pdf",
                             es = "TCLE/TCLE_Moravel_ES.pdf", none;
    auto& prefs = cell_.engine().prefs();
    const std::string& document = ByLanguage(prefs.GetInt(keys::language, 0), en, pt, es, none);
    // Nothing is put between the two parts, so the stored server URL has to end in its own slash.
    if (!document.empty()) GoToURL(prefs.GetString(keys::serverURL) + document);
}

void CourseLinks::GoToURL(const std::string& url) { cell_.engine().urls().Open(url); }

void CourseLinks::GoToTalvex() {
    const BuildSettings& s = cell_.settings;
    cell_.SendTalvexBannerClick("Banner");
    LogScreen("Clicked Ad Banner: Talvex");
    GoToURL(cell_.engine().device().deviceClass == mv::DeviceClass::Desktop ? s.talvexAppleStore : s.talvexGooglePlay);
}

void CourseLinks::GoToFennor() {
    const BuildSettings& s = cell_.settings;
    cell_.SendTalvexBannerClick("Banner");
    LogScreen("Clicked Ad Banner: Fennor");
    if (cell_.engine().device().deviceClass != mv::DeviceClass::Desktop) {
        GoToURL(s.fennorGooglePlay);
        return;
    }
    // Spanish gets the English page. The result is copied because the empty fallback is a
    // temporary that dies with this statement.
    std::string page = ByLanguage(cell_.engine().prefs().GetInt(keys::language, 0), s.fennorAppleStoreEN,
                                  s.fennorAppleStorePT, s.fennorAppleStoreEN, std::string());
    if (!page.empty()) GoToURL(page);
}

}  // namespace moravel
