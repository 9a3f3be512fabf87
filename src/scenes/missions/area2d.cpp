// The missions' 2D area: an orthographic camera drawing over the 3D view, the label boards
// with their slots and labels, and the board game with its squares and panels.
#include "missions/area2d_pointer.h"
#include "missions/board_game.h"
#include "missions/cycle_mission_manager.h"
#include "missions/label_board.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/text_mesh.h"
#include "platform/ui/utf8.h"
#include "scenes/panel_flow.h"
#include "scenes/missions/parts.h"
#include "scenes/ui_kit.h"

#include <algorithm>
#include <cmath>

namespace moravel {

using ui::Place;
using ui::Stretch;
namespace theme = ui::theme;

namespace {

// The 2D area sits far from the 3D set, its camera looking along +z at its objects.
constexpr glm::vec3 kAreaOrigin{1000.0f, 0.0f, 0.0f};
constexpr glm::vec4 kInk{0.106f, 0.122f, 0.231f, 1.0f};
constexpr glm::vec4 kBoardBack{0.97f, 0.97f, 0.99f, 1.0f};
constexpr glm::vec4 kSlotColour{0.85f, 0.89f, 0.97f, 1.0f};
constexpr glm::vec4 kLabelColour{1.0f, 0.86f, 0.45f, 1.0f};
constexpr glm::vec4 kSquareColour{0.55f, 0.78f, 0.95f, 1.0f};
constexpr glm::vec4 kFinalColour{0.98f, 0.70f, 0.45f, 1.0f};
constexpr glm::vec4 kWayColour{0.55f, 0.60f, 0.72f, 1.0f};

// Anything that isn't a JSON integer gives 0, even 2.0 or a quoted 2, so a 0 can also mean that
// the value was missing.
int Int(const nlohmann::json& j, const std::string& key) {
    const auto& v = At(j, key);
    return v.is_number_integer() ? v.get<int>() : 0;
}

}  // namespace

// Makes a coloured box 0.02 thick, placed relative to its parent. The area's camera looks along
// +z, so a smaller z lies in front: slots are at 8.05, labels and squares at 8.0, and the ways
// between squares at 8.2. Both this and the text go on the one layer that camera draws.
mv::GameObject& Area2DQuad(mv::GameObject& parent, const std::string& name, glm::vec2 size, glm::vec3 at,
                           glm::vec4 colour) {
    auto& o = parent.CreateChild(name);
    o.transform.localPosition = at;
    // One material per quad, so recolouring one leaves the others alone. It is unlit, so the
    // lights of the 3D set don't change the colour.
    auto material = std::make_shared<mv::Material>(colour);
    material->unlit = true;
    auto* r =
        o.AddComponent<mv::MeshRenderer>(std::make_shared<const mv::Mesh>(mv::Box({size.x, size.y, 0.02f})), material);
    r->layer = kArea2DLayer;
    return o;
}

mv::TextMesh& Area2DText(mv::GameObject& parent, const std::string& name, const std::string& text, glm::vec3 at,
                         float height, mv::TextAnchor anchor) {
    auto& o = parent.CreateChild(name);
    o.transform.localPosition = at;
    auto* t = o.AddComponent<mv::TextMesh>();
    t->text = text;
    t->fontSize = 32;
    // The font size stays at 32 and the scale gives the height in area units: 0.32 becomes a
    // characterSize of 0.01.
    t->characterSize = height / 32.0f;
    t->color = kInk;
    t->anchor = anchor;
    t->layer = kArea2DLayer;
    return *t;
}

void Area2DCollider(mv::GameObject& o, glm::vec2 size) {
    auto* c = o.AddComponent<mv::BoxCollider>();
    c->size = {size.x, size.y, 0.1f};
    c->layer = kArea2DLayer;
}

// Must run before BuildLabelBoard and BuildBoardGame: both hang their roots under b.area2D, and
// the label boards also take b.cam. The two are set at the end here.
void BuildArea2D(MissionBuild& b) {
    auto& area = b.engine.scenes().CreateObject("area2D");
    area.transform.localPosition = kAreaOrigin;
    // Not a child of the area, so hiding the area leaves the camera and its pointer component
    // active.
    auto& camObject = b.engine.scenes().CreateObject("cam");
    camObject.transform.localPosition = kAreaOrigin;
    auto* cam = camObject.AddComponent<mv::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 5.0f;
    cam->depth = 1.0f;
    // Clearing depth alone keeps the 3D picture already drawn, while nothing in that picture can
    // hide the area by being nearer.
    cam->clearFlags = mv::CameraClearFlags::Depth;
    cam->cullingMask = 1 << kArea2DLayer;
    cam->nearClipPlane = 0.1f;
    cam->farClipPlane = 50.0f;
    auto* pointer = camObject.AddComponent<Area2DPointer>();
    pointer->cam = cam->ref<mv::Camera>();
    pointer->area2D = area.ref();
    pointer->fitWidth = 9.8f;
    if (ui::PortraitCanvas(b.engine)) pointer->minHalfHeight = kUprightHalfHeight;
    Area2DQuad(area, "area2D.backdrop", {40.0f, 40.0f}, {0, 0, 9.5f}, kBoardBack);
    area.SetActive(false);
    b.area2D = &area;
    b.cam = cam;
    b.manager.area2D = area.ref();
    b.manager.cam = cam->ref<mv::Camera>();
}

// Two columns: even labels left, odd ones right, each pair 0.8 lower. With top at 3.0, label 3
// goes to x 2.3, y 2.2, since i / 2 drops the remainder.
void UprightLabels(BoardLayout& layout, int count, float top) {
    for (int i = 0; i < count; ++i) layout.labels.push_back({i % 2 ? 2.3f : -2.3f, top - 0.8f * (i / 2)});
}

BoardLayout GridLayout(int slotCount, int labelCount, bool upright) {
    BoardLayout layout;
    layout.slotCaptions = true;
    if (upright) {
        // One column: the captions are as wide as the screen.
        for (int i = 0; i < slotCount; ++i) layout.slots.push_back({0.0f, 3.7f - 1.5f * i});
        // Starts the labels 1.2 under the last slot whatever the count: four slots end at -0.8 and
        // the labels begin at -2.0.
        UprightLabels(layout, labelCount, 3.7f - 1.5f * slotCount + 0.3f);
        layout.labelSize = kUprightLabel;
        layout.captionHeight = 0.32f;
        return layout;
    }
    // Slots in two columns with rows 1.8 apart, labels four to a row below. Slot 3 lands at x 2.4,
    // y -0.2 and label 5 at x -1.2, y -3.2. The rows leave room for four slots above the first
    // labels at -2.4.
    for (int i = 0; i < slotCount; ++i) layout.slots.push_back({-2.4f + 4.8f * (i % 2), 1.6f - 1.8f * (i / 2)});
    for (int i = 0; i < labelCount; ++i) layout.labels.push_back({-3.6f + 2.4f * (i % 4), -2.4f - 0.8f * (i / 4)});
    layout.labelSize = {2.2f, 0.56f};
    return layout;
}

// Builds one board, hidden, under the area: the game component first, then the picture, the slots
// and the labels, which are collected in that component or refer to it. Positions come from the
// layout, texts and ids from the mission's content. Mission 3 swaps in derived classes, used here
// through their base.
MinigameDragAndDrop2& BuildLabelBoard(MissionBuild& b, const std::string& name, const BoardLayout& layout,
                                      bool mission3, std::function<void(mv::GameObject&)> picture) {
    const auto& board = At(At(b.texts.mission, "boards"), name);
    auto& root = b.area2D->CreateChild(name);
    MinigameDragAndDrop2* owner =
        mission3 ? root.AddComponent<MinigameDragAndDrop3>() : root.AddComponent<MinigameDragAndDrop2>();
    owner->quizId = Int(board, "quizId");
    owner->manager = mv::Ref<CycleMissionManager>(b.cycle);
    owner->area2D = b.area2D->ref();
    owner->cam = b.cam->ref<mv::Camera>();
    if (picture) {
        picture(root);
        // The picture is drawn at its own scale, then fitted to the layout here. This has to come
        // before the slots and labels are added, or they would be scaled and shifted too. z is
        // left alone, so the parts keep their front-to-back order.
        for (auto& child : root.transform.children()) {
            auto& t = child->transform;
            t.localPosition = glm::vec3(glm::vec2(t.localPosition) * layout.pictureScale + layout.pictureShift,
                                        t.localPosition.z);
            // True for names that begin with marker. Markers take the extra growth in size but not
            // in position, so they stay on the same spot of the picture.
            bool marker = child->name.rfind("marker", 0) == 0;
            t.localScale *= layout.pictureScale * (marker ? layout.markerGrowth : 1.0f);
        }
    }

    const auto& slots = At(board, "slots");
    // Stops at the shorter of the layout and the content, so extra entries on either side are left
    // out.
    for (size_t i = 0; i < layout.slots.size() && slots.is_array() && i < slots.size(); ++i) {
        glm::vec2 at = layout.slots[i];
        // 0.06 larger than a label and 0.05 behind it, so a label lying on its slot leaves a rim
        // of 0.03 showing.
        auto& slot = Area2DQuad(root, name + ".slotPlaces[" + std::to_string(i) + "]",
                                layout.labelSize + glm::vec2(0.06f), {at.x, at.y, 8.05f}, kSlotColour);
        std::string caption = Str(slots[i], "text");
        // Captions go above the slot, or else end 0.12 left of it, right-aligned so that long ones
        // grow away from it: for a label 2.2 wide at x 1.0, the text ends at -0.22.
        if (layout.slotCaptions)
            Area2DText(root, name + ".slotText[" + std::to_string(i) + "]", caption,
                       {at.x, at.y + layout.labelSize.y * 0.5f + 0.02f + layout.captionHeight, 8.0f},
                       layout.captionHeight);
        else
            Area2DText(root, name + ".slotText[" + std::to_string(i) + "]", caption,
                       {at.x - layout.labelSize.x * 0.5f - 0.12f, at.y, 8.0f}, 0.34f, mv::TextAnchor::MiddleRight);
        // Pushed together, so one index finds both a slot and the answer it expects.
        owner->slotPlaces.push_back(slot.ref());
        owner->correctAnswers.push_back(Int(slots[i], "expects"));
        slot.AddComponent<KeyZone>()->game = name;
    }
    const auto& labels = At(board, "labels");
    for (size_t i = 0; i < layout.labels.size() && labels.is_array() && i < labels.size(); ++i) {
        glm::vec2 at = layout.labels[i];
        auto& label = Area2DQuad(root, Str(labels[i], "name"), layout.labelSize, {at.x, at.y, 8.0f}, kLabelColour);
        Area2DCollider(label, layout.labelSize);
        // Long names get smaller letters so that they stay on their label.
        std::string text = Str(labels[i], "text");
        // Counted in characters, not bytes, as an accented letter takes more than one byte in
        // UTF-8. The height rule takes a letter as half as wide as it is high and fills at most
        // 90% of the label: at 2.2 by 0.56, ten letters stay at the cap of 0.252 and twenty shrink
        // to 0.198. The max keeps an empty text from dividing by zero.
        float letters = static_cast<float>(mv::DecodeUtf8(text).size());
        float height =
            std::min(layout.labelSize.y * 0.45f, layout.labelSize.x * 0.9f / (0.5f * std::max(letters, 1.0f)));
        // A child of the label, so it moves along with it; at -0.03 it is clear of the box, whose
        // front face is at -0.01.
        Area2DText(label, label.name + ".text", text, {0, 0, -0.03f}, height);
        DragAndDropMission2* drag =
            mission3 ? label.AddComponent<DragAndDropMission3>() : label.AddComponent<DragAndDropMission2>();
        drag->manager = owner->ref<MinigameDragAndDrop2>();
        drag->id = Int(labels[i], "id");
        label.AddComponent<KeyTarget>()->game = name;
    }
    root.SetActive(false);
    return *owner;
}

// Lays out three paths of four squares in the area, collecting the questions in board->paths, then
// builds the canvas panels. Those are sized from the collected texts, so the squares must come
// first. The panel buttons keep the raw board pointer and need the component to live as long as
// they do.
void BuildBoardGame(MissionBuild& b) {
    const auto& game = At(b.texts.mission, "tabuleiro");
    const auto& paths = At(game, "paths");
    auto& root = b.area2D->CreateChild("minigameTabuleiro");
    auto* board = root.AddComponent<MinigameTabuleiro>();
    board->missionId = b.manager.missionId();
    board->manager = mv::Ref<MissionManager>(&b.manager);
    b.manager.minigameTabuleiro = board->ref<MinigameTabuleiro>();
    // Upright, the board takes the height under the head-up panel: the squares lower, the
    // final squares wide enough for their names (the middle one a row above the others), and
    // the title in two lines of readable letters above them.
    const bool upright = ui::PortraitCanvas(b.engine);
    const glm::vec2 start = upright ? glm::vec2(0.0f, -6.0f) : glm::vec2(0.0f, -4.1f);
    auto squareAt = [upright](int p, int c) {
        static const float columns[] = {-3.2f, 0.0f, 3.2f};
        if (!upright) return glm::vec2(columns[p], -2.9f + 1.25f * c);
        if (c < 3) return glm::vec2(columns[p], -4.8f + 1.25f * c);
        // At 4.2 wide, the outer final squares reach from 0.3 to 4.5 on their side, so the middle
        // one would overlap them in the same row.
        return p == 1 ? glm::vec2(0.0f, 0.5f) : glm::vec2(p == 0 ? -2.4f : 2.4f, -0.9f);
    };
    const std::string title = b.texts.Ui("boardTitle");
    if (upright) {
        // Breaks the title at the space nearest its middle, the later one on a tie. The 14
        // characters of Board of paths have their middle at 7 and spaces at 5 and 8, so the cut is
        // at 8. Without a space the whole title goes on the first line.
        size_t cut = title.find(' ', title.size() / 2);
        size_t before = title.rfind(' ', title.size() / 2);
        if (before != std::string::npos && (cut == std::string::npos || title.size() / 2 - before < cut - title.size() / 2))
            cut = before;
        Area2DText(root, "minigameTabuleiro.title", title.substr(0, cut), {0, 2.45f, 8.0f}, 0.3f);
        if (cut != std::string::npos)
            Area2DText(root, "minigameTabuleiro.title2", title.substr(cut + 1), {0, 1.95f, 8.0f}, 0.3f);
    } else {
        Area2DText(root, "minigameTabuleiro.title", title, {0, 2.6f, 8.0f}, 0.2f);
    }
    Area2DQuad(root, "minigameTabuleiro.start", {2.0f, 0.8f}, {start.x, start.y, 8.05f}, kSlotColour);
    Area2DText(root, "minigameTabuleiro.startText", b.texts.Ui("startSquare"), {start.x, start.y, 8.0f}, 0.3f);

    // An invisible plate nearer the camera than the squares at 8.0: while active, it is hit before
    // them. It starts switched off.
    auto& over = root.CreateChild("colliderOver");
    over.transform.localPosition = {0, 0, 7.0f};
    Area2DCollider(over, {30.0f, 30.0f});
    over.SetActive(false);
    board->colliderOver = over.ref();

    std::vector<mv::Ref<mv::GameObject>>* objs[] = {&board->path0objs, &board->path1objs, &board->path2objs};
    for (int p = 0; p < 3; ++p) {
        // A missing path gives a null value here, so its four squares are still built, with empty
        // texts. The conditional yields a copy, which the reference keeps alive.
        const auto& path = paths.is_array() && p < static_cast<int>(paths.size()) ? paths[p] : nlohmann::json();
        board->paths[p].finalAnswer = Str(path, "finalAnswer");
        const auto& questions = At(path, "questions");
        for (int c = 0; c < 4; ++c) {
            // The last square of a path has the final answer in place of a question, so it gets no
            // QuizQuestions entry.
            bool final = c == 3;
            glm::vec2 size = final ? glm::vec2(upright ? 4.2f : 2.6f, 1.1f) : glm::vec2(1.5f, 0.8f);
            std::string squareName = "path" + std::to_string(p) + "objs[" + std::to_string(c) + "]";
            glm::vec2 to = squareAt(p, c);
            auto& square = Area2DQuad(root, squareName, size, {to.x, to.y, 8.0f}, final ? kFinalColour : kSquareColour);
            // The way to this square from the one before it (from the start for the first).
            glm::vec2 from = c == 0 ? start : squareAt(p, c - 1), mid = (from + to) * 0.5f, d = to - from;
            auto& way =
                Area2DQuad(root, squareName + ".way", {0.12f, glm::length(d)}, {mid.x, mid.y, 8.2f}, kWayColour);
            // The strip stands upright before turning, so the angle is measured from +y, and it is
            // negated because a positive turn about z goes counter-clockwise. From the landscape
            // start to the first square on the right, d is 3.2, 1.2 and the turn is -69.4 degrees.
            way.transform.localRotation = mv::Euler(0, 0, -glm::degrees(std::atan2(d.x, d.y)));
            Area2DCollider(square, size);
            square.AddComponent<KeyTarget>();
            auto* click = square.AddComponent<ClickCasaTabuleiro>();
            click->minigameTabuleiro = board->ref<MinigameTabuleiro>();
            click->pathId = p;
            click->casaId = c;
            // Upright, a final square's letters are sized for the name it shows once found.
            float letters = static_cast<float>(mv::DecodeUtf8(board->paths[p].finalAnswer).size());
            // With 90% of 4.2 to fill, names of up to 23 letters keep 0.32, and one of 30 gets
            // 0.252.
            float height = final && upright ? std::min(0.32f, size.x * 0.9f / (0.5f * std::max(letters, 1.0f))) : 0.32f;
            auto& label = Area2DText(square, squareName + ".casaTxt", final ? "?" : std::to_string(c + 1),
                                     {0, 0, -0.03f}, height);
            objs[p]->push_back(square.ref());
            if (c == 0) board->firstPathCase[p] = square.ref();
            if (final) {
                board->nomesVesiculas[p] = label.ref<mv::TextMesh>();
                continue;
            }
            // Pushed for squares 0 to 2 even when their content is missing, so a square's casaId
            // is also its index in questions.
            QuizQuestions q;
            const auto& qj =
                questions.is_array() && c < static_cast<int>(questions.size()) ? questions[c] : nlohmann::json();
            q.casaTxt = label.ref<mv::TextMesh>();
            q.casaScript = click->ref<ClickCasaTabuleiro>();
            q.question = Str(qj, "question");
            // An answer is right only with a JSON true; a missing isCorrect, a 1 or a string
            // counts as wrong.
            if (const auto& answers = At(qj, "answers"); answers.is_array())
                for (auto& a : answers)
                    q.answers.push_back(
                        {Str(a, "answer"), At(a, "isCorrect").is_boolean() && At(a, "isCorrect").get<bool>()});
            q.dica = Str(qj, "dica");
            q.dicaQuestao = Str(qj, "dicaQuestao");
            q.urlDicaQuestao = Str(qj, "urlDicaQuestao");
            board->paths[p].questions.push_back(std::move(q));
        }
    }

    // Question panel.
    auto& e = b.engine;
    auto& panel = ui::Panel(e, &b.canvas, "panelQuizVesiculas", Place{{0.5f, 0}, {0, 16}, {1200, 540}, {0.5f, 0}});
    auto& question = ui::Text(e, &panel, "textQuestion", "", Place{{0, 1}, {30, -12}, {880, 96}, {0, 1}},
                              theme::bodySize, theme::text, mv::TextAnchor::UpperLeft);
    question.wrap = true;
    question.bold = true;
    board->textQuestion = question.ref<mv::Label>();
    // Every square's question and answers come to these labels in turn: each has room for the longest.
    std::vector<std::string> questionTexts, answerTexts, hintTexts[3];
    for (int p = 0; p < 3; ++p)
        for (const auto& q : board->paths[p].questions) {
            questionTexts.push_back(q.question);
            hintTexts[p].push_back(q.dica);
            for (const auto& a : q.answers) answerTexts.push_back(a.answer);
        }
    // The Place values give the fixed landscape layout. The stack lists the same pieces in reading
    // order, so that they can be laid out afresh when upright or at large text.
    flow::Stack stack;
    stack.panel = &panel;
    stack.top = 12;
    stack.bottom = 16;
    stack.side = 30;
    stack.gap = 4;
    stack.portraitOnly = !flow::Large(e);
    stack.body.push_back({{flow::TextPiece(e, question, questionTexts, 96)}});
    for (int i = 0; i < 4; ++i) {
        auto& button = ui::Button(
            e, &panel, "SelectAnswerQuizTabuleiro(" + std::to_string(i) + ")", "",
            Place{{0.5f, 1}, {0, -116 - i * 100.0f}, {1140, 96}, {0.5f, 1}},
            [board, i] { board->SelectAnswerQuizTabuleiro(i); }, theme::field);
        auto& caption = ui::Text(e, &button.gameObject(), "textAnswers[" + std::to_string(i) + "]", "",
                                 Place{{0.5f, 0.5f}, {0, 0}, {1110, 90}}, 28, theme::text, mv::TextAnchor::MiddleLeft);
        caption.wrap = true;
        board->textAnswers[i] = caption.ref<mv::Label>();
        board->buttonAnswers[i] = button.gameObject().ref();
        stack.body.push_back({{flow::AnswerPiece(e, button.gameObject(), caption, answerTexts)}});
    }
    // Fills the right end of the question's row: the question ends 910 from the panel's left, and
    // this begins there, 260 wide with 30 to spare.
    auto& more = ui::Button(
        e, &panel, "OpenURL", b.texts.Ui("furtherReading"), Place{{1, 1}, {-30, -28}, {260, 96}, {1, 1}},
        [board] { board->OpenURL(); }, theme::success);
    more.gameObject().SetActive(false);
    // Upright, and at large text in either orientation: the question, the answers and the
    // further reading under them, at the screen's foot under the head-up panel.
    if (stack.portraitOnly) stack.foot.push_back({{flow::ButtonPiece(e, more.gameObject())}});
    else stack.body.push_back({{flow::ButtonPiece(e, more.gameObject())}});
    mv::Engine* engine = &e;
    // Runs after this function has returned, so it holds its own copy of the stack. Pieces have to
    // be pushed before this line, or the copy lacks them.
    b.footPanels.push_back([engine, stack](glm::vec2 hud) mutable { flow::LayOutAtFoot(*engine, stack, 1200, 704, hud); });
    board->btnURLDica = more.gameObject().ref();
    panel.SetActive(false);
    board->panelQuizVesiculas = panel.ref();

    // One naming panel per path, with the hints the path's squares gave.
    for (int p = 0; p < 3; ++p) {
        std::string n = std::to_string(p);
        auto& final =
            ui::Panel(e, &b.canvas, "panelFinalName[" + n + "]", Place{{0.5f, 0}, {0, 16}, {1200, 540}, {0.5f, 0}});
        auto& title = ui::Text(e, &final, "panelFinalName[" + n + "].title", b.texts.Ui("finalTitle"),
                               Place{{0.5f, 1}, {0, -16}, {1140, 60}, {0.5f, 1}}, theme::bodySize, theme::text,
                               mv::TextAnchor::MiddleLeft);
        title.bold = true;
        flow::Stack naming;
        naming.panel = &final;
        naming.top = 16;
        naming.bottom = 30;
        naming.side = 30;
        naming.portraitOnly = !flow::Large(e);
        naming.body.push_back({{flow::TextPiece(e, title, {title.text}, 60)}});
        auto& tips = p == 0 ? board->finalTipsPath0 : p == 1 ? board->finalTipsPath1 : board->finalTipsPath2;
        // One line for each question square of the path, measured against all of that path's
        // hints, so the longest fits in any of the three.
        for (int t = 0; t < 3; ++t) {
            auto& tip = ui::Text(e, &final, "finalTipsPath" + n + "[" + std::to_string(t) + "]", "",
                                 Place{{0.5f, 1}, {0, -84 - t * 70.0f}, {1140, 64}, {0.5f, 1}}, 28, theme::text,
                                 mv::TextAnchor::MiddleLeft);
            tip.wrap = true;
            tips.push_back(tip.ref<mv::Label>());
            naming.body.push_back({{flow::TextPiece(e, tip, hintTexts[p], 64)}});
        }
        const std::string placeholder = b.texts.Ui("typeName");
        auto& input = ui::Input(e, &final, "answersVesiculas[" + n + "]", placeholder,
                                Place{{0.5f, 0}, {-150, 130}, {780, 96}, {0.5f, 0}});
        board->answersVesiculas[p] = input.ref<mv::InputField>();
        auto& confirm = ui::Button(e, &final, "AnswerVesicula(" + n + ")", b.texts.Ui("confirm"),
                                   Place{{0.5f, 0}, {410, 130}, {300, 96}, {0.5f, 0}},
                                   [board, p] { board->AnswerVesicula(p); });
        auto& back = ui::Button(
            e, &final, "BackToBoard(" + n + ")", b.texts.Ui("backToBoard"),
            Place{{0.5f, 0}, {0, 30}, {420, 96}, {0.5f, 0}}, [board, p] { board->BackToBoard(p); }, theme::field);
        // The field's text and hint sit 16 units in from the left and 12 from the right.
        flow::Piece field{&input.gameObject(), [&e, placeholder](float width) {
                              // The height follows the width: a field 780 wide measures the hint
                              // at 752, adds 8 and goes no lower than targetSize. The lambda
                              // outlives this function, so the placeholder is copied, while e
                              // refers to the engine itself and not to a local.
                              return std::max(theme::targetSize, flow::TextHeight(e, {placeholder}, theme::bodySize,
                                                                                  width - 28) + 8);
                          }};
        // The height above allows for several lines, so the hint has to wrap. If the placeholder
        // is absent or isn't a label, nothing is changed.
        if (auto* hint = input.placeholder.get())
            if (auto* label = dynamic_cast<mv::Label*>(hint)) label->wrap = true;
        naming.foot.push_back({{field, flow::ButtonPiece(e, confirm.gameObject())}});
        naming.foot.push_back({{flow::ButtonPiece(e, back.gameObject())}});
        b.footPanels.push_back(
            [engine, naming](glm::vec2 hud) mutable { flow::LayOutAtFoot(*engine, naming, 1200, 704, hud); });
        final.SetActive(false);
        board->panelFinalName[p] = final.ref();
    }

    auto& tip = ui::Panel(e, &b.canvas, "panelTip", Place{{0.5f, 0}, {0, 24}, {900, 110}, {0.5f, 0}}, theme::plate);
    board->txtTip = ui::Text(e, &tip, "txtTip", "", Place{{0.5f, 0.5f}, {0, 0}, {860, 100}}, theme::bodySize,
                             theme::textOnDark, mv::TextAnchor::MiddleCenter)
                        .ref<mv::Label>();
    tip.SetActive(false);
    board->panelTip = tip.ref();
    // Hides the squares and everything else under the root; the canvas panels aren't part of it
    // and were switched off one by one.
    root.SetActive(false);
}

}  // namespace moravel
