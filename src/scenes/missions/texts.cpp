/*
 * Reads a mission's two JSON files into one value and looks texts up in them, so that absent or
 * mistyped content gives a logged warning or an empty result.
 */
#include "scenes/missions/parts.h"

#include "platform/core/log.h"
#include "platform/io/file_io.h"
#include "platform/io/json.h"
#include "scenes/cell/texts.h"

namespace moravel {

namespace {

// An unreadable file, a parse failure and a non-object root all end as an empty object, so lookups
// simply find nothing.
nlohmann::json ReadObject(const std::string& path) {
    auto file = mv::ReadWholeFile(path, mv::FileAccess::Normal);
    if (!file || !file.value().exists) {
        mv::log::Warn("content file missing: " + path);
        return nlohmann::json::object();
    }
    auto doc = mv::ParseJson(file.value().bytes);
    if (!doc || !doc->is_object()) {
        mv::log::Warn("content file is not a JSON object: " + path);
        return nlohmann::json::object();
    }
    return *doc;
}

}  // namespace

// The reference points into `j`, which must outlive it, or to a shared null; as null is no object,
// nested calls stay valid.
const nlohmann::json& At(const nlohmann::json& j, const std::string& key) {
    static const nlohmann::json none;
    if (!j.is_object()) return none;
    auto it = j.find(key);
    return it == j.end() ? none : *it;
}

std::string Str(const nlohmann::json& j, const std::string& key) {
    const auto& v = At(j, key);
    return v.is_string() ? v.get<std::string>() : std::string();
}

std::string MissionTexts::Ui(const std::string& key) const {
    std::string text = Str(ui, key);
    // An empty caption counts as missing too, and the key is shown instead.
    if (text.empty()) {
        mv::log::Warn("mission caption missing: " + key);
        return key;
    }
    return text;
}

MissionTexts MissionTexts::Load(const std::string& contentDir, int language, int missionId) {
    std::string folder = contentDir + "/missions/" + LanguageFolder(language) + "/";
    // Order follows the struct's fields: mission, then ui.
    return {ReadObject(folder + "mission" + std::to_string(missionId) + ".json"),
            ReadObject(folder + "missions_ui.json")};
}

}  // namespace moravel
