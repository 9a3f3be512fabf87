/*
 * Works out the user's language from locale variables and turns a language code into an English
 * name. LanguageCodeFromEnvironment picks a locale string through the supplied lookup, and CodeOf
 * reduces it to a lowercase code or "". LanguageName is a separate table lookup that expects such
 * a lowercase code.
 */
#include "platform/io/language_names.h"

#include <cctype>
#include <map>

namespace mv {
namespace {

// "pt_BR.UTF-8@euro" gives "pt"; anything that does not start with 2 or 3 letters gives "".
std::string CodeOf(std::string_view locale) {
    std::string code;
    for (char c : locale) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        // A digit or other sign before the first separator rejects the whole string, so "pt1_BR"
        // gives "" rather than "pt".
        if (!std::isalpha(static_cast<unsigned char>(c))) return {};
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return code.size() == 2 || code.size() == 3 ? code : std::string();
}

}  // namespace

std::string LanguageCodeFromEnvironment(const EnvironmentLookup& getenv) {
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getenv(name);
        // A variable set to an empty string counts as unset, and the search goes on.
        if (value && *value) {
            locale = value;
            break;
        }
    }
    // LANGUAGE alone is not enough: without a locale from the loop it is not consulted.
    if (locale.empty()) return {};
    // Tested before LANGUAGE, so a locale of "C.UTF-8" with LANGUAGE=de gives "en".
    if (locale == "C" || locale == "POSIX" || locale.starts_with("C.")) return "en";
    if (const char* list = getenv("LANGUAGE"); list && *list) {
        std::string_view first(list);
        first = first.substr(0, first.find(':'));
        // An unreadable first entry falls back to the locale, not to the second entry: ":fr" with
        // "pt_BR.UTF-8" gives "pt".
        if (auto code = CodeOf(first); !code.empty()) return code;
    }
    return CodeOf(locale);
}

std::string LanguageName(std::string_view code) {
    // The keys are two lowercase letters, so "PT" or a three-letter code such as "deu" ends as
    // "Unknown".
    static const std::map<std::string_view, const char*> kNames = {
        {"af", "Afrikaans"},      {"ar", "Arabic"},     {"eu", "Basque"},    {"be", "Belarusian"}, {"bg", "Bulgarian"},
        {"ca", "Catalan"},        {"zh", "Chinese"},    {"cs", "Czech"},     {"da", "Danish"},     {"nl", "Dutch"},
        {"en", "English"},        {"et", "Estonian"},   {"fo", "Faroese"},   {"fi", "Finnish"},    {"fr", "French"},
        {"de", "German"},         {"el", "Greek"},      {"he", "Hebrew"},    {"hi", "Hindi"},      {"hu", "Hungarian"},
        {"is", "Icelandic"},      {"id", "Indonesian"}, {"it", "Italian"},   {"ja", "Japanese"},   {"ko", "Korean"},
        {"lv", "Latvian"},        {"lt", "Lithuanian"}, {"nb", "Norwegian"}, {"nn", "Norwegian"},  {"no", "Norwegian"},
        {"pl", "Polish"},         {"pt", "Portuguese"}, {"ro", "Romanian"},  {"ru", "Russian"},    {"sr", "Serbian"},
        {"sh", "Serbo-Croatian"}, {"hr", "Croatian"},   {"sk", "Slovak"},    {"sl", "Slovenian"},  {"es", "Spanish"},
        {"sv", "Swedish"},        {"th", "Thai"},       {"tr", "Turkish"},   {"uk", "Ukrainian"},  {"vi", "Vietnamese"},
        {"gl", "Galician"},       {"ga", "Irish"},      {"cy", "Welsh"},     {"fa", "Persian"},    {"ms", "Malay"},
        {"bn", "Bengali"},        {"ta", "Tamil"},
    };
    auto it = kNames.find(code);
    return it == kNames.end() ? "Unknown" : it->second;
}

}  // namespace mv
