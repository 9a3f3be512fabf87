// Build indices 8, 11 and 14: mission 2 in English, Portuguese and Spanish. A cell in G1
// before the camera's first pose, a replication fork before the pose of the lagging-strand
// tap, a cell in metaphase before the pose of the phase cards; the legends, card and
// checkpoint boards and the board game in the 2D area.
#include "explorer/cell_model/cell_frame.h"
#include "missions/area2d_pointer.h"
#include "missions/key_targets.h"
#include "missions/label_board.h"
#include "missions/mission2_manager.h"
#include "missions/mission_actors.h"
#include "missions/mission_quiz.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/sphere_collider.h"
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

namespace moravel {

namespace {

using ui::Place;

// The camera starts here looking at kCellCentre, and the wrong-click plates around the nucleus are
// laid out from the same point, so a change here moves both.
constexpr glm::vec3 kStart{0.0f, 25.0f, -45.0f};
constexpr glm::vec3 kCellCentre{0.0f, 25.0f, 0.0f};
constexpr float kCellScale = 1.4f;
// The fork is not placed at this pose but 18 units ahead of it along kForkAngles, and it takes
// those angles as its own rotation. Its wrong-click plates use the pose as their eye.
constexpr glm::vec3 kForkPose{53.38f, 79.36f, 27.06f};
constexpr glm::vec3 kForkAngles{20.1777f, -159.8631f, 0.0f};
constexpr glm::vec3 kCardsPose{239.0f, 86.0f, 188.0f};
constexpr glm::vec3 kCardsAngles{13.4432f, -127.6496f, 0.0f};

// A flat drawing stroke in the 2D area.
void Stroke(mv::GameObject& parent, const std::string& name, std::vector<glm::vec3> points, float width,
            glm::vec4 colour) {
    auto& o = parent.CreateChild(name);
    auto material = std::make_shared<mv::Material>(colour);
    material->unlit = true;
    auto* r = o.AddComponent<mv::MeshRenderer>(
        std::make_shared<const mv::Mesh>(mv::Tube(points, mv::ConstantRadius(width * 0.5f), 6, mv::TubeEnds::Capped)),
        material);
    // The main camera's culling mask leaves this layer out, so a mesh without it would show up in
    // the 3D view.
    r->layer = kArea2DLayer;
}

// A filled ellipse for the 2D area, really an ellipsoid flattened to 0.05 in depth. `radii` are
// half extents, so {0.35, 0.42} draws a shape 0.7 wide and 0.84 high.
void Blob(mv::GameObject& parent, const std::string& name, glm::vec3 at, glm::vec2 radii, glm::vec4 colour) {
    auto& o = parent.CreateChild(name);
    o.transform.localPosition = at;
    auto material = std::make_shared<mv::Material>(colour);
    material->unlit = true;
    auto* r = o.AddComponent<mv::MeshRenderer>(
        std::make_shared<const mv::Mesh>(mv::Ellipsoid({radii.x, radii.y, 0.05f}, 24, 8)), material);
    r->layer = kArea2DLayer;
}

// A numbered disc. Depths step down through the drawing: strokes at 8.5, most blobs at 8.4, the
// disc at 8.3 and its number at 8.2. The disc reaches 0.05 either side of its centre, to 8.25, so
// the number still clears it.
void Marker(mv::GameObject& parent, int number, glm::vec2 at) {
    std::string n = std::to_string(number);
    Blob(parent, "marker[" + n + "]", {at.x, at.y, 8.3f}, {0.2f, 0.2f}, {1, 1, 1, 1});
    auto& o = parent.CreateChild("markerText[" + n + "]");
    o.transform.localPosition = {at.x, at.y, 8.2f};
    auto* t = o.AddComponent<mv::TextMesh>();
    t->text = n;
    t->fontSize = 32;
    // fontSize times characterSize stays 0.22, so a new font size must also replace the 32 here or
    // the number changes size on the board.
    t->characterSize = 0.22f / 32.0f;
    t->color = {0.1f, 0.1f, 0.2f, 1};
    t->layer = kArea2DLayer;
}

// The replication fork drawn for the legends board, with its numbered parts.
void ForkDrawing(mv::GameObject& board) {
    const glm::vec4 blue{0.25f, 0.45f, 0.85f, 1}, orange{0.95f, 0.55f, 0.15f, 1}, red{0.85f, 0.15f, 0.25f, 1};
    const float z = 8.5f;
    Stroke(board, "parental1", {{-4.7f, 1.15f, z}, {-2.6f, 1.15f, z}}, 0.08f, blue);
    Stroke(board, "parental2", {{-4.7f, 0.85f, z}, {-2.6f, 0.85f, z}}, 0.08f, blue);
    Stroke(board, "upperTemplate", {{-2.6f, 1.15f, z}, {-0.2f, 2.4f, z}}, 0.08f, blue);
    Stroke(board, "lowerTemplate", {{-2.6f, 0.85f, z}, {-0.2f, -0.4f, z}}, 0.08f, blue);
    Stroke(board, "leading", {{-2.1f, 1.15f, z}, {-0.2f, 2.15f, z}}, 0.08f, orange);
    for (int i = 0; i < 2; ++i) {
        // Each fragment runs 0.65 along x and its primer another 0.2. The first pair spans -1.95
        // to -1.1 and the second starts at -1.0, which leaves a gap of 0.1 between them.
        float x0 = -1.95f + i * 0.95f;
        // The line of lowerTemplate, which falls 1.25 over 2.4 from (-2.6, 0.85), raised by 0.25
        // so the fragments run parallel above it. At x = -1.95 it gives 0.85 - 0.34 + 0.25 = 0.76.
        // If the ends of that stroke move, these numbers must follow.
        auto y = [](float x) { return 0.85f - (x + 2.6f) * (1.25f / 2.4f) + 0.25f; };
        Stroke(board, "fragment[" + std::to_string(i) + "]", {{x0, y(x0), z}, {x0 + 0.65f, y(x0 + 0.65f), z}}, 0.08f,
               orange);
        Stroke(board, "primer[" + std::to_string(i) + "]",
               {{x0 + 0.65f, y(x0 + 0.65f), z}, {x0 + 0.85f, y(x0 + 0.85f), z}}, 0.1f, red);
    }
    Blob(board, "topoisomerase", {-3.7f, 1.0f, z}, {0.35f, 0.42f}, {0.75f, 0.45f, 0.85f, 1});
    Blob(board, "helicase", {-2.55f, 1.0f, z - 0.1f}, {0.3f, 0.38f}, {0.55f, 0.85f, 0.35f, 1});
    Blob(board, "polymeraseLeading", {-0.8f, 1.95f, z - 0.1f}, {0.4f, 0.3f}, {0.95f, 0.85f, 0.25f, 1});
    Blob(board, "polymeraseLagging", {-1.2f, 0.35f, z - 0.1f}, {0.4f, 0.3f}, {0.95f, 0.85f, 0.25f, 1});
    Blob(board, "primase", {-2.1f, 0.25f, z - 0.1f}, {0.25f, 0.25f}, {0.95f, 0.4f, 0.5f, 1});
    Blob(board, "ligase", {-0.45f, -0.05f, z - 0.1f}, {0.22f, 0.22f}, {0.3f, 0.8f, 0.8f, 1});
    for (int i = 0; i < 3; ++i)
        Blob(board, "ssb[" + std::to_string(i) + "]", {-2.3f + i * 0.3f, 0.55f - i * 0.15f, z - 0.1f}, {0.1f, 0.1f},
             {0.6f, 0.6f, 0.7f, 1});
    // Eleven marks, the same count as the slots and the labels that LegendsLayout makes in either
    // orientation; the three have to change together.
    const std::pair<int, glm::vec2> marks[] = {{1, {-0.35f, 2.6f}},  {2, {-0.1f, -0.75f}}, {3, {-0.8f, 1.45f}},
                                               {4, {-0.3f, 0.35f}},  {5, {-1.5f, -0.35f}}, {6, {-2.45f, -0.05f}},
                                               {7, {-0.75f, 0.95f}}, {8, {-1.2f, -0.05f}}, {9, {-2.55f, 1.6f}},
                                               {10, {-2.0f, -0.4f}}, {11, {-3.7f, 1.65f}}};
    for (auto& [n, at] : marks) Marker(board, n, at);
}

// Positions for the eleven slots and labels of the legends board, as one arrangement for an
// upright canvas and another for landscape. Both fill the slots column by column, six and then
// five, but the labels row by row.
BoardLayout LegendsLayout(bool upright) {
    BoardLayout layout;
    if (upright) {
        // The fork above, six rows of slots in two columns, six rows of labels under them.
        layout.pictureScale = 0.9f;
        layout.pictureShift = {2.1f, 1.99f};
        layout.markerGrowth = 1.6f;
        // Index 5 ends the left column at y = 0.8 - 4.2 = -3.4, and index 6 starts the right
        // column back at 0.8.
        for (int i = 0; i < 11; ++i) layout.slots.push_back({i < 6 ? -2.6f : 2.6f, 0.8f - 0.84f * (i % 6)});
        // Even indices go left and odd ones right, with i / 2 as the row. The first row at -4.25
        // stays below the lowest slot at -3.4, and index 10 stands alone on the left at -8.25.
        for (int i = 0; i < 11; ++i) layout.labels.push_back({i % 2 ? 2.6f : -2.6f, -4.25f - 0.8f * (i / 2)});
        layout.labelSize = kUprightLabel;
        return layout;
    }
    for (int i = 0; i < 11; ++i) layout.slots.push_back({i < 6 ? 1.3f : 3.85f, 2.5f - 0.6f * (i % 6)});
    // Four labels to a row: index 10 is column 2 of row 2, at (1.2, -3.1). With a pitch of 2.4 and
    // labels 2.0 wide, neighbours are 0.4 apart.
    for (int i = 0; i < 11; ++i) layout.labels.push_back({-3.6f + 2.4f * (i % 4), -1.5f - 0.8f * (i / 4)});
    layout.labelSize = {2.0f, 0.5f};
    return layout;
}

// Three slots and three labels. Landscape stacks the slots at y = 2.0, 0.6 and -0.8 and sets the
// labels in one row beneath them; upright takes the shared grid instead.
BoardLayout CheckpointLayout(bool upright) {
    if (upright) return GridLayout(3, 3, true);
    BoardLayout layout;
    for (int i = 0; i < 3; ++i) layout.slots.push_back({2.0f, 2.0f - 1.4f * i});
    for (int i = 0; i < 3; ++i) layout.labels.push_back({-3.2f + 3.2f * i, -2.6f});
    layout.labelSize = {2.8f, 0.56f};
    layout.slotCaptions = true;
    return layout;
}

// The wrong-click frame: four plates around a hole, square to the view from `eye`.
void WrongFrame(mv::GameObject& area, Mission2Manager& m, const std::string& name, glm::vec3 eye, glm::vec3 target,
                float hole) {
    // `eye` and `target` must differ, or the normalisation yields no valid direction. The view
    // must not run straight up or down either, since the rotation below uses the y axis as its up
    // vector.
    glm::vec3 forward = glm::normalize(target - eye);
    glm::quat turn = glm::quatLookAtLH(forward, glm::vec3(0, 1, 0));
    const float plate = 60.0f;
    const glm::vec2 offsets[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        auto& o = area.CreateChild(name + "[" + std::to_string(i) + "]");
        // `hole` is the full width of the opening. For the fork, with a hole of 8, the plate
        // centres lie (60 + 8) / 2 = 34 from the axis and their inner edges 34 - 30 = 4 from it.
        // The side plates and the upper and lower ones overlap at the corners, so no gap opens
        // there.
        glm::vec2 d = offsets[i] * (plate + hole) * 0.5f;
        // The plates stand 10 units beyond the target as seen from `eye`, which keeps them behind
        // what the learner should tap.
        o.transform.localPosition = target + forward * 10.0f + turn * glm::vec3(d.x, d.y, 0.0f);
        o.transform.localRotation = turn;
        auto* c = o.AddComponent<mv::BoxCollider>();
        c->size = {plate, plate, 0.5f};
        o.AddComponent<ClickWrong2>()->mission1Manager = m.ref<MissionManager>();
    }
}

}  // namespace

// Builds the scene around one Mission2Manager, which is created first because the later steps
// store their references in it. BuildMissionFrame then supplies the camera, the head-up panel and
// the message slots that the code below relies on, and BuildMissionPanels has to close the build.
void BuildMission2Scene(mv::Engine& engine, const SceneContext& context, int language) {
    AddLearnerRecord(engine);
    auto& controller = engine.scenes().CreateObject("Mission2Manager");
    auto& m = *controller.AddComponent<Mission2Manager>();
    auto& canvas = ui::Root(engine, "MissionCanvas");
    MissionBuild b{engine,  context, language, MissionTexts::Load(context.contentDir, language, 2), m, canvas,
                   nullptr, nullptr, &m};
    BuildMissionFrame(b, kStart, kCellCentre);
    // kArea2DLayer is a bit index, not a mask: clearing that one bit lets this camera draw every
    // layer except the 2D area's.
    if (auto* camera = m.mainCamera.get())
        if (auto* c = camera->GetComponent<mv::Camera>()) c->cullingMask = ~(1 << kArea2DLayer);

    // 3D sets.
    auto& cell = BuildWholeCell(engine, "g1Cell", kCellCentre, kCellScale);
    glm::vec3 forkAt = kForkPose + ForwardOf(kForkAngles) * 18.0f;
    auto& fork = BuildReplicationFork(engine, "replicationFork", forkAt, mv::Euler(kForkAngles));
    BuildMitoticCell(engine, "metaphaseCell", kCardsPose + ForwardOf(kCardsAngles) * 40.0f, 1.3f);

    // The tap steps: the nucleus at step 1 and the lagging strand at step 4, inside frames of
    // wrong-click plates.
    auto& area = engine.scenes().CreateObject("wrongClickCollider");
    // The nucleus and both frames hang under this object and are given world positions as local
    // ones. That holds only while the object itself stays unmoved, unturned and unscaled.
    m.wrongClickCollider = area.ref();
    glm::vec3 nucleusAt = cell.transform.TransformPoint(kCellFrame.nucleusCentre);
    auto& nucleus = area.CreateChild("NUCLEO");
    nucleus.transform.localPosition = nucleusAt;
    // The sphere is not a child of the cell, so it does not inherit the cell's scale and the
    // radius is multiplied by hand. TransformPoint has already applied the scale to the centre.
    nucleus.AddComponent<mv::SphereCollider>()->radius = kCellFrame.nucleusRadius * kCellScale;
    nucleus.AddComponent<ClickOrganele2>()->mission1Manager = m.ref<MissionManager>();
    nucleus.AddComponent<KeyTarget>();
    // A hole 2.2 radii wide puts the inner edges of the plates 1.1 radii from the line of sight,
    // just outside the nucleus.
    WrongFrame(area, m, "wrongClickCollider.cell", kStart, nucleusAt, 2.2f * kCellFrame.nucleusRadius * kCellScale);
    WrongFrame(area, m, "wrongClickCollider.fork", kForkPose, forkAt, 8.0f);
    // Switching off the parent keeps the nucleus and all eight plates from taking taps until it is
    // activated through wrongClickCollider.
    area.SetActive(false);
    struct StrandShape {
        const char* name;
        glm::vec3 centre;
        glm::vec3 size;
        // Marks the correct answer, not a side: it decides whether the strand gets ClickOrganele2
        // or ClickWrong2.
        bool right;
    };
    const StrandShape strands[] = {{"laggingStrand", {4.6f, -2.4f, 0}, {7.5f, 1.6f, 1.5f}, true},
                                   {"leadingStrand", {4.5f, 2.4f, 0}, {7.5f, 1.6f, 1.5f}, false}};
    for (int i = 0; i < 2; ++i) {
        auto* strand = fork.transform.Find(strands[i].name);
        // A strand that is not found is skipped, and its entry in collidersStep4 is then not set
        // here.
        if (!strand) continue;
        auto* c = strand->AddComponent<mv::BoxCollider>();
        c->center = strands[i].centre;
        c->size = strands[i].size;
        // The strands belong to the fork, so deactivating wrongClickCollider does not reach them.
        // Their boxes start disabled one by one, and the manager gets them by index: 0 for the
        // lagging strand, 1 for the leading one.
        c->enabled = false;
        m.collidersStep4[i] = c->ref<mv::Collider>();
        if (strands[i].right) strand->AddComponent<ClickOrganele2>()->mission1Manager = m.ref<MissionManager>();
        else strand->AddComponent<ClickWrong2>()->mission1Manager = m.ref<MissionManager>();
        strand->AddComponent<KeyTarget>();
    }
    // The fork's enzymes in view beside the strands.
    for (const char* enzyme :
         {"helicase", "topoisomerase", "polymeraseLeading", "polymeraseLagging", "primase", "ligase"})
        if (auto* o = fork.transform.Find(std::string("replicationFork.") + enzyme))
            o->AddComponent<KeyTarget>()->standsIn = true;

    // 2D area: boards and the board game.
    BuildArea2D(b);
    // Read once, so the boards below take their layout from the canvas's orientation at the time
    // the scene is built.
    const bool upright = ui::PortraitCanvas(engine);
    m.minigameLegendas = BuildLabelBoard(b, "minigameLegendas", LegendsLayout(upright), false, ForkDrawing).gameObject().ref();
    m.minigameCartas1 = BuildLabelBoard(b, "minigameCartas1", GridLayout(4, 4, upright), false).gameObject().ref();
    m.minigameCartas2 = BuildLabelBoard(b, "minigameCartas2", GridLayout(4, 4, upright), false).gameObject().ref();
    m.minigameDrop4 = BuildLabelBoard(b, "minigameDrop4", CheckpointLayout(upright), false).gameObject().ref();
    BuildBoardGame(b);

    // Panels over the 3D view.
    auto* mp = &m;
    m.btnBegin = ui::Button(engine, &canvas, "ClickBtnBegin", Str(b.texts.mission, "begin"),
                            Place{{0.5f, 0}, {0, 60}, {360, 110}, {0.5f, 0}}, [mp] { mp->ClickBtnBegin(); })
                     .gameObject()
                     .ref();
    // The name is also the key of the quiz in the mission's texts, and `false` selects the Quiz2
    // component. With large text, each call also queues a layout step in b.footPanels that waits
    // for the head-up panel's height.
    m.quiz1 = BuildQuiz(b, "quiz1", false).gameObject().ref();
    m.quiz2 = BuildQuiz(b, "quiz2", false).gameObject().ref();
    m.quiz3 = BuildQuiz(b, "quiz3", false).gameObject().ref();
    // The ids index panelsMessage, which BuildMissionFrame sized to 8, so 7 is the highest that
    // fits. Closing one of these panels hides it and then starts the current step.
    for (int id : {3, 5, 7}) BuildMessagePanel(b, id, [mp] { mp->StartCurrentStep(); });
    const auto& content = At(b.texts.mission, "content");
    // A module that is absent or not an integer falls back to 5.
    int module = At(content, "module").is_number_integer() ? At(content, "module").get<int>() : 5;
    m.panelContent = BuildContentPanel(b, "panelContent", module).ref();
    // The button has to be a direct child of the head-up panel: BuildMissionPanels finds it among
    // the panel's children and moves it for upright or large-text layouts.
    if (auto* hud = m.panelCurrentMission.get())
        m.btnOpenConteudo =
            ui::Button(
                engine, hud, "OpenContent(true)", Str(content, "caption"), Place{{1, 1}, {-388, -8}, {120, 96}, {1, 1}},
                [mp] { mp->OpenContent(true); }, ui::theme::primary)
                .gameObject()
                .ref();
    // The large-text layout measures the captions of the head-up panel's buttons at size 24, so
    // this size has to agree with it.
    if (auto* button = m.btnOpenConteudo.get())
        if (auto* caption = ui::CaptionOf(*button)) caption->fontSize = 24;
    // Must come after the quizzes and the content button: it works out the head-up panel's final
    // height, places that button and runs the layout steps the quizzes queued. A quiz built later
    // would never have its step run.
    BuildMissionPanels(b);
}

}  // namespace moravel
