/*
 * Loads the cell scene's texts for one language from three JSON files and looks captions up by
 * key. Load reads the files in turn; one that is missing or not an object is logged and leaves its
 * texts empty, while the others still load. Caption lookups then read only the stored map.
 */
#include "scenes/cell/texts.h"

#include "platform/core/log.h"
#include "platform/io/file_io.h"
#include "platform/io/json.h"
#include "shell/language.h"

namespace moravel {

namespace {

std::optional<nlohmann::json> ReadJson(const std::string& path) {
    auto file = mv::ReadWholeFile(path, mv::FileAccess::Normal);
    if (!file || !file.value().exists) {
        mv::log::Warn("content file missing: " + path);
        return std::nullopt;
    }
    auto doc = mv::ParseJson(file.value().bytes);
    if (!doc || !doc->is_object()) mv::log::Warn("content file is not a JSON object: " + path);
    // Callers index the result by string key, so a document that parses to an array or bare value
    // is refused too.
    return doc && doc->is_object() ? doc : std::nullopt;
}

}  // namespace

std::string LanguageFolder(int language) {
    switch (language) {
        case LANG_PT: return "pt";
        case LANG_ES: return "es";
        // Any value without its own case falls back to English.
        default: return "en";
    }
}

std::string CellSceneTexts::operator[](const std::string& key) const {
    auto it = captions.find(key);
    if (it != captions.end()) return it->second;
    mv::log::Warn("caption missing: " + key);
    return key;
}

CellSceneTexts CellSceneTexts::Load(const std::string& contentDir, int language) {
    CellSceneTexts texts;
    std::string folder = contentDir + "/text/" + LanguageFolder(language) + "/";
    // On a missing key, [] inserts null, which fails is_array, so the titles stay empty. A
    // non-string entry still adds "" to keep later titles at their module index.
    if (auto modules = ReadJson(folder + "modules.json"); modules && (*modules)["titles"].is_array())
        for (auto& title : (*modules)["titles"])
            texts.moduleTitles.push_back(title.is_string() ? title.get<std::string>() : "");
    // Sized before reading, so every id below kOrganelleCount stays a valid index even without the
    // file; slot 0 is never filled.
    texts.organelleNames.assign(kOrganelleCount, "");
    if (auto names = ReadJson(folder + "organelles.json"))
        for (int id = 1; id < kOrganelleCount; ++id) {
            auto it = names->find(OrganelleName(static_cast<ORGANELA>(id)));
            if (it != names->end() && it->is_object()) texts.organelleNames[id] = it->value("name", std::string());
        }
    if (auto shell = ReadJson(folder + "course_shell.json"))
        for (auto& [key, value] : shell->items())
            if (value.is_string()) texts.captions[key] = value.get<std::string>();
    return texts;
}

}  // namespace moravel
