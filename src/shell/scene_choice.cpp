/*
 * Resolves the stored language and loads its cell scene by name; an unknown code gives an empty
 * name, which is tested before the scene manager is called.
 */
#include "shell/scene_choice.h"

#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/io/device.h"
#include "platform/io/prefs.h"
#include "shell/language.h"
#include "shell/pref_keys.h"

namespace moravel {

void LoadCellSceneOfStoredLanguage(mv::Engine& engine) {
    int lang = ResolveLanguage(engine.prefs().GetInt(keys::language, 0), engine.device().systemLanguage);
    std::string scene = CellSceneName(lang);
    if (!scene.empty()) engine.scenes().LoadScene(scene);
}

}  // namespace moravel
