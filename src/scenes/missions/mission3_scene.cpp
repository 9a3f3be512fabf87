// Build indices 9, 12 and 15: mission 3 in English, Portuguese and Spanish. The whole cell
// before the camera's pose at (38, 110, 155), where the learner taps the rough endoplasmic
// reticulum and later the plasma membrane; the membrane board and the board game in the
// 2D area.
#include "missions/area2d_pointer.h"
#include "missions/label_board.h"
#include "missions/mission3_manager.h"
#include "missions/mission_actors.h"
#include "missions/mission_quiz.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/text_mesh.h"
#include "scenes/missions/parts.h"
#include "scenes/scene_parts.h"
#include "scenes/scene_table.h"
#include "scenes/ui_kit.h"

#include <glm/gtc/quaternion.hpp>

namespace moravel {

namespace {

using ui::Place;

constexpr glm::vec3 kPose{38.0f, 110.0f, 155.0f};
constexpr glm::vec3 kCellCentre{10.0f, 85.0f, 100.0f};
constexpr float kCellScale = 2.2f;

mv::GameObject& Flat(mv::GameObject& parent, const std::string& name, mv::Mesh mesh, glm::vec3 at, glm::vec4 colour) {
    auto& o = parent.CreateChild(name);
    o.transform.localPosition = at;
    auto material = std::make_shared<mv::Material>(colour);
    material->unlit = true;
    o.AddComponent<mv::MeshRenderer>(std::make_shared<const mv::Mesh>(std::move(mesh)), material)->layer = kArea2DLayer;
    return o;
}

void Number(mv::GameObject& parent, int n, glm::vec2 at) {
    std::string s = std::to_string(n);
    Flat(parent, "marker[" + s + "]", mv::Ellipsoid({0.2f, 0.2f, 0.05f}, 20, 6), {at.x, at.y, 8.3f}, {1, 1, 1, 1});
    auto& o = parent.CreateChild("markerText[" + s + "]");
    o.transform.localPosition = {at.x, at.y, 8.2f};
    auto* t = o.AddComponent<mv::TextMesh>();
    t->text = s;
    t->fontSize = 32;
    t->characterSize = 0.22f / 32.0f;
    t->color = {0.1f, 0.1f, 0.2f, 1};
    t->layer = kArea2DLayer;
}

// A stretch of plasma membrane: the bilayer's heads and tails, cholesterol, an integral
// and a peripheral protein, and a sugar chain on the outer face (up).
void MembraneDrawing(mv::GameObject& board) {
    const float z = 8.5f;
    const glm::vec4 head{0.35f, 0.55f, 0.9f, 1}, tail{0.95f, 0.8f, 0.45f, 1};
    for (int i = 0; i < 16; ++i) {
        float x = -4.6f + i * 0.28f;
        if (x > -3.1f && x < -2.2f) continue;  // the integral protein's place
        for (float y : {1.9f, 0.5f}) Flat(board, "head", mv::Ellipsoid({0.12f, 0.12f, 0.05f}, 12, 4), {x, y, z}, head);
        for (float dx : {-0.04f, 0.04f}) {
            Flat(board, "tail",
                 mv::Tube({{x + dx, 1.78f, z}, {x + dx, 1.25f, z}}, mv::ConstantRadius(0.02f), 4, mv::TubeEnds::Open),
                 {0, 0, 0}, tail);
            Flat(board, "tail",
                 mv::Tube({{x + dx, 0.62f, z}, {x + dx, 1.15f, z}}, mv::ConstantRadius(0.02f), 4, mv::TubeEnds::Open),
                 {0, 0, 0}, tail);
        }
    }
    Flat(board, "cholesterol", mv::Ellipsoid({0.08f, 0.25f, 0.05f}, 12, 4), {-1.55f, 1.5f, z - 0.1f},
         {0.95f, 0.6f, 0.1f, 1});
    Flat(board, "integralProtein", mv::Ellipsoid({0.45f, 1.0f, 0.05f}, 24, 6), {-2.65f, 1.2f, z - 0.1f},
         {0.55f, 0.8f, 0.45f, 1});
    Flat(board, "peripheralProtein", mv::Ellipsoid({0.4f, 0.22f, 0.05f}, 24, 6), {-0.9f, 0.22f, z - 0.1f},
         {0.8f, 0.45f, 0.7f, 1});
    Flat(board, "sugar",
         mv::Tube({{-2.65f, 2.2f, z}, {-2.5f, 2.55f, z}, {-2.75f, 2.8f, z}}, mv::ConstantRadius(0.05f), 6,
                  mv::TubeEnds::Capped),
         {0, 0, 0}, {0.9f, 0.3f, 0.3f, 1});
    Number(board, 1, {-4.3f, 2.3f});
    Number(board, 2, {-1.55f, 2.35f});
    Number(board, 3, {-3.35f, 0.25f});
    Number(board, 4, {-0.35f, -0.05f});
    Number(board, 5, {-2.15f, 2.85f});
}

BoardLayout MembraneLayout(bool upright) {
    BoardLayout layout;
    if (upright) {
        // The membrane above, the five slots in a column, the labels in two columns under them.
        layout.pictureShift = {2.5f, 1.55f};
        layout.markerGrowth = 1.5f;
        for (int i = 0; i < 5; ++i) layout.slots.push_back({0.5f, 0.9f - 0.9f * i});
        UprightLabels(layout, 5, -3.9f);
        layout.labelSize = kUprightLabel;
        return layout;
    }
    for (int i = 0; i < 5; ++i) layout.slots.push_back({2.9f, 2.5f - 0.7f * i});
    for (int i = 0; i < 5; ++i) layout.labels.push_back({-3.2f + 3.2f * (i % 3), -1.4f - 0.8f * (i / 3)});
    layout.labelSize = {2.6f, 0.52f};
    return layout;
}

void Wrong(mv::GameObject& o, Mission3Manager& m) {
    o.AddComponent<ClickWrong3>()->mission3Manager = m.ref<Mission3Manager>();
}

}  // namespace

void BuildMission3Scene(mv::Engine& engine, const SceneContext& context, int language) {
    AddLearnerRecord(engine);
    auto& controller = engine.scenes().CreateObject("Mission3Manager");
    auto& m = *controller.AddComponent<Mission3Manager>();
    auto& canvas = ui::Root(engine, "MissionCanvas");
    MissionBuild b{engine,  context, language, MissionTexts::Load(context.contentDir, language, 3), m, canvas,
                   nullptr, nullptr, &m};
    // The mission opens with the camera flying in to its pose, already turned to the cell.
    glm::vec3 view = glm::normalize(kCellCentre - kPose);
    BuildMissionFrame(b, kPose - view * 60.0f, kCellCentre);
    if (auto* camera = m.mainCamera.get())
        if (auto* c = camera->GetComponent<mv::Camera>()) c->cullingMask = ~(1 << kArea2DLayer);

    auto& cell = BuildWholeCell(engine, "cell", kCellCentre, kCellScale);
    auto collider = [&cell](const char* name) -> mv::Collider* {
        auto* o = cell.transform.Find(name);
        return o ? o->GetComponent<mv::Collider>() : nullptr;
    };
    // Step 0: the rough reticulum (right) or the Golgi apparatus; step 2: the membrane
    // (right) or the Golgi apparatus. The membrane answers where nothing else is picked, so
    // every tap inside the cell's outline but off the Golgi apparatus reaches it.
    if (auto* c = collider("RETICULO_RUGOSO")) {
        c->enabled = true;
        auto* tap = c->gameObject().AddComponent<ClickOrganele3>();
        tap->mission1Manager = m.ref<MissionManager>();
        tap->id = 1;
        m.collidersStep0.push_back(c->ref<mv::Collider>());
    }
    if (auto* c = collider("COMPLEXO_GOLGI")) {
        c->enabled = true;
        Wrong(c->gameObject(), m);
        m.collidersStep0.push_back(c->ref<mv::Collider>());
        m.collidersStep3.push_back(c->ref<mv::Collider>());
    }
    if (auto* c = collider("MEMBRANA_PLASMATICA")) {
        auto* tap = c->gameObject().AddComponent<ClickOrganele3>();
        tap->mission1Manager = m.ref<MissionManager>();
        tap->id = 2;
        m.collidersStep3.push_back(c->ref<mv::Collider>());
    }
    // Taps beside the cell: a plate behind it, square to the view.
    auto& area = engine.scenes().CreateObject("wrongClickCollider");
    area.transform.localPosition = kCellCentre + view * 40.0f;
    area.transform.localRotation = glm::quatLookAtLH(view, glm::vec3(0, 1, 0));
    auto* plate = area.AddComponent<mv::BoxCollider>();
    plate->size = {400.0f, 400.0f, 1.0f};
    plate->center = {45.0f, 0.0f, 0.0f};  // its middle beside the cell, where a tap meets the plate
    Wrong(area, m);
    m.wrongClickCollider = area.ref();

    BuildArea2D(b);
    const bool upright = ui::PortraitCanvas(engine);
    m.minigameDrop1 = BuildLabelBoard(b, "minigameDrop1", MembraneLayout(upright), true, MembraneDrawing).gameObject().ref();
    BuildBoardGame(b);

    auto* mp = &m;
    m.quiz1 = BuildQuiz(b, "quiz1", true).gameObject().ref();
    m.quiz2 = BuildQuiz(b, "quiz2", true).gameObject().ref();
    for (int id : {2, 3, 4}) BuildMessagePanel(b, id, [mp] { mp->StartCurrentStep(); });
    const auto& rel = At(b.texts.mission, "contentREL");
    const auto& memb = At(b.texts.mission, "contentMemb");
    auto moduleOf = [](const nlohmann::json& j, int fallback) {
        return At(j, "module").is_number_integer() ? At(j, "module").get<int>() : fallback;
    };
    auto& relPanel = BuildContentPanel(b, "panelContentREL", moduleOf(rel, 8));
    auto& membPanel = BuildContentPanel(b, "panelContentMemb", moduleOf(memb, 2));
    m.panelContent = relPanel.ref();
    if (auto* hud = m.panelCurrentMission.get()) {
        mv::GameObject* r = &relPanel;
        mv::GameObject* p = &membPanel;
        m.btnOpenREL = ui::Button(engine, hud, "OpenContentREL", Str(rel, "caption"),
                                  Place{{1, 1}, {-388, -8}, {120, 96}, {1, 1}}, [r] { r->SetActive(true); })
                           .gameObject()
                           .ref();
        m.btnOpenMemb = ui::Button(engine, hud, "OpenContentMemb", Str(memb, "caption"),
                                   Place{{1, 1}, {-388, -8}, {120, 96}, {1, 1}}, [p] { p->SetActive(true); })
                            .gameObject()
                            .ref();
        for (auto* button : {m.btnOpenREL.get(), m.btnOpenMemb.get()})
            if (auto* caption = button ? ui::CaptionOf(*button) : nullptr) caption->fontSize = 24;
    }
    BuildMissionPanels(b);
}

}  // namespace moravel
