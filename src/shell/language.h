// The language code: its resolution and the text of each language (the scene of each
// language is in the scene table).
#pragma once

#include "shell/scene_index.h"

#include <string>

namespace moravel {

enum Language { LANG_NOT_CHOSEN = -1, LANG_EN = 0, LANG_PT = 1, LANG_ES = 2 };

// -1 resolves by the device language: Portuguese 1, Spanish 2, anything else 0. Other
// values are returned unchanged.
int ResolveLanguage(int stored, const std::string& deviceLanguageCode);

// "EN", "PT", "ES"; empty outside 0..2.
std::string LanguageTag(int language);

// The text of a language code from its three versions; `fallback` outside 0..2.
const std::string& ByLanguage(int language, const std::string& en, const std::string& pt, const std::string& es,
                              const std::string& fallback);

}  // namespace moravel
