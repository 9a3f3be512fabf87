/*
 * Loads one language's practice captions into a JSON object and looks them up in it. A damaged
 * file or a missing caption ends in a logged warning and a fallback, so a scene can still be
 * built.
 */
#include "scenes/practice_texts.h"

#include "platform/core/log.h"
#include "platform/io/file_io.h"
#include "platform/io/json.h"
#include "scenes/cell/texts.h"

namespace moravel {

std::string PracticeTexts::operator()(const std::string& section, const std::string& key) const {
    auto s = doc.find(section);
    // Types are checked at both levels, so a caption stored as a number counts as missing instead
    // of throwing.
    if (s != doc.end() && s->is_object())
        if (auto k = s->find(key); k != s->end() && k->is_string()) return k->get<std::string>();
    mv::log::Warn("practice caption missing: " + section + "." + key);
    return key;
}

PracticeTexts PracticeTexts::Load(const std::string& contentDir, int language) {
    const std::string path = contentDir + "/text/" + LanguageFolder(language) + "/practice.json";
    auto file = mv::ReadWholeFile(path, mv::FileAccess::Normal);
    if (file && file.value().exists)
        if (auto doc = mv::ParseJson(file.value().bytes); doc && doc->is_object()) return {*doc};
    mv::log::Warn("practice texts missing or damaged: " + path);
    // An empty object makes each later lookup miss and return its key.
    return {nlohmann::json::object()};
}

}  // namespace moravel
