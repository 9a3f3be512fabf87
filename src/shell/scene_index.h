// The scene table: every build index of the app, the scenes loaded by name, and the scene of
// each language. Every scene change of the course goes through these names.
#pragma once

#include <optional>
#include <string>

namespace moravel {

enum class SceneIndex : int {
    Intro = 0,
    CellEN = 1,
    OrganeleQuiz = 2,
    Assessment = 3,
    LegacyExplorer = 4,
    CellPT = 5,
    CellES = 6,
    Mission1EN = 7,
    Mission2EN = 8,
    Mission3EN = 9,
    Mission1PT = 10,
    Mission2PT = 11,
    Mission3PT = 12,
    Mission1ES = 13,
    Mission2ES = 14,
    Mission3ES = 15,
};
constexpr int kSceneTableSize = 16;
constexpr int kMissionCount = 3;

constexpr int Index(SceneIndex scene) { return static_cast<int>(scene); }

// The fixed name of a scene the app loads by name ("0-Intro", "1-Cell_EN", "5-Cell_PT",
// "6-Cell_ES"); empty for the others.
std::string SceneName(SceneIndex scene);

// The cell scene of a language code; nothing outside 0..2.
std::optional<SceneIndex> CellScene(int language);
// Its build index (-1 outside 0..2) and name (empty outside 0..2).
int CellSceneIndex(int language);
std::string CellSceneName(int language);

// Mission 1..3 of a language code: the English index, +3 in Portuguese, +6 in Spanish;
// nothing for another mission or language.
std::optional<SceneIndex> MissionScene(int mission, int language);
// The mission (1..3) of a mission scene's build index, 0 for any other index.
int MissionOfScene(int index);

}  // namespace moravel
