// The build table: every build index with its builder.
#pragma once

#include "shell/build_settings.h"

#include <string>

namespace mv {
class Engine;
}

namespace moravel {

// Copied into the lambda of each registered scene, so later changes to the caller's object don't
// reach the builders. Paths are formed as contentDir + "/text/...", so it needs no trailing slash.
struct SceneContext {
    BuildSettings settings;
    std::string contentDir;
};

void RegisterScenes(mv::Engine& engine, const SceneContext& context);

// Builders, one per scene kind.
void BuildIntroScene(mv::Engine& engine, const SceneContext& context);
void BuildCellScene(mv::Engine& engine, const SceneContext& context, int language);
// Takes no language: it reads the stored one while building, so each build follows the current
// preference.
void BuildQuizScene(mv::Engine& engine, const SceneContext& context);
void BuildLegacyExplorerScene(mv::Engine& engine, const SceneContext& context);
void BuildMission1Scene(mv::Engine& engine, const SceneContext& context, int language);
void BuildMission2Scene(mv::Engine& engine, const SceneContext& context, int language);
void BuildMission3Scene(mv::Engine& engine, const SceneContext& context, int language);
void BuildAssessmentScene(mv::Engine& engine, const SceneContext& context);

}  // namespace moravel
