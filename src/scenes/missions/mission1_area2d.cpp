// Mission 1's 2D area: the DNA board and the transcription board (the second one seen
// through the zoomed camera), the signal-recognition layer with its ribosome templates, the
// Golgi of the enzyme game with its enzyme and receptor templates and phosphates, and the
// coated vesicles of the clathrin game.
#include "missions/area2d_pointer.h"
#include "missions/board_game.h"
#include "missions/key_targets.h"
#include "missions/mission1_actors.h"
#include "missions/mission1_layout.h"
#include "missions/mission1_manager.h"
#include "missions/mission1_minigames.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/text_mesh.h"
#include "platform/ui/utf8.h"
#include "scenes/missions/mission1_parts.h"
#include "scenes/panel_flow.h"
#include "scenes/ui_kit.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace moravel {

namespace {

using ui::Place;
namespace theme = ui::theme;

// The clathrin game gives its vesicles' first two path points in the area's own space and
// shifts them by this much into the world: the area sits there.
constexpr glm::vec3 kOrigin{1000.0f, 1000.0f, 1000.0f};
constexpr float kZ = 8.039978f;
constexpr glm::vec3 kZoom{-1.78f, 1.227f, 0.0f};  // where the camera looks at board 2
constexpr float kBoard2Zoom = 0.86f / 5.0f;         // board 2's units per unit of the other games
// Upright the area shows 9.8 units across and 17.4 high; the head-up panel takes the top
// 3.9 units, so the games keep under kUprightTop.
constexpr float kUprightTop = 4.55f;
constexpr float kUprightPiece = 1.6f;  // growth of the falling games' pieces (to 48 dp and more)

Mission1Layout UprightLayout() {
    Mission1Layout l;
    // Ribosomes fall on the right under the head-up panel to above the particles; the
    // caught ones line up on the left.
    l.ribosomeFromX = -0.5f;
    l.ribosomeToX = 4.1f;
    l.ribosomeTopY = kUprightTop - 0.75f;
    l.ribosomeBottomY = -5.6f;
    l.caughtX = -4.4f;
    l.caughtStep = 0.7f;
    // Receptors fall down the left of the Golgi.
    l.receptorFromX = -4.3f;
    l.receptorToX = -3.7f;
    l.receptorY = kUprightTop - 0.5f;
    return l;
}

// A picture drawn at its own coordinates, placed by the board's layout: scaled about the
// area's origin and shifted, its numbered markers grown about their own centres.
void PlacePicture(mv::GameObject& o, const BoardLayout& layout) {
    auto& t = o.transform;
    t.localPosition = glm::vec3(glm::vec2(t.localPosition) * layout.pictureScale + layout.pictureShift, t.localPosition.z);
    bool marker = o.name.find(".marker[") != std::string::npos;
    t.localScale *= layout.pictureScale * (marker ? layout.markerGrowth : 1.0f);
}

// Landscape: the slots in a column, the labels in a column beside them.
BoardLayout ColumnLayout(int slots, int labels, glm::vec2 slotAt, glm::vec2 labelAt, float spacing, glm::vec2 size) {
    BoardLayout layout;
    for (int i = 0; i < slots; ++i) layout.slots.push_back(slotAt - glm::vec2(0, spacing * i));
    for (int i = 0; i < labels; ++i) layout.labels.push_back(labelAt - glm::vec2(0, spacing * i));
    layout.labelSize = size;
    return layout;
}

// Upright: the picture (of `height` once scaled by 0.8, centred at `centre` of its own
// coordinates) at the top, the slots in two columns under it, the labels in two columns
// under those, numbered across.
BoardLayout UprightBoard(int slots, int labels, glm::vec2 centre, float height) {
    BoardLayout layout;
    layout.pictureScale = 0.8f;
    layout.markerGrowth = 1.4f;
    const float middle = kUprightTop - height * 0.5f;
    layout.pictureShift = glm::vec2(0.0f, middle) - centre * layout.pictureScale;
    const float row = kUprightLabel.y + 0.16f, firstSlot = middle - height * 0.5f - 0.3f - kUprightLabel.y * 0.5f;
    for (int i = 0; i < slots; ++i) layout.slots.push_back({i % 2 ? 2.45f : -2.45f, firstSlot - row * (i / 2)});
    UprightLabels(layout, labels, firstSlot - row * ((slots + 1) / 2) - 0.3f);
    layout.labelSize = kUprightLabel;
    return layout;
}

// A layout for the whole view, shrunk into the camera's zoom on `centre`.
BoardLayout Zoomed(BoardLayout layout, glm::vec2 centre, float zoom) {
    for (auto* points : {&layout.slots, &layout.labels})
        for (auto& p : *points) p = centre + p * zoom;
    layout.labelSize *= zoom;
    layout.pictureShift = centre * (1.0f - layout.pictureScale) + layout.pictureShift * zoom;
    return layout;
}

mv::GameObject& Blob(mv::GameObject& parent, const std::string& name, glm::vec3 at, glm::vec2 radii, glm::vec4 colour) {
    auto& o = parent.CreateChild(name);
    o.transform.localPosition = at;
    auto material = std::make_shared<mv::Material>(colour);
    material->unlit = true;
    o.AddComponent<mv::MeshRenderer>(std::make_shared<const mv::Mesh>(mv::Ellipsoid({radii.x, radii.y, 0.02f}, 24, 6)),
                                     material)
        ->layer = kArea2DLayer;
    return o;
}

mv::GameObject& Stroke(mv::GameObject& parent, const std::string& name, std::vector<glm::vec3> points, float width,
                       glm::vec4 colour) {
    auto& o = parent.CreateChild(name);
    auto material = std::make_shared<mv::Material>(colour);
    material->unlit = true;
    o.AddComponent<mv::MeshRenderer>(
         std::make_shared<const mv::Mesh>(mv::Tube(points, mv::ConstantRadius(width * 0.5f), 6, mv::TubeEnds::Capped)),
         material)
        ->layer = kArea2DLayer;
    return o;
}

mv::BoxCollider& Box2D(mv::GameObject& o, glm::vec2 size, bool trigger, const std::string& tag) {
    auto* c = o.AddComponent<mv::BoxCollider>();
    c->size = {size.x, size.y, 0.3f};
    c->isTrigger = trigger;
    c->layer = kArea2DLayer;
    o.tag = tag;
    return *c;
}

void Number(mv::GameObject& parent, int n, glm::vec2 at, float height) {
    Area2DText(parent, parent.name + ".marker[" + std::to_string(n) + "]", std::to_string(n), {at.x, at.y, 7.95f},
               height);
}

// The DNA ladder of board 1, one mesh so that it fades as one picture.
void DnaPicture(mv::GameObject& area, mv::GameObject& board, Mission1Manager& m) {
    const glm::vec4 phosphate{0.98f, 0.80f, 0.25f, 1}, sugar{0.35f, 0.55f, 0.90f, 1};
    const glm::vec4 bases[] = {
        {0.90f, 0.30f, 0.30f, 1}, {0.30f, 0.75f, 0.40f, 1}, {0.95f, 0.55f, 0.15f, 1}, {0.55f, 0.35f, 0.80f, 1}};
    // DNAimg is the picture's plate, the one piece that fades; the ladder goes with the board.
    auto& dna = Area2DQuad(area, "DNAimg", {4.4f, 7.4f}, {-3.0f, -0.95f, 8.7f}, {0.93f, 0.95f, 1.0f, 1});
    auto add = [&](const std::string& name, mv::Mesh mesh, glm::vec4 c, glm::vec3 at) {
        auto& o = board.CreateChild("DNAimg." + name);
        at.z += 8.6f;
        o.transform.localPosition = at;
        auto material = std::make_shared<mv::Material>(c);
        material->unlit = true;
        o.AddComponent<mv::MeshRenderer>(std::make_shared<const mv::Mesh>(std::move(mesh)), material)->layer =
            kArea2DLayer;
    };
    for (int i = 0; i < 5; ++i) {
        float y = 1.6f - 1.3f * i;
        for (int side = 0; side < 2; ++side) {
            float x = side == 0 ? -4.4f : -1.6f;
            add("phosphate" + std::to_string(side) + std::to_string(i), mv::Ellipsoid({0.22f, 0.22f, 0.02f}, 16, 4),
                phosphate, {x, y + 0.5f, 0});
            add("sugar" + std::to_string(side) + std::to_string(i), mv::Ellipsoid({0.3f, 0.22f, 0.02f}, 5, 2), sugar,
                {x, y, 0});
        }
        int pair = i % 2;  // A-T, then C-G
        add("base" + std::to_string(i) + "a", mv::Box({0.8f, 0.3f, 0.02f}), bases[pair * 2], {-3.55f, y, 0});
        add("base" + std::to_string(i) + "b", mv::Box({0.8f, 0.3f, 0.02f}), bases[pair * 2 + 1], {-2.45f, y, 0});
        for (int h = 0; h < 2 + pair; ++h)
            add("bond" + std::to_string(i) + std::to_string(h), mv::Box({0.2f, 0.04f, 0.02f}), {0.2f, 0.2f, 0.3f, 1},
                {-3.0f, y - 0.08f + 0.08f * h, -0.01f});
    }
    m.DNAimg = dna.ref();
    // Numbered parts: phosphate, deoxyribose, adenine, thymine, cytosine, guanine, hydrogen bonds.
    const glm::vec2 marks[] = {{-4.85f, 2.1f},   {-4.95f, 1.6f},   {-3.55f, 2.0f}, {-2.45f, 2.0f},
                               {-3.55f, -0.25f}, {-2.45f, -0.25f}, {-3.0f, -2.35f}};
    for (int i = 0; i < 7; ++i) Number(board, i + 1, marks[i], 0.32f);
}

// Transcription drawn small inside the zoomed window of board 2.
void TranscriptionPicture(mv::GameObject& board) {
    const float z = 8.4f;
    glm::vec2 c{kZoom.x, kZoom.y - 0.3f};
    Stroke(board, "codingStrand", {{c.x - 1.45f, c.y + 0.28f, z}, {c.x - 0.45f, c.y + 0.28f, z}}, 0.025f,
           {0.25f, 0.45f, 0.85f, 1});
    Stroke(board, "templateStrand", {{c.x - 1.45f, c.y + 0.05f, z}, {c.x - 0.45f, c.y + 0.05f, z}}, 0.025f,
           {0.15f, 0.3f, 0.6f, 1});
    Area2DQuad(board, "promoter", {0.22f, 0.32f}, {c.x - 1.3f, c.y + 0.17f, z + 0.05f}, {0.8f, 0.85f, 0.9f, 1});
    Blob(board, "tfebDrawing", {c.x - 1.3f, c.y + 0.45f, z - 0.02f}, {0.1f, 0.07f}, {0.98f, 0.45f, 0.2f, 1});
    Blob(board, "polymerase", {c.x - 0.85f, c.y + 0.17f, z - 0.02f}, {0.18f, 0.16f}, {0.55f, 0.85f, 0.35f, 1});
    Stroke(board, "messenger",
           {{c.x - 0.85f, c.y + 0.05f, z - 0.03f},
            {c.x - 0.9f, c.y - 0.25f, z - 0.03f},
            {c.x - 0.7f, c.y - 0.5f, z - 0.03f}},
           0.02f, {0.95f, 0.25f, 0.35f, 1});
    Blob(board, "riboseDot", {c.x - 0.72f, c.y - 0.5f, z - 0.04f}, {0.035f, 0.035f}, {0.35f, 0.55f, 0.9f, 1});
    Blob(board, "uracilDot", {c.x - 0.88f, c.y - 0.3f, z - 0.04f}, {0.03f, 0.03f}, {0.9f, 0.75f, 0.2f, 1});
    // Template, coding, polymerase, promoter, messenger RNA, ribose, uracil, TFEB.
    const glm::vec2 marks[] = {{-0.5f, -0.07f}, {-0.5f, 0.38f},  {-0.78f, 0.38f}, {-1.46f, 0.0f},
                               {-0.6f, -0.62f}, {-0.6f, -0.42f}, {-1.0f, -0.32f}, {-1.45f, 0.5f}};
    for (int i = 0; i < 8; ++i) Number(board, i + 1, c + marks[i], 0.07f);
}

struct BoardFields {
    std::vector<int>& correctAnswers;
    std::vector<mv::Ref<DragAndDropMission>>& slots;
    std::vector<mv::Ref<mv::GameObject>>& slotPlaces;
};

int Count(const nlohmann::json& j) { return j.is_array() ? static_cast<int>(j.size()) : 0; }

// A label board: its picture, its slots with their numbers and its labels, from the
// mission's texts.
mv::GameObject& Board(MissionBuild& b, Mission1Manager& m, const std::string& name, int step, BoardFields fields,
                      const BoardLayout& layout, const std::function<void(mv::GameObject&)>& picture) {
    const auto& board = At(At(b.texts.mission, "boards"), name);
    auto& root = b.area2D->CreateChild(name);
    picture(root);
    for (auto& child : root.transform.children()) PlacePicture(*child, layout);
    const glm::vec2 labelSize = layout.labelSize;
    const auto& slots = At(board, "slots");
    for (size_t i = 0; i < layout.slots.size() && i < slots.size(); ++i) {
        glm::vec2 at = layout.slots[i];
        auto& slot =
            Area2DQuad(root, name + ".slotPlaces[" + std::to_string(i) + "]",
                       labelSize + glm::vec2(0.04f * labelSize.y), {at.x, at.y, 8.05f}, {0.85f, 0.89f, 0.97f, 1});
        Area2DText(root, name + ".slotText[" + std::to_string(i) + "]", Str(slots[i], "text"),
                   {at.x - labelSize.x * 0.5f - 0.1f * labelSize.y, at.y, 8.0f}, labelSize.y * 0.6f,
                   mv::TextAnchor::MiddleRight);
        fields.slotPlaces.push_back(slot.ref());
        slot.AddComponent<KeyZone>()->game = name;
        fields.correctAnswers.push_back(At(slots[i], "expects").is_number_integer() ? At(slots[i], "expects").get<int>()
                                                                                    : -1);
    }
    fields.slots.resize(fields.slotPlaces.size());
    const auto& labels = At(board, "labels");
    for (size_t i = 0; i < layout.labels.size() && i < labels.size(); ++i) {
        glm::vec2 at = layout.labels[i];
        auto& label = Area2DQuad(root, Str(labels[i], "name"), labelSize, {at.x, at.y, 8.0f}, {1.0f, 0.86f, 0.45f, 1});
        Area2DCollider(label, labelSize);
        std::string text = Str(labels[i], "text");
        float letters = static_cast<float>(mv::DecodeUtf8(text).size());
        float height = std::min(labelSize.y * 0.5f, labelSize.x * 0.9f / (0.5f * std::max(letters, 1.0f)));
        Area2DText(label, label.name + ".text", text, {0, 0, -0.03f}, height);
        auto* drag = label.AddComponent<DragAndDropMission>();
        drag->manager = m.ref<Mission1Manager>();
        drag->currentStep = step;
        label.AddComponent<KeyTarget>()->game = name;
        drag->id = At(labels[i], "id").is_number_integer() ? At(labels[i], "id").get<int>() : -1;
    }
    root.SetActive(false);
    return root;
}

void BuildBoards(MissionBuild& b, Mission1Manager& m, bool upright) {
    auto& white = Area2DQuad(*b.area2D, "whiteBG", {30.0f, upright ? 20.0f : 16.0f}, {0, 0, 9.0f}, {1, 1, 1, 1});
    white.SetActive(false);
    m.whiteBG = white.ref();
    const auto& boards = At(b.texts.mission, "boards");
    const auto& one = At(boards, "dragAndDrop1");
    const int slots1 = Count(At(one, "slots")), labels1 = Count(At(one, "labels"));
    // The DNA picture's plate: 4.4 × 7.4 about (−3, −0.95).
    const BoardLayout layout1 = upright ? UprightBoard(slots1, labels1, {-3.0f, -0.95f}, 7.4f * 0.8f)
                                        : ColumnLayout(slots1, labels1, {0.3f, 2.0f}, {3.5f, 2.0f}, 1.0f, {2.3f, 0.6f});
    auto& board1 = Board(b, m, "dragAndDrop1", 2, {m.correctAnswers, m.slots, m.slotPlaces}, layout1,
                         [&](mv::GameObject& root) {
                             DnaPicture(*b.area2D, root, m);
                             PlacePicture(*m.DNAimg, layout1);
                         });
    m.DNAimg->SetActive(false);
    m.dragAndDrop1 = board1.ref();
    const auto& two = At(boards, "dragAndDrop2");
    const int slots2 = Count(At(two, "slots")), labels2 = Count(At(two, "labels"));
    // The transcription drawing: 1.0 × 1.12 about the zoom's (−0.95, −0.36), seen at the zoom.
    const glm::vec2 zoom(kZoom);
    const BoardLayout layout2 =
        upright ? Zoomed(UprightBoard(slots2, labels2, glm::vec2(-0.95f, -0.36f) / kBoard2Zoom,
                                      1.12f / kBoard2Zoom * 0.8f),
                         zoom, kBoard2Zoom)
                : ColumnLayout(slots2, labels2, zoom + glm::vec2(0.05f, 0.34f), zoom + glm::vec2(0.72f, 0.34f), 0.145f,
                               {0.5f, 0.12f});
    auto& board2 = Board(b, m, "dragAndDrop2", 3, {m.correctAnswers2, m.slots2, m.slotPlaces2}, layout2,
                         [](mv::GameObject& root) { TranscriptionPicture(root); });
    m.dragAndDrop2 = board2.ref();
}

// A ribosome of the signal-recognition game; with the signal strand it can take the particle.
mv::GameObject& Ribosome2D(mv::Engine& e, mv::GameObject* parent, const std::string& name, bool strand) {
    auto& o = e.scenes().CreateObject(name, parent);
    Blob(o, name + ".large", {0, 0.12f, 0}, {0.42f, 0.3f}, {0.2f, 0.45f, 0.85f, 1});
    Blob(o, name + ".small", {0, -0.2f, -0.01f}, {0.36f, 0.16f}, {0.35f, 0.7f, 0.95f, 1});
    Stroke(o, name + ".mrna", {{-0.55f, -0.28f, -0.02f}, {0.55f, -0.28f, -0.02f}}, 0.05f, {0.95f, 0.25f, 0.35f, 1});
    if (strand)
        Stroke(o, name + ".signal",
               {{0, 0.4f, -0.02f}, {0.12f, 0.55f, -0.02f}, {-0.05f, 0.7f, -0.02f}, {0.1f, 0.85f, -0.02f}}, 0.06f,
               {0.95f, 0.8f, 0.2f, 1});
    Box2D(o, {0.9f, 1.0f}, true, strand ? "Ribossomo" : "RibossomoSemFita");
    o.AddComponent<KeyZone>()->game = "minigameDragPRS";
    return o;
}

void BuildSignalRecognition(MissionBuild& b, Mission1Manager& m, bool upright) {
    auto& e = b.engine;
    auto& layer = b.area2D->CreateChild("minigameDragPRS");
    m.minigameDragPRS = layer.ref();
    m.ribossomoPrefab = "ribossomoPrefab";
    m.ribossomoSemFitaPrefab = "ribossomoSemFitaPrefab";
    e.scenes().RegisterTemplate(m.ribossomoPrefab, [](mv::Engine& en, mv::GameObject* parent) -> mv::GameObject& {
        return Ribosome2D(en, parent, "ribossomo", true);
    });
    e.scenes().RegisterTemplate(m.ribossomoSemFitaPrefab,
                                [](mv::Engine& en, mv::GameObject* parent) -> mv::GameObject& {
                                    return Ribosome2D(en, parent, "ribossomoSemFita", false);
                                });
    auto& first = Ribosome2D(e, &layer, "ribossomo1", true);
    first.transform.localPosition = {1.4f, m.layout2D.ribosomeTopY, 8.0f};
    first.transform.localScale = glm::vec3(1.5f);
    m.ribossomo1 = first.ref();
    Area2DQuad(layer, "minigameDragPRS.membrane", {8.0f, 0.3f}, {-3.0f, 0.4f, 8.3f}, {0.85f, 0.55f, 0.65f, 1});
    // A particle for each ribosome to catch, and one to spare; upright in a row of larger
    // ones at the foot.
    for (int i = 0; i < 6; ++i) {
        auto& prs = layer.CreateChild("PRS[" + std::to_string(i) + "]");
        prs.transform.localPosition = upright ? glm::vec3(-3.75f + 1.5f * i, -7.4f, 7.9f)
                                              : glm::vec3(-6.2f + 0.75f * i, -4.0f, 7.9f);
        if (upright) prs.transform.localScale = glm::vec3(kUprightPiece);
        Blob(prs, prs.name + ".body", {}, {0.3f, 0.22f}, {0.95f, 0.45f, 0.75f, 1});
        Area2DText(prs, prs.name + ".text", "SRP", {0, 0, -0.03f}, 0.16f);
        Box2D(prs, {0.6f, 0.45f}, false, "Untagged");
        prs.AddComponent<DragPRS>()->manager = m.ref<Mission1Manager>();
        prs.AddComponent<KeyTarget>()->game = "minigameDragPRS";
    }
    layer.SetActive(false);
}

// An enzyme on its way through the Golgi: plain, with its sugar chain, with its phosphate.
mv::GameObject& Enzyme2D(mv::Engine& e, mv::GameObject* parent, const std::string& name, float scale) {
    auto& o = e.scenes().CreateObject(name, parent);
    o.transform.localScale = glm::vec3(scale);
    Box2D(o, {0.6f, 0.6f}, true, "Enzyme");
    o.AddComponent<KeyZone>()->game = "minigameEnzymeP";
    auto* enzyme = o.AddComponent<Enzyme>();
    auto& plain = Blob(o, name + ".enzima0", {}, {0.26f, 0.22f}, {0.55f, 0.85f, 0.35f, 1});
    auto& sugar = Blob(o, name + ".enzima1", {}, {0.26f, 0.22f}, {0.35f, 0.75f, 0.55f, 0});
    Stroke(sugar, name + ".chain", {{0.2f, 0.1f, -0.01f}, {0.35f, 0.25f, -0.01f}, {0.3f, 0.4f, -0.01f}}, 0.06f,
           {0.3f, 0.45f, 0.9f, 1});
    auto& marked = Blob(o, name + ".enzima2", {}, {0.26f, 0.22f}, {0.35f, 0.75f, 0.55f, 1});
    Area2DText(marked, name + ".m6p", "M6P", {0, 0, -0.03f}, 0.13f);
    marked.SetActive(false);
    enzyme->enzima0 = plain.ref();
    enzyme->enzima1 = sugar.ref();
    enzyme->enzima2 = marked.ref();
    enzyme->moveOut = {kOrigin + glm::vec3(2.6f, 3.9f, kZ), kOrigin + glm::vec3(4.2f, 4.4f, kZ),
                       kOrigin + glm::vec3(6.5f, 5.8f, kZ)};
    return o;
}

mv::GameObject& Receptor2D(mv::Engine& e, mv::GameObject* parent, const std::string& name, float scale) {
    auto& o = e.scenes().CreateObject(name, parent);
    o.transform.localScale = glm::vec3(scale);
    Stroke(o, name + ".body", {{0, -0.25f, 0}, {0, 0.15f, 0}}, 0.1f, {0.6f, 0.3f, 0.8f, 1});
    Blob(o, name + ".head", {0, 0.22f, -0.01f}, {0.16f, 0.12f}, {0.75f, 0.45f, 0.95f, 1});
    Box2D(o, {0.45f, 0.6f}, false, "Untagged");
    o.AddComponent<DragVesiculas>()->id = "receptor";
    o.AddComponent<KeyTarget>()->game = "minigameEnzymeP";
    return o;
}

void BuildEnzymeGame(MissionBuild& b, Mission1Manager& m, bool upright) {
    auto& e = b.engine;
    auto& root = b.area2D->CreateChild("minigameEnzymeP");
    auto* game = root.AddComponent<MinigameEnzymeP>();
    game->manager = m.ref<Mission1Manager>();
    m.minigameEnzymeP = game->ref<MinigameEnzymeP>();
    // The Golgi stack from its cis face (by the ER, below) to its trans face (above).
    for (int i = 0; i < 5; ++i) {
        float y = -2.2f + 1.1f * i;
        Blob(root, "golgi2D.cisterna[" + std::to_string(i) + "]", {0.3f, y, 8.5f},
             {2.4f - 0.12f * std::abs(i - 2), 0.28f}, {0.95f, 0.7f - 0.05f * i, 0.35f + 0.08f * i, 1});
    }
    const auto& faces = At(b.texts.mission, "golgiFaces");
    // Upright the faces' names end at the screen's right edge.
    const float faceX = upright ? 4.8f : 3.6f;
    const auto faceAnchor = upright ? mv::TextAnchor::MiddleRight : mv::TextAnchor::MiddleLeft;
    Area2DText(root, "golgi2D.cis", Str(faces, "cis"), {faceX, -2.2f, 8.0f}, 0.36f, faceAnchor);
    Area2DText(root, "golgi2D.trans", Str(faces, "trans"), {faceX, 2.2f, 8.0f}, 0.36f, faceAnchor);
    Area2DQuad(root, "golgi2D.er", {14.0f, 0.4f}, {0, -4.6f, 8.5f}, {0.85f, 0.55f, 0.65f, 1});
    // The trans zone lies over the trans cisterna, where it shows below the head-up panel.
    auto& trans = root.CreateChild("TransZone");
    trans.transform.localPosition = {0.3f, 2.0f, kZ};
    Box2D(trans, {5.0f, 1.2f}, true, "Trans");
    trans.AddComponent<KeyZone>()->game = "minigameEnzymeP";
    auto& wrong = root.CreateChild("WrongZone");
    wrong.transform.localPosition = {0.3f, -1.1f, kZ};
    Box2D(wrong, {5.0f, 3.0f}, true, "Wrong");
    wrong.AddComponent<KeyZone>()->game = "minigameEnzymeP";

    game->enzymePrefab = "enzymePrefab";
    game->receptorPrefab = "receptorPrefab";
    const float scale = upright ? kUprightPiece : 1.0f;
    e.scenes().RegisterTemplate(game->enzymePrefab,
                                [scale](mv::Engine& en, mv::GameObject* parent) -> mv::GameObject& {
                                    return Enzyme2D(en, parent, "enzyme", scale);
                                });
    e.scenes().RegisterTemplate(game->receptorPrefab,
                                [scale](mv::Engine& en, mv::GameObject* parent) -> mv::GameObject& {
                                    return Receptor2D(en, parent, "receptor", scale);
                                });
    const Mission1Layout& l = m.layout2D;
    auto& enzyme = Enzyme2D(e, &root, "enzyme", scale);
    enzyme.transform.localPosition = {(l.enzymeFromX + l.enzymeToX) * 0.5f, l.enzymeY, kZ};
    game->enzyme = enzyme.ref();
    auto& receptor = Receptor2D(e, &root, "receptor", scale);
    receptor.transform.localPosition = {(l.receptorFromX + l.receptorToX) * 0.5f, l.receptorY, kZ};
    receptor.GetComponent<DragVesiculas>()->minigameEnzymeP = game->ref<MinigameEnzymeP>();
    game->receptor = receptor.ref();
    // Phosphates to drop on the enzymes: beside the Golgi, upright in two rows under it.
    for (int i = 0; i < 10; ++i) {
        auto& p = root.CreateChild("P[" + std::to_string(i) + "]");
        p.transform.localPosition = upright ? glm::vec3(-3.6f + 1.8f * (i % 5), -6.1f - 1.2f * (i / 5), kZ)
                                            : glm::vec3(5.2f + 0.7f * (i % 2), -3.4f + 0.75f * (i / 2), kZ);
        p.transform.localScale = glm::vec3(scale);
        Blob(p, p.name + ".body", {}, {0.22f, 0.22f}, {0.98f, 0.8f, 0.25f, 1});
        Area2DText(p, p.name + ".text", "P", {0, 0, -0.03f}, 0.22f);
        Box2D(p, {0.44f, 0.44f}, false, "Untagged");
        auto* token = p.AddComponent<DragVesiculas>();
        token->id = "P";
        token->minigameEnzymeP = game->ref<MinigameEnzymeP>();
        p.AddComponent<KeyTarget>()->game = "minigameEnzymeP";
    }
    root.SetActive(false);
}

mv::GameObject& Vesicle2D(mv::GameObject& parent, const std::string& name, glm::vec3 at, glm::vec4 coat) {
    auto& o = parent.CreateChild(name);
    o.transform.localPosition = at;
    Blob(o, name + ".cargo", {0, 0, -0.01f}, {0.22f, 0.22f}, {0.95f, 0.85f, 0.6f, 1});
    Blob(o, name + ".coat", {0, 0, 0.01f}, {0.36f, 0.36f}, coat);
    return o;
}

void BuildClathrinGame(MissionBuild& b, Mission1Manager& m, bool upright) {
    auto& e = b.engine;
    auto& root = b.area2D->CreateChild("minigameClatrina");
    // Upright the picture is drawn a little smaller and lower, between the head-up panel and
    // the answers at the foot.
    if (upright) {
        root.transform.localScale = {0.85f, 0.85f, 1.0f};
        root.transform.localPosition = {0.0f, -0.85f, 0.0f};
    }
    auto* game = root.AddComponent<MinigameClatrina>();
    game->manager = m.ref<Mission1Manager>();
    m.minigameClatrina = game->ref<MinigameClatrina>();
    const auto& faces = At(b.texts.mission, "golgiFaces");
    Area2DQuad(root, "clatrina.er", {14.0f, 0.5f}, {0, -4.4f, 8.5f}, {0.85f, 0.55f, 0.65f, 1});
    // Upright the names keep their size in the smaller picture, the membrane's ending at the
    // screen's right edge.
    const float textGrowth = upright ? 1.0f / 0.85f : 1.0f;
    Area2DText(root, "clatrina.erText", Str(faces, "er"), {-5.6f, -3.85f, 8.0f}, 0.3f * textGrowth,
               mv::TextAnchor::MiddleLeft);
    for (int i = 0; i < 4; ++i)
        Blob(root, "clatrina.golgi[" + std::to_string(i) + "]", {0.0f, -1.2f + 0.75f * i, 8.5f}, {1.8f, 0.2f},
             {0.95f, 0.7f, 0.45f, 1});
    Area2DQuad(root, "clatrina.membrane", {14.0f, 0.3f}, {0, 4.5f, 8.5f}, {0.45f, 0.6f, 0.85f, 1});
    Area2DText(root, "clatrina.membraneText", Str(faces, "membrane"), {upright ? 5.55f : 3.0f, 4.05f, 8.0f},
               0.3f * textGrowth, upright ? mv::TextAnchor::MiddleRight : mv::TextAnchor::MiddleLeft);
    Blob(root, "clatrina.lysosome", {4.3f, 2.6f, 8.5f}, {0.9f, 0.7f}, {0.75f, 0.55f, 0.85f, 1});
    Area2DText(root, "clatrina.lysosomeText", Str(faces, "lysosome"), {4.3f, 1.6f, 8.0f}, 0.28f * textGrowth);

    const glm::vec4 green{0.45f, 0.8f, 0.45f, 1}, orange{0.95f, 0.6f, 0.3f, 1}, grey{0.8f, 0.82f, 0.9f, 1};
    auto& cop1 = Vesicle2D(root, "COP1_1", {-2.61f, 1.16f, kZ}, green);
    auto& cop1Orange = Blob(cop1, "COP1_laranja", {0, 0, 0.005f}, {0.36f, 0.36f}, {orange.r, orange.g, orange.b, 0.0f});
    game->COP1_1 = cop1.ref();
    game->COP1_verde = cop1.transform.Find("COP1_1.coat")->ref();
    game->COP1_laranja = cop1Orange.ref();
    game->COP2 = Vesicle2D(root, "COP2", {0.082f, -3.501f, kZ}, orange).ref();
    game->Clatrina1 = Vesicle2D(root, "Clatrina1", {1.566f, 2.992f, kZ}, grey).ref();
    game->Clatrina2 = Vesicle2D(root, "Clatrina2", {-2.45f, 5.81f, kZ}, grey).ref();
    // The ways are drawn in the picture's space; their first two points are given in the
    // area's space, the rest in the world's.
    auto way = [&root](std::vector<glm::vec3> points) {
        for (size_t i = 0; i < points.size(); ++i) {
            points[i] = root.transform.localPosition + root.transform.localScale * points[i];
            if (i >= 2) points[i] += kOrigin;
        }
        return points;
    };
    game->COP1path = way({{-2.9f, -0.6f, kZ}, {-2.7f, -2.4f, kZ}, {-2.4f, -3.7f, kZ}});
    game->COP1path2 = way({{-1.4f, -3.9f, kZ}, {-0.6f, -3.2f, kZ}, {-0.3f, -2.0f, kZ}});
    game->Clatrina1path = way({{2.4f, 3.1f, kZ}, {3.2f, 2.9f, kZ}, {3.9f, 2.7f, kZ}});
    game->Clatrina2path = way({{-2.45f, 4.4f, kZ}, {-2.2f, 3.2f, kZ}, {-1.6f, 2.2f, kZ}});
    auto& highlight = Blob(root, "HighlightObject", {0, 0, kZ + 0.2f}, {0.55f, 0.55f}, {1.0f, 0.95f, 0.3f, 1});
    highlight.SetActive(false);
    game->HighlightObject = highlight.ref();

    auto& panel = ui::Panel(e, &b.canvas, "panelQuizClatrina", Place{{0.5f, 0}, {0, 16}, {1200, 230}, {0.5f, 0}});
    auto& question = ui::Text(e, &panel, "panelQuizClatrina.question", Str(b.texts.mission, "clatrinaQuestion"),
                              Place{{0.5f, 1}, {0, -12}, {1140, 70}, {0.5f, 1}}, 28, theme::text,
                              mv::TextAnchor::MiddleCenter);
    question.bold = true;
    const auto& answers = At(At(b.texts.mission, "clatrina"), "answers");
    flow::Row choices;
    for (int i = 0; i < 3; ++i) {
        std::string caption = answers.is_array() && i < static_cast<int>(answers.size()) && answers[i].is_string()
                                  ? answers[i].get<std::string>()
                                  : "";
        auto& button = ui::Button(
            e, &panel, "AnswerMinigameClatrina(" + std::to_string(i) + ")", caption,
            Place{{0.5f, 0}, {-380.0f + 380.0f * i, 24}, {340, 96}, {0.5f, 0}},
            [game, i] { game->AnswerMinigameClatrina(i); }, theme::primary);
        choices.pieces.push_back(flow::ButtonPiece(e, button.gameObject()));
    }
    // Upright, and at large text in either orientation: the question over the three answers,
    // side by side while their captions fit, at the screen's foot.
    flow::Stack stack;
    stack.panel = &panel;
    stack.top = 12;
    stack.bottom = 24;
    stack.side = 30;
    stack.portraitOnly = !flow::Large(e);
    stack.body.push_back({{flow::TextPiece(e, question, {question.text})}});
    stack.foot.push_back(std::move(choices));
    mv::Engine* engine = &e;
    b.footPanels.push_back([engine, stack](glm::vec2 hud) mutable { flow::LayOutAtFoot(*engine, stack, 1200, 704, hud); });
    panel.SetActive(false);
    game->panelQuizClatrina = panel.ref();
    root.SetActive(false);
}

}  // namespace

void BuildMission1BoardVesicles(Mission1Manager& m) {
    auto* board = m.minigameTabuleiro.get();
    if (!board) return;
    // Each right name flies the waiting vesicle from the start square to that path's final
    // square, where it fades; the next one shows at the start 3 s later.
    std::vector<mv::Ref<mv::GameObject>>* objs[] = {&board->path0objs, &board->path1objs, &board->path2objs};
    for (int p = 0; p < 3; ++p)
        if (objs[p]->size() == 4)
            if (auto* final = (*objs[p])[3].get())
                board->finalVesicula0Pos[p] = glm::vec3(glm::vec2(final->transform.localPosition), 7.9f);
    glm::vec3 start(0.0f, -4.1f, 7.9f);
    if (auto* square = board->gameObject().transform.Find("minigameTabuleiro.start"))
        start = glm::vec3(glm::vec2(square->transform.localPosition), 7.9f);
    for (int i = 0; i < 3; ++i) {
        auto& v = Blob(board->gameObject(), "vesicula0[" + std::to_string(i) + "]", start, {0.32f, 0.32f},
                       {0.95f, 0.85f, 0.6f, 1});
        v.SetActive(i == 0);
        board->vesicula0.push_back(v.ref());
    }
}

void BuildMission1Area2D(MissionBuild& b, Mission1Manager& m) {
    // The boards zoom and pan the 2D camera by local moves around the area's origin, so the
    // camera hangs under a rig there; the zoom is the boards' own.
    b.area2D->transform.localPosition = kOrigin;
    auto& camRig = b.engine.scenes().CreateObject("camRig");
    camRig.transform.localPosition = kOrigin;
    auto& cam = b.cam->gameObject();
    cam.transform.SetParent(&camRig, false);
    cam.transform.localPosition = glm::vec3(0.0f);
    // On narrower screens the games keep their whole width in view; upright (a phone held
    // so) they have their own layout, 9.8 units wide and kUprightHalfHeight high at size 5.
    const bool upright = ui::PortraitCanvas(b.engine);
    if (auto* pointer = cam.GetComponent<Area2DPointer>()) {
        pointer->fitWidth = 0.0f;
        pointer->fitAspect = upright ? 0.98f : 1.7f;
        if (upright) pointer->minGrowth = kUprightHalfHeight / 5.0f;
    }
    m.layout2D = upright ? UprightLayout() : Mission1Layout{};
    BuildBoards(b, m, upright);
    BuildSignalRecognition(b, m, upright);
    BuildEnzymeGame(b, m, upright);
    BuildClathrinGame(b, m, upright);
}

}  // namespace moravel
