#include "scenes/scene_table.h"

#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "shell/language.h"

namespace moravel {

void RegisterScenes(mv::Engine& engine, const SceneContext& context) {
    auto& scenes = engine.scenes();
    scenes.RegisterScene(0, "0-Intro", [context](mv::Engine& e) { BuildIntroScene(e, context); });
    for (int lang : {LANG_EN, LANG_PT, LANG_ES})
        scenes.RegisterScene(CellSceneIndex(lang), CellSceneName(lang),
                             [context, lang](mv::Engine& e) { BuildCellScene(e, context, lang); });
    // Missions 2 and 3 of each language: indices 8 and 9 (English), 11 and 12 (Portuguese),
    // 14 and 15 (Spanish).
    for (int lang : {LANG_EN, LANG_PT, LANG_ES}) {
        scenes.RegisterScene(8 + 3 * lang, "", [context, lang](mv::Engine& e) { BuildMission2Scene(e, context, lang); });
        scenes.RegisterScene(9 + 3 * lang, "", [context, lang](mv::Engine& e) { BuildMission3Scene(e, context, lang); });
    }
    for (int index : {2, 3, 4, 7, 10, 13})
        scenes.RegisterScene(index, "", [context, index](mv::Engine& e) { BuildPendingScene(e, context, index); });
}

}  // namespace moravel
