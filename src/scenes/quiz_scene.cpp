// Build index 2: the organelle quiz. A world-space board seen by an orthographic camera:
// the question at the top, four slots on the left (the drop area, x < −0.9 and y < 2), the
// four statement cards on the right, the next button, and the result panel waiting above
// the view.
#include "activities/nav/btn_back.h"
#include "activities/nav/btn_next.h"
#include "activities/nav/go_to_game.h"
#include "activities/nav/go_to_main_menu.h"
#include "activities/quiz/drag_drop.h"
#include "activities/quiz/quiz.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/io/file_io.h"
#include "platform/io/json.h"
#include "platform/io/prefs.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/ui/gui.h"
#include "platform/ui/tap_control.h"
#include "platform/ui/text_mesh.h"
#include "scenes/cell/texts.h"
#include "scenes/explorer/parts.h"
#include "scenes/scene_parts.h"
#include "scenes/scene_table.h"
#include "scenes/ui_kit.h"
#include "shell/pref_keys.h"

#include <algorithm>

namespace moravel {

namespace {

using namespace activities;

constexpr glm::vec4 kBoard{0.05f, 0.11f, 0.24f, 1.0f};
constexpr glm::vec4 kSlot{0.12f, 0.20f, 0.38f, 1.0f};
constexpr glm::vec4 kCard{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kNextGrey{0.5f, 0.5f, 0.5f, 1.0f};
constexpr glm::vec4 kLight{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kFaded{0.75f, 0.80f, 0.92f, 1.0f};
constexpr float kCardX = 4.4f, kSlotX = -4.6f;
constexpr float kRowY[4] = {1.3f, -0.2f, -1.7f, -3.2f};
constexpr glm::vec2 kCardSize{7.0f, 1.3f};
constexpr float kLineSpacing = 1.2f;  // a text line's height, in font sizes (generous)
constexpr float kAdvance = 0.55f;     // a character's mean width, in font sizes (generous)
constexpr float kMargin = 0.3f;

// The learner's text size scales the board's texts; at a larger size they wrap to the width
// they have, the cards and buttons grow to hold their lines, the rows and texts stack without
// touching (the first row stays where a dropped card is taken) and the camera widens to show
// the whole board.
struct BoardText {
    float scale = 1.0f;
    float Size(float lineHeight) const { return lineHeight * scale; }
    // Characters per line: as authored, or as many as `width` holds at the text size.
    std::size_t Wrap(std::size_t authored, float width, float lineHeight) const {
        if (scale <= 1.0f) return authored;
        const auto fit = static_cast<std::size_t>(width / (kAdvance * Size(lineHeight)));
        return std::clamp<std::size_t>(fit, 8, authored);
    }
    // The height `text` takes with lines `lineHeight` tall at the text size.
    float Height(const std::string& text, float lineHeight) const {
        const auto lines = 1 + std::count(text.begin(), text.end(), '\n');
        return static_cast<float>(lines) * Size(lineHeight) * kLineSpacing;
    }
};

nlohmann::json ReadObject(const std::string& path) {
    auto file = mv::ReadWholeFile(path, mv::FileAccess::Normal);
    if (file && file.value().exists)
        if (auto doc = mv::ParseJson(file.value().bytes); doc && doc->is_object()) return *doc;
    mv::log::Warn("organelle quiz: content file missing or damaged: " + path);
    return nlohmann::json::object();
}

mv::MeshRenderer& Quad(mv::GameObject& o, glm::vec2 size, glm::vec4 colour, const std::string& texture = {}) {
    auto mesh = std::make_shared<const mv::Mesh>(mv::Box({size.x, size.y, 0.04f}));
    auto material = std::make_shared<mv::Material>(colour, texture);
    material->unlit = true;
    return *o.AddComponent<mv::MeshRenderer>(mesh, material);
}

mv::GameObject& Object(mv::Engine& engine, mv::GameObject* parent, const std::string& name, glm::vec3 at) {
    auto& o = parent ? parent->CreateChild(name) : engine.scenes().CreateObject(name);
    o.transform.localPosition = at;
    return o;
}

mv::TextMesh& Label(mv::Engine& engine, mv::GameObject* parent, const std::string& name, glm::vec3 at,
                    const std::string& text, float lineHeight, glm::vec4 colour,
                    mv::TextAnchor anchor = mv::TextAnchor::MiddleCenter) {
    auto* label = Object(engine, parent, name, at).AddComponent<mv::TextMesh>();
    label->text = text;
    label->fontSize = 32;
    label->characterSize = lineHeight / 32.0f;
    label->color = colour;
    label->anchor = anchor;
    return *label;
}

// A 3D button's caption as shown: wrapped to the plate's width at a larger text size.
constexpr float kCaptionLine = 0.36f;
std::string ButtonCaption(const std::string& caption, float width, const BoardText& board) {
    if (board.scale <= 1.0f) return caption;
    return WrapText(caption, board.Wrap(caption.size(), width - 0.3f, kCaptionLine));
}
// Its plate's height: as authored, or as tall as the caption's lines need.
float ButtonHeight(const std::string& caption, glm::vec2 size, const BoardText& board) {
    if (board.scale <= 1.0f) return size.y;
    return std::max(size.y, board.Height(ButtonCaption(caption, size.x, board), kCaptionLine) + kMargin);
}

// A 3D button: a plate with its caption and a collider taking the pointer.
mv::GameObject& Button3D(mv::Engine& engine, mv::GameObject* parent, const std::string& name, glm::vec3 at,
                         glm::vec2 size, glm::vec4 colour, const std::string& caption, glm::vec4 textColour,
                         const BoardText& board) {
    size.y = ButtonHeight(caption, size, board);
    auto& o = Object(engine, parent, name, at);
    Quad(o, size, colour);
    o.AddComponent<mv::BoxCollider>()->size = {size.x, size.y, 0.2f};
    o.AddComponent<mv::TapControl>();
    Label(engine, &o, name + "Text", {0, 0, -0.05f}, ButtonCaption(caption, size.x, board), board.Size(kCaptionLine),
          textColour);
    return o;
}

std::vector<Question> Questions(const nlohmann::json& content, const BoardText& board) {
    std::vector<Question> out;
    for (const auto& q : content.value("questions", nlohmann::json::array())) {
        Question question{WrapText(q.value("question", std::string()), board.Wrap(56, 16.0f, 0.42f)), {}};
        for (const auto& option : q.value("options", nlohmann::json::array()))
            question.options.push_back(
                WrapText(option.is_string() ? option.get<std::string>() : std::string(), board.Wrap(34, kCardSize.x - 0.6f, 0.3f)));
        question.options.resize(4);
        out.push_back(std::move(question));
    }
    return out;
}

}  // namespace

void BuildQuizScene(mv::Engine& engine, const SceneContext& context) {
    AddLearnerRecord(engine);
    std::array<nlohmann::json, 3> content;
    for (int l = 0; l < 3; ++l)
        content[l] = ReadObject(context.contentDir + "/text/" + LanguageFolder(l) + "/quiz.json");
    // The board's texts follow the quiz's language rule (Portuguese when none is stored).
    const int stored = engine.prefs().GetInt(keys::language, 1);
    const nlohmann::json& shown = content[std::clamp(stored, 0, 2)];
    auto text = [&shown](const char* key) { return shown.value(key, std::string()); };

    BoardText board{ui::TextScale(engine)};
    const bool grown = board.scale > 1.0f;
    auto& controller = engine.scenes().CreateObject("Quiz");
    auto& quiz = *controller.AddComponent<Quiz>();
    quiz.perguntasEN = Questions(content[0], board);
    quiz.perguntas = Questions(content[1], board);
    quiz.perguntasES = Questions(content[2], board);

    // The rows of slots and cards, as tall as the longest option's lines, from the first row
    // down; the instructions and the question stack above them.
    float cardHeight = kCardSize.y;
    float questionHeight = 0.0f;
    for (const auto* questions : {&quiz.perguntasEN, &quiz.perguntas, &quiz.perguntasES})
        for (const auto& q : *questions) {
            if (!grown) break;
            questionHeight = std::max(questionHeight, board.Height(q.question, 0.42f));
            for (const auto& option : q.options) cardHeight = std::max(cardHeight, board.Height(option, 0.3f) + 0.4f);
        }
    std::array<float, 4> rowY{kRowY[0], kRowY[1], kRowY[2], kRowY[3]};
    const std::string instructions = WrapText(text("instructions"), board.Wrap(80, 16.0f, 0.26f));
    float instructionsY = 3.0f, questionY = 4.3f, buttonsY = -4.45f, top = 0.0f, bottom = 0.0f;
    if (grown) {
        for (int r = 1; r < 4; ++r) rowY[r] = rowY[r - 1] - std::max(1.5f, cardHeight + 0.2f);
        const float instructionsHeight = board.Height(instructions, 0.26f);
        instructionsY = rowY[0] + cardHeight / 2 + kMargin + instructionsHeight / 2;
        questionY = instructionsY + instructionsHeight / 2 + kMargin + questionHeight / 2;
        top = questionY + questionHeight / 2 + kMargin;
        const float buttons = std::max(ButtonHeight(text("next"), {3.2f, 0.9f}, board),
                                       ButtonHeight(text("back"), {4.4f, 0.9f}, board));
        buttonsY = rowY[3] - cardHeight / 2 - kMargin - buttons / 2;
        bottom = buttonsY - buttons / 2 - kMargin;
    }
    quiz.perguntaTxt =
        Label(engine, nullptr, "perguntaTxt", {0, questionY, 0}, "", board.Size(0.42f), kLight).ref<mv::TextMesh>();
    Label(engine, nullptr, "instructionsTxt", {0, instructionsY, 0}, instructions, board.Size(0.26f), kFaded);

    const glm::vec2 cardSize{kCardSize.x, cardHeight};
    for (int s = 0; s < 4; ++s) {
        auto& slot = Object(engine, nullptr, "slotPlaces[" + std::to_string(s) + "]", {kSlotX, rowY[s], 0.3f});
        Quad(slot, cardSize, kSlot);
        std::string caption = s < static_cast<int>(shown.value("slots", nlohmann::json::array()).size())
                                  ? shown["slots"][s].get<std::string>()
                                  : std::string();
        Label(engine, &slot, "slotCaption[" + std::to_string(s) + "]", {0, 0, -0.05f},
              WrapText(caption, board.Wrap(38, kCardSize.x - 0.6f, 0.3f)), board.Size(0.3f), kFaded);
        quiz.slotPlaces[s] = slot.ref();
    }
    for (int i = 0; i < 4; ++i) {
        auto& card = Object(engine, nullptr, "options[" + std::to_string(i) + "]", {kCardX, rowY[i], 0});
        Quad(card, cardSize, kCard);
        card.AddComponent<mv::BoxCollider>()->size = {cardSize.x, cardSize.y, 0.2f};
        auto* drag = card.AddComponent<DragDrop>();
        drag->quiz = quiz.ref<Quiz>();
        card.AddComponent<DragDropKeys>()->card = drag->ref<DragDrop>();
        drag->id = i;
        drag->txt = Label(engine, &card, "options[" + std::to_string(i) + "]Text", {0, 0, -0.05f}, "",
                          board.Size(0.3f), drag->textColor)
                        .ref<mv::TextMesh>();
        quiz.options[i] = drag->ref<DragDrop>();
    }

    auto& next = Button3D(engine, nullptr, "btnNext", {kCardX, buttonsY, 0}, {3.2f, 0.9f}, kNextGrey, text("next"),
                          kLight, board);
    auto* btnNext = next.AddComponent<BtnNext>();
    btnNext->quiz = quiz.ref<Quiz>();
    btnNext->bg = next.ref();
    quiz.btnNext = next.ref();
    auto& back = Button3D(engine, nullptr, "BtnBack", {-6.4f, buttonsY, 0}, {4.4f, 0.9f},
                          glm::vec4(0.122f, 0.373f, 0.678f, 1.0f), text("back"), kLight, board);
    back.AddComponent<BtnBack>()->bg = back.ref();

    // The result's texts stack down its right half; its buttons sit at its foot.
    const float sizes[3] = {0.5f, 0.32f, 0.3f};
    const std::size_t wraps[3] = {36, 52, 52};  // in the 9.9 units right of the picture
    std::array<std::array<std::string, 4>*, 9> tables{
        &quiz.resultStringsEN1, &quiz.resultStringsEN2, &quiz.resultStringsEN3,
        &quiz.resultStringsPT1, &quiz.resultStringsPT2, &quiz.resultStringsPT3,
        &quiz.resultStringsES1, &quiz.resultStringsES2, &quiz.resultStringsES3};
    float textHeights[3] = {0, 0, 0};
    for (int l = 0; l < 3; ++l) {
        const auto results = content[l].value("results", nlohmann::json::array());
        for (int style = 0; style < 4 && style < static_cast<int>(results.size()); ++style)
            for (int k = 0; k < 3; ++k) {
                const std::string key = "text" + std::to_string(k + 1);
                auto& cell = (*tables[l * 3 + k])[style];
                cell = WrapText(results[style].value(key, std::string()), board.Wrap(wraps[k], 9.6f, sizes[k]));
                textHeights[k] = std::max(textHeights[k], board.Height(cell, sizes[k]));
            }
    }
    float ys[3] = {3.6f, 2.4f, -0.6f}, resultButtonsY = -3.7f, resultHeight = 10.4f;
    if (grown) {
        for (int k = 1; k < 3; ++k) ys[k] = ys[k - 1] - textHeights[k - 1] - kMargin;
        float buttons = 0.0f;
        for (const char* key : {"again", "back", "mainMenu"})
            buttons = std::max(buttons, ButtonHeight(text(key), {4.2f, 1.0f}, board));
        resultButtonsY = ys[2] - textHeights[2] - kMargin - buttons / 2;
        // The panel stays centred on the view: as far below its middle as its top is above.
        resultHeight = std::max(resultHeight, 2 * std::max(ys[0] + kMargin, buttons / 2 + kMargin - resultButtonsY));
    }

    // The board is 18 units wide: the camera shows all of it, and the result, on any screen shape.
    mv::Camera& camera = AddMainCamera(engine, {0, 0, -10}, kBoard);
    camera.orthographic = true;
    const float w = static_cast<float>(std::max(1, engine.gui().screenWidth()));
    const float h = static_cast<float>(std::max(1, engine.gui().screenHeight()));
    camera.orthographicSize = std::max({5.2f, 9.2f * h / w, top, -bottom, resultHeight / 2});

    // The result view waits above the board and drops in after the last question.
    auto& result = Object(engine, nullptr, "resultPanel",
                          {0, camera.orthographicSize + 5.0f + (resultHeight - 10.4f) / 2, -2.0f});
    Quad(result, {17.8f, resultHeight}, glm::vec4(0.97f, 0.97f, 0.98f, 1.0f));
    // A picture goes on a plane facing the camera, whose texture coordinates span the face.
    auto& picture = Object(engine, &result, "resultImg", {-4.9f, 0.6f, -0.05f});
    picture.transform.setLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    auto pictureMaterial = std::make_shared<mv::Material>(glm::vec4(1.0f));
    pictureMaterial->unlit = true;
    const glm::vec2 pictureSize{7.0f, 3.9f};
    mv::Mesh plane = mv::Plane(pictureSize, 1, 1);
    for (const auto& p : plane.positions)
        plane.uvs.emplace_back(p.x / pictureSize.x + 0.5f, p.z / pictureSize.y + 0.5f);
    quiz.resultImg =
        picture.AddComponent<mv::MeshRenderer>(std::make_shared<const mv::Mesh>(std::move(plane)), pictureMaterial)
            ->ref<mv::MeshRenderer>();
    quiz.resultTextures = {"pictures/nuclear_envelope.png", "pictures/golgi_stack.png", "pictures/centriole.png",
                           "pictures/mitochondrion.png"};
    const glm::vec4 ink{0.106f, 0.122f, 0.231f, 1.0f};
    for (int i = 0; i < 3; ++i)
        quiz.resultTxts[i] = Label(engine, &result, "resultTxts[" + std::to_string(i) + "]", {-1.0f, ys[i], -0.05f}, "",
                                   board.Size(sizes[i]), ink, mv::TextAnchor::UpperLeft)
                                 .ref<mv::TextMesh>();
    const glm::vec4 blue{0.122f, 0.373f, 0.678f, 1.0f};
    Button3D(engine, &result, "GoToGame", {-5.4f, resultButtonsY, -0.1f}, {4.2f, 1.0f}, glm::vec4(1.0f), text("again"),
             ink, board)
        .AddComponent<GoToGame>();
    auto& resultBack = Button3D(engine, &result, "resultBtnBack", {0.0f, resultButtonsY, -0.1f}, {4.2f, 1.0f}, blue,
                                text("back"), kLight, board);
    resultBack.AddComponent<BtnBack>()->bg = resultBack.ref();
    Button3D(engine, &result, "GoToMainMenu", {5.4f, resultButtonsY, -0.1f}, {4.2f, 1.0f}, glm::vec4(1.0f),
             text("mainMenu"), ink, board)
        .AddComponent<GoToMainMenu>();
    quiz.resultPanel = result.ref();
}

}  // namespace moravel
