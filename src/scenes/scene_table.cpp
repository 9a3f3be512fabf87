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
    scenes.RegisterScene(4, "4-OldVersion", [context](mv::Engine& e) { BuildLegacyExplorerScene(e, context); });
    scenes.RegisterScene(2, "2-Quiz", [context](mv::Engine& e) { BuildQuizScene(e, context); });
    for (int index : {3, 7, 8, 9, 10, 11, 12, 13, 14, 15})
        scenes.RegisterScene(index, "", [context, index](mv::Engine& e) { BuildPendingScene(e, context, index); });
}

}  // namespace moravel
