// The hangman board of the assessment scene, in world space in front of the orthographic
// camera (which looks along +z): the hint line, the word row "PalavraQuestao" filled from
// the two tile templates, the 3D keyboard with its pop-up, and the next button; at a larger
// text size where the game's layout puts them.
#include "scenes/assessment/parts.h"

#include "activities/assessment/assessment_texts.h"
#include "activities/assessment/game.h"
#include "activities/assessment/hangman_text.h"
#include "activities/assessment/keyboard_keys.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/io/text.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/tap_control.h"
#include "platform/ui/text_mesh.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace moravel {

namespace {

constexpr float kCharacterSize = 0.0135f;  // as the cell scene's 3D labels
constexpr glm::vec4 kTile{0.96f, 0.96f, 0.92f, 1.0f};
constexpr glm::vec4 kKey{0.88f, 0.91f, 0.98f, 1.0f};
constexpr glm::vec4 kFundo{0.10f, 0.13f, 0.26f, 1.0f};
constexpr glm::vec4 kInk{0.08f, 0.09f, 0.18f, 1.0f};
constexpr float kKeyPitch = 1.0f;
constexpr float kAway = 19.5f;  // the board's x while another question is shown

mv::MeshRenderer& Quad(mv::GameObject& o, glm::vec2 size, glm::vec4 colour) {
    auto mesh = std::make_shared<const mv::Mesh>(mv::Box({size.x, size.y, 0.04f}));
    auto material = std::make_shared<mv::Material>(colour);
    material->unlit = true;
    return *o.AddComponent<mv::MeshRenderer>(mesh, material);
}

mv::TextMesh& Label(mv::GameObject& o, const std::string& text, float scale, glm::vec4 colour,
                    mv::TextAnchor anchor = mv::TextAnchor::MiddleCenter) {
    auto* t = o.AddComponent<mv::TextMesh>();
    t->text = text;
    t->fontSize = 32;
    t->characterSize = kCharacterSize * scale;
    t->anchor = anchor;
    t->color = colour;
    return *t;
}

mv::GameObject& Child(mv::GameObject& parent, const std::string& name, glm::vec3 local) {
    auto& c = parent.CreateChild(name);
    c.transform.localPosition = local;
    return c;
}

// Tiles are turned to world Euler (90, 180, 0) when placed; their visible parts undo that
// turn so that they face the camera.
mv::GameObject& Tile(mv::Engine& engine, mv::GameObject* parent, bool withBackground) {
    auto& tile = engine.scenes().CreateObject(withBackground ? "LetraFundo" : "LetraSemFundo", parent);
    const glm::quat facing = glm::inverse(mv::Euler(90.0f, 180.0f, 0.0f));
    if (withBackground) {
        auto& body = Child(tile, "fundo", {0, 0, 0});
        body.transform.localRotation = facing;
        Quad(body, {0.68f, 0.86f}, kTile);
    }
    auto& letra = Child(tile, "Letra", facing * glm::vec3(0.0f, 0.0f, -0.1f));
    letra.transform.localRotation = facing;
    Label(letra, "", 1.7f, withBackground ? kInk : glm::vec4(1.0f));
    if (!withBackground) {
        // The Greek alpha drawn as a mesh: a small ring with a tail, hidden unless needed.
        auto& alpha = Child(tile, "alpha", facing * glm::vec3(0.0f, 0.0f, -0.1f));
        alpha.transform.localRotation = facing * mv::Euler(90.0f, 0.0f, 0.0f);
        auto ring = mv::Torus(0.16f, 0.045f, 24, 8);
        mv::Append(ring, mv::Transformed(mv::Cylinder(0.04f, 0.36f, 8, mv::TubeEnds::Capped),
                                         glm::translate(glm::mat4(1.0f), glm::vec3(0.18f, 0.0f, 0.0f)) *
                                             glm::mat4_cast(mv::Euler(0.0f, 0.0f, 55.0f))));
        auto material = std::make_shared<mv::Material>(glm::vec4(1.0f));
        material->unlit = true;
        alpha.AddComponent<mv::MeshRenderer>(std::make_shared<const mv::Mesh>(std::move(ring)), material);
        alpha.SetActive(false);
    }
    return tile;
}

void BuildKeyboard(mv::Engine& engine, Game& game, mv::GameObject& board) {
    const HangmanLayout& large = game.hangmanLayout;
    auto& keyboard = Child(board, "keyboard", {0.0f, -2.6f, 0.0f});  // at a larger size, under the word
    // At a larger text size the keys' cells (gaps included) are their targets.
    const glm::vec2 size = large.large ? glm::vec2(large.keyboardWidth(), large.keyboardHeight()) + large.keyGap
                                       : glm::vec2(10.6f, 3.4f);
    keyboard.AddComponent<mv::BoxCollider>()->size = {size, 0.2f};
    auto* teclado = keyboard.AddComponent<Teclado>();
    game.keyboard = keyboard.ref();
    auto& fundo = Child(keyboard, "keyboardFundo", {0.0f, large.large ? 0.0f : 0.1f, 0.1f});
    Quad(fundo, size, kFundo);
    game.keyboardFundo = fundo.ref();
    const auto& rows = large.large ? large.rows : KeyboardRows();
    const glm::vec2 side = large.large ? glm::vec2(large.keySide) : glm::vec2(0.88f, 0.94f);
    const float letterScale = large.large ? large.keyCharacterSize / kCharacterSize : 1.3f;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const float width = static_cast<float>(rows[r].size());
        for (std::size_t i = 0; i < rows[r].size(); ++i) {
            const std::string letra = mv::Utf16ToUtf8(std::u16string(1, rows[r][i]));
            const glm::vec3 at = large.large ? glm::vec3(large.KeyAt(r, i), 0.0f)
                                             : glm::vec3{(static_cast<float>(i) - (width - 1) / 2) * kKeyPitch,
                                                         1.1f - static_cast<float>(r) * 1.1f, 0.0f};
            auto& key = Child(keyboard, "BtnTecla" + letra, at);
            Quad(key, side, kKey);
            auto* btn = key.AddComponent<BtnTecla>();
            btn->letra = letra;
            btn->Acentuado = letra == "Ñ";
            Label(Child(key, "letra", {0, 0, -0.05f}), letra, letterScale, kInk);
            game.keyboardKeys.push_back(btn->ref<BtnTecla>());
        }
    }
    // The pop-up magnifies the key under the finger, above it and nearer the camera.
    auto& popup = Child(board, "pressedButton", {0, 0, 0});
    Quad(popup, {1.3f, 1.5f}, {1.0f, 0.85f, 0.35f, 1.0f});
    auto& character = Child(popup, "pressedButtonChar", {0, 0, -0.05f});
    teclado->pressedButtonChar = Label(character, "", 2.4f, kInk).ref<mv::TextMesh>();
    teclado->pressedButton = popup.ref();
    popup.SetActive(false);
}

// At a larger text size the board's top stays under the page's header, scrolling with the
// page, and while the board is in view the page is as long as the header and the board, so
// that scrolling to its foot shows the whole board.
class HangmanBoardFollow : public mv::Component {
public:
    mv::Ref<Game> game;
    mv::Ref<mv::RectTransform> header, page;

    void LateUpdate() override {
        Game* g = game.get();
        mv::RectTransform* top = header.get();
        mv::RectTransform* content = page.get();
        mv::Camera* camera = mv::Camera::main(engine());
        if (!g || !top || !content || !camera || !g->hangmanLayout.large) return;
        const HangmanLayout& board = g->hangmanLayout;
        if (built_ < 0) built_ = content->sizeDelta.y;
        const glm::vec4 below = engine().canvas().ScreenRect(*top);  // pixels from the bottom left
        transform().localPosition.y = camera->ScreenToWorldPoint({below.x, below.y, 0.0f}).y - board.margin;
        const bool inView = std::abs(transform().position().x) < kAway - 0.5f;
        const glm::vec4 shown = engine().canvas().ScreenRect(*content);
        const float headerHeight = (shown.y + shown.w - below.y) / engine().canvas().scaleFactor();
        content->sizeDelta.y = inView ? headerHeight + g->hangmanHeight * board.unitsPerWorld : built_;
    }

private:
    float built_ = -1.0f;
};

}  // namespace

void BuildHangmanBoard(mv::Engine& engine, Game& game, const AssessmentTexts& texts, mv::GameObject& header,
                       mv::GameObject& page) {
    auto& board = engine.scenes().CreateObject("panelHangManGame");
    board.transform.localPosition = {kAway, 0.0f, 0.0f};
    game.panelHangManGame = board.ref();
    const HangmanLayout& large = game.hangmanLayout;
    auto& hint = Child(board, "questionTxt", {large.textCentre, large.large ? 0.0f : 1.9f, 0.0f});
    game.questionTxt =
        large.large
            ? Label(hint, "", large.hintCharacterSize / kCharacterSize, glm::vec4(1.0f), mv::TextAnchor::UpperCenter)
                  .ref<mv::TextMesh>()
            : Label(hint, "", 0.95f, glm::vec4(1.0f)).ref<mv::TextMesh>();
    Child(board, "PalavraQuestao", {0.0f, 0.4f, 0.0f});
    auto& scenes = engine.scenes();
    scenes.RegisterTemplate("LetraFundoPrefab",
                            [](mv::Engine& e, mv::GameObject* p) -> mv::GameObject& { return Tile(e, p, true); });
    scenes.RegisterTemplate("LetraSemFundoPrefab",
                            [](mv::Engine& e, mv::GameObject* p) -> mv::GameObject& { return Tile(e, p, false); });
    game.LetraFundoPrefab = "LetraFundoPrefab";
    game.LetraSemFundoPrefab = "LetraSemFundoPrefab";
    BuildKeyboard(engine, game, board);
    if (large.large) {
        auto* follow = board.AddComponent<HangmanBoardFollow>();
        follow->game = game.ref<Game>();
        follow->header = header.GetComponent<mv::RectTransform>()->ref<mv::RectTransform>();
        follow->page = page.GetComponent<mv::RectTransform>()->ref<mv::RectTransform>();
    }

    // In the keyboard's place once the word is done; at a larger text size as large as a key's
    // letter needs.
    const float keyEm = large.keyCharacterSize * 32;
    const glm::vec2 nextSize = large.large ? glm::max(glm::vec2(3.4f, 1.2f), glm::vec2(7 * keyEm, large.keySide))
                                           : glm::vec2(3.4f, 1.2f);
    auto& next = Child(board, "btnNextQuestion", {0.0f, -2.6f, 0.0f});
    Quad(next, nextSize, {0.5f, 0.5f, 0.5f, 1.0f});
    next.AddComponent<mv::BoxCollider>()->size = {nextSize, 0.2f};
    auto* button = next.AddComponent<BtnNextQuestion>();
    next.AddComponent<mv::TapControl>();
    button->game = game.ref<Game>();
    button->bg = next.ref();
    Label(Child(next, "caption", {0, 0, -0.05f}), texts.next, large.large ? keyEm / 32 / kCharacterSize : 1.2f,
          glm::vec4(1.0f));
    next.SetActive(false);
    game.btnNextQuestion = next.ref();
}

}  // namespace moravel
