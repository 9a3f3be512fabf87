/*
 * Maps languages and missions to scenes and back. The mission arithmetic relies on the enum
 * holding nine consecutive values, grouped by language in the order of the language codes.
 */
#include "shell/scene_index.h"

namespace moravel {

std::string SceneName(SceneIndex scene) {
    switch (scene) {
        case SceneIndex::Intro: return "0-Intro";
        case SceneIndex::CellEN: return "1-Cell_EN";
        case SceneIndex::CellPT: return "5-Cell_PT";
        case SceneIndex::CellES: return "6-Cell_ES";
        default: return "";
    }
}

std::optional<SceneIndex> CellScene(int language) {
    switch (language) {
        case 0: return SceneIndex::CellEN;
        case 1: return SceneIndex::CellPT;
        case 2: return SceneIndex::CellES;
        default: return std::nullopt;
    }
}

int CellSceneIndex(int language) {
    auto scene = CellScene(language);
    return scene ? Index(*scene) : -1;
}

std::string CellSceneName(int language) {
    auto scene = CellScene(language);
    return scene ? SceneName(*scene) : std::string();
}

std::optional<SceneIndex> MissionScene(int mission, int language) {
    if (mission < 1 || mission > kMissionCount || language < 0 || language > 2) return std::nullopt;
    // Mission 2 in Portuguese gives 7 + 2 - 1 + 3 * 1 = 11, which is Mission2PT.
    return static_cast<SceneIndex>(Index(SceneIndex::Mission1EN) + mission - 1 + kMissionCount * language);
}

int MissionOfScene(int index) {
    if (index < Index(SceneIndex::Mission1EN) || index > Index(SceneIndex::Mission3ES)) return 0;
    // Reverses the sum above without the language: index 14 gives (14 - 7) % 3 + 1 = 2.
    return (index - Index(SceneIndex::Mission1EN)) % kMissionCount + 1;
}

}  // namespace moravel
