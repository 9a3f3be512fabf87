// Pieces the mission scenes share: their texts, the head-up panel, the pause, quit, end,
// game-over, hint and message panels, the quizzes, the 2D area with its camera, the label
// boards, the board game, the content panel and the 3D sets.
#pragma once

#include "platform/render/draw_list.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace mv {
class Camera;
class Engine;
class GameObject;
}  // namespace mv

namespace moravel {

class CycleMissionManager;
class MinigameDragAndDrop2;
class MissionQuiz;
struct SceneContext;

struct MissionTexts {
    nlohmann::json mission;  // content/missions/<lang>/missionN.json
    nlohmann::json ui;       // content/missions/<lang>/missions_ui.json

    std::string Ui(const std::string& key) const;
    static MissionTexts Load(const std::string& contentDir, int language, int missionId);
};

struct MissionBuild {
    mv::Engine& engine;
    const SceneContext& context;
    int language;
    MissionTexts texts;
    CycleMissionManager& manager;
    mv::GameObject& canvas;
    mv::GameObject* area2D = nullptr;
    mv::Camera* cam = nullptr;
};

// String, bool and array readers that never throw on missing or mistyped content.
const nlohmann::json& At(const nlohmann::json& j, const std::string& key);
std::string Str(const nlohmann::json& j, const std::string& key);

// The controller's texts, the camera, the head-up panel and every shared panel.
void BuildMissionFrame(MissionBuild& b, glm::vec3 cameraPosition, glm::vec3 cameraLookAt);
// The pause and quit controls, the end and game-over panels with the upload buttons. Built
// after the mission's own panels so that they draw above them.
void BuildMissionPanels(MissionBuild& b);
// A message panel `panelsMessage[id]` whose leave button runs `leave`.
void BuildMessagePanel(MissionBuild& b, int id, std::function<void()> leave);
// A quiz panel named `name` from the mission's quizzes; inactive.
MissionQuiz& BuildQuiz(MissionBuild& b, const std::string& name, bool mission3);
// The 2D area, its orthographic camera and pointer.
void BuildArea2D(MissionBuild& b);

// Where a board puts its slots and labels, in the 2D area's units.
struct BoardLayout {
    std::vector<glm::vec2> slots;
    std::vector<glm::vec2> labels;
    glm::vec2 labelSize{1.7f, 0.42f};
    bool slotCaptions = false;  // slot texts are descriptions shown beside the slot
};
BoardLayout GridLayout(int slotCount, int labelCount);
MinigameDragAndDrop2& BuildLabelBoard(MissionBuild& b, const std::string& name, const BoardLayout& layout,
                                      bool mission3, std::function<void(mv::GameObject&)> picture = {});
void BuildBoardGame(MissionBuild& b);
// The course content of a study module in a scrolling panel named `name`, with a close button.
mv::GameObject& BuildContentPanel(MissionBuild& b, const std::string& name, int module);

// 3D sets built from the cell model's generators and the primitives.
mv::GameObject& BuildWholeCell(mv::Engine& engine, const std::string& name, glm::vec3 position, float scale);
mv::GameObject& BuildReplicationFork(mv::Engine& engine, const std::string& name, glm::vec3 position, glm::quat rotation);
mv::GameObject& BuildMitoticCell(mv::Engine& engine, const std::string& name, glm::vec3 position, float scale);
// The forward axis of a camera turned to these Euler angles.
glm::vec3 ForwardOf(glm::vec3 eulerDegrees);

}  // namespace moravel
