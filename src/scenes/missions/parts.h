// Pieces the mission scenes share: their texts, the head-up panel, the pause, quit, end,
// game-over, hint and message panels, the quizzes, the 2D area with its camera, the label
// boards, the board game, the content panel and the 3D sets.
#pragma once

#include "missions/mission_quiz.h"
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
class Label;
class TextMesh;
}  // namespace mv

namespace moravel {

class CycleMissionManager;
class MinigameDragAndDrop2;
class MissionManager;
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
    MissionManager& manager;
    mv::GameObject& canvas;
    mv::GameObject* area2D = nullptr;
    mv::Camera* cam = nullptr;
    CycleMissionManager* cycle = nullptr;  // missions 2 and 3: their quizzes and label boards answer to it
    // Panels at the screen's foot (quizzes, the board's questions), laid out under the head-up
    // panel once its height in each orientation (landscape, portrait) is known.
    std::vector<std::function<void(glm::vec2 hudHeights)>> footPanels{};
};

// String, bool and array readers that never throw on missing or mistyped content.
const nlohmann::json& At(const nlohmann::json& j, const std::string& key);
std::string Str(const nlohmann::json& j, const std::string& key);

// The controller's texts, the camera, the head-up panel and every shared panel.
void BuildMissionFrame(MissionBuild& b, glm::vec3 cameraPosition, glm::vec3 cameraLookAt);
// The pause and quit controls, the end and game-over panels with the upload buttons. Built
// after the mission's own panels so that they draw above them.
void BuildMissionPanels(MissionBuild& b);
// A message panel named `name`, with the texts of `key`: its leave button hides it and
// runs `leave`; a message with a video gets a button that runs `watch` (by default the
// controller's WatchVideo of the video); inactive.
struct MessageCard {
    mv::GameObject& panel;
    mv::GameObject& card;
    mv::GameObject& leaveButton;
};
MessageCard BuildMessageCard(MissionBuild& b, const std::string& name, const std::string& key,
                             std::function<void()> leave, std::function<void()> watch = {});
// A message panel `panelsMessage[id]` whose leave button runs `leave`.
void BuildMessagePanel(MissionBuild& b, int id, std::function<void()> leave);
// A quiz panel named `name` from the mission's quizzes, its question and up to four option
// buttons; `attach` adds the quiz component and says where its options go; inactive.
struct QuizHooks {
    std::vector<Alternative>* alternatives;
    std::vector<mv::Ref<mv::Label>>* btnTxt;
    std::function<void(int)> select;
};
mv::GameObject& BuildQuizPanel(MissionBuild& b, const std::string& name,
                               const std::function<QuizHooks(mv::GameObject&)>& attach);
// The cycle missions' quiz panel `name`; inactive.
MissionQuiz& BuildQuiz(MissionBuild& b, const std::string& name, bool mission3);
// The 2D area, its orthographic camera and pointer.
void BuildArea2D(MissionBuild& b);
// Flat pieces of the 2D area: a coloured plate, a text and a pointer collider, all on its layer.
mv::GameObject& Area2DQuad(mv::GameObject& parent, const std::string& name, glm::vec2 size, glm::vec3 at,
                           glm::vec4 colour);
mv::TextMesh& Area2DText(mv::GameObject& parent, const std::string& name, const std::string& text, glm::vec3 at,
                         float height, mv::TextAnchor anchor = mv::TextAnchor::MiddleCenter);
void Area2DCollider(mv::GameObject& o, glm::vec2 size);

// Where a board puts its slots and labels, in the 2D area's units.
struct BoardLayout {
    std::vector<glm::vec2> slots;
    std::vector<glm::vec2> labels;
    glm::vec2 labelSize{1.7f, 0.42f};
    bool slotCaptions = false;  // slot texts are descriptions shown above the slot
    float captionHeight = 0.26f;
    // The picture is drawn at its own coordinates, then scaled by this about the board's
    // origin and moved by the shift; its numbered markers grow by markerGrowth about their
    // own centres so that they stay readable.
    float pictureScale = 1.0f, markerGrowth = 1.0f;
    glm::vec2 pictureShift{0.0f};
};
// Boards for a phone held upright: pieces of at least 48 dp (0.68 units at 73.5 px a unit,
// what a 720-wide screen shows of the area's 9.8 units) in at most two columns, the picture
// above the slots and the labels under them, all in the free part under the head-up panel.
inline constexpr float kUprightHalfHeight = 8.7f;  // the area's half height upright
inline constexpr glm::vec2 kUprightLabel{3.4f, 0.68f};
// Labels in two columns from `top` down.
void UprightLabels(BoardLayout& layout, int count, float top);
BoardLayout GridLayout(int slotCount, int labelCount, bool upright);
MinigameDragAndDrop2& BuildLabelBoard(MissionBuild& b, const std::string& name, const BoardLayout& layout,
                                      bool mission3, std::function<void(mv::GameObject&)> picture = {});
void BuildBoardGame(MissionBuild& b);
// The course content of a study module in a scrolling panel named `name`, with a close button.
mv::GameObject& BuildContentPanel(MissionBuild& b, const std::string& name, int module);

// 3D sets built from the cell model's generators and the primitives.
mv::GameObject& BuildWholeCell(mv::Engine& engine, const std::string& name, glm::vec3 position, float scale);
mv::GameObject& BuildReplicationFork(mv::Engine& engine, const std::string& name, glm::vec3 position,
                                     glm::quat rotation);
mv::GameObject& BuildMitoticCell(mv::Engine& engine, const std::string& name, glm::vec3 position, float scale);
// The forward axis of a camera turned to these Euler angles.
glm::vec3 ForwardOf(glm::vec3 eulerDegrees);

}  // namespace moravel
