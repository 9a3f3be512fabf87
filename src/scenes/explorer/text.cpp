// The explorer's content files in the three languages, and the text measures its layout uses.
#include "scenes/explorer/parts.h"

#include "platform/core/log.h"
#include "platform/io/file_io.h"
#include "platform/io/json.h"
#include "platform/ui/utf8.h"
#include "scenes/cell/texts.h"

#include <cmath>
#include <sstream>

namespace moravel {

namespace {

// Every return is a JSON object, if need be an empty one, because callers use value() on the
// result and nlohmann throws when that is called on anything else. A valid document that is, say,
// an array is thus refused like a broken one.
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

// Characters, not bytes: accented letters take one advance each.
std::size_t Length(const std::string& utf8) {
    // Skips UTF-8 continuation bytes (10xxxxxx): "célula" has 7 bytes and counts 6.
    std::size_t n = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

ExplorerContent ExplorerContent::Load(const std::string& contentDir) {
    ExplorerContent c;
    for (int language = 0; language < 3; ++language) {
        const std::string folder = contentDir + "/text/" + LanguageFolder(language) + "/";
        c.captions[language] = ReadObject(folder + "explorer.json");
        c.organelles[language] = ReadObject(folder + "organelles.json");
        c.modules[language] = ReadObject(folder + "modules.json");
        c.supplement[language] = ReadObject(folder + "supplement.json");
        c.help[language] = ReadObject(folder + "help.json");
        c.credits[language] = ReadObject(folder + "credits.json");
    }
    return c;
}

// The language indexes the array unchecked, so it must be 0 to 2. A missing or non-string entry
// yields the key itself, so the caller still has text to draw.
std::string ExplorerContent::Caption(int language, const std::string& key) const {
    const auto& captionsOf = captions[language];
    auto it = captionsOf.find(key);
    if (it != captionsOf.end() && it->is_string()) return it->get<std::string>();
    mv::log::Warn("explorer caption missing: " + key);
    return key;
}

// Fills lines greedily: at width 9, "the cell wall" becomes "the cell" and "wall", as adding the
// last word would make 13. Splitting on whitespace also drops line breaks already in the text. A
// word longer than the width is not cut but gets its own line.
std::string WrapText(const std::string& text, std::size_t width) {
    std::istringstream words(text);
    std::string word, out, line;
    while (words >> word) {
        if (!line.empty() && Length(line) + 1 + Length(word) > width) {
            out += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    return out + line;
}

}  // namespace moravel
