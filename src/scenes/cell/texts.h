// The texts of the cell scene's course shell in one language: the module titles and the
// captions of its panels, read from content/text/<lang>/modules.json and course_shell.json.
#pragma once

#include "shell/course_model.h"

#include <map>
#include <string>
#include <vector>

namespace moravel {

struct CellSceneTexts {
    std::vector<std::string> moduleTitles;    // by module index
    std::vector<std::string> organelleNames;  // by ORGANELA value; empty where none
    std::map<std::string, std::string> captions;

    // The caption under `key`; a missing one is logged and shows its key, so a gap in
    // the content is visible rather than blank.
    std::string operator[](const std::string& key) const;

    static CellSceneTexts Load(const std::string& contentDir, int language);
};

// "en", "pt" or "es".
std::string LanguageFolder(int language);

}  // namespace moravel
