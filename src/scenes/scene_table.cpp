/*
 * Ties each build index to a name and a builder. Registering builds nothing: the scene manager
 * keeps a lambda for each index, which calls the builder with the engine it is given. Cells and
 * missions are registered once per language with that language bound in; the other builders get
 * only the context.
 */
#include "scenes/scene_table.h"

#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "shell/language.h"
#include "shell/scene_index.h"

namespace moravel {

void RegisterScenes(mv::Engine& engine, const SceneContext& context) {
    auto& scenes = engine.scenes();
    // The context is captured by copy, because the caller's reference may be gone by the time the
    // builder runs.
    scenes.RegisterScene(Index(SceneIndex::Intro), SceneName(SceneIndex::Intro),
                         [context](mv::Engine& e) { BuildIntroScene(e, context); });
    // The loop variable is captured by value too; by reference it would dangle once the loop ends.
    for (int lang : {LANG_EN, LANG_PT, LANG_ES})
        scenes.RegisterScene(CellSceneIndex(lang), CellSceneName(lang),
                             [context, lang](mv::Engine& e) { BuildCellScene(e, context, lang); });
    scenes.RegisterScene(Index(SceneIndex::Assessment), SceneName(SceneIndex::Assessment),
                         [context](mv::Engine& e) { BuildAssessmentScene(e, context); });
    scenes.RegisterScene(Index(SceneIndex::OrganeleQuiz), SceneName(SceneIndex::OrganeleQuiz),
                         [context](mv::Engine& e) { BuildQuizScene(e, context); });
    scenes.RegisterScene(Index(SceneIndex::LegacyExplorer), SceneName(SceneIndex::LegacyExplorer),
                         [context](mv::Engine& e) { BuildLegacyExplorerScene(e, context); });
    for (int lang : {LANG_EN, LANG_PT, LANG_ES}) {
        // The optionals are dereferenced unchecked, so each of the three missions must have an
        // index in all three languages; a new language needs its entries there first.
        SceneIndex m1 = *MissionScene(1, lang), m2 = *MissionScene(2, lang), m3 = *MissionScene(3, lang);
        scenes.RegisterScene(Index(m1), SceneName(m1),
                             [context, lang](mv::Engine& e) { BuildMission1Scene(e, context, lang); });
        scenes.RegisterScene(Index(m2), SceneName(m2),
                             [context, lang](mv::Engine& e) { BuildMission2Scene(e, context, lang); });
        scenes.RegisterScene(Index(m3), SceneName(m3),
                             [context, lang](mv::Engine& e) { BuildMission3Scene(e, context, lang); });
    }
}

}  // namespace moravel
