/*
 * Turns a stored language code and the device's language into a code, and picks a tag or text by
 * it.
 */
#include "shell/language.h"

namespace moravel {

int ResolveLanguage(int stored, const std::string& deviceLanguageCode) {
    if (stored != LANG_NOT_CHOSEN) return stored;
    // Shortens "pt-BR" to "pt". An empty code matches neither test and ends as English.
    std::string code = deviceLanguageCode.substr(0, 2);
    if (code == "pt") return LANG_PT;
    if (code == "es") return LANG_ES;
    return LANG_EN;
}

std::string LanguageTag(int language) {
    switch (language) {
        case LANG_EN: return "EN";
        case LANG_PT: return "PT";
        case LANG_ES: return "ES";
        default: return "";
    }
}

// Returns a reference to one of the arguments, so a result picked from temporaries must be copied
// within the same expression.
const std::string& ByLanguage(int language, const std::string& en, const std::string& pt, const std::string& es,
                              const std::string& fallback) {
    switch (language) {
        case LANG_EN: return en;
        case LANG_PT: return pt;
        case LANG_ES: return es;
        default: return fallback;
    }
}

}  // namespace moravel
