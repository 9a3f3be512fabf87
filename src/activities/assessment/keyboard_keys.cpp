/*
 * Turns pointer presses and typed letters into guesses for the Game. A press sets a flag, and
 * while it is set each Update looks for the nearest key and moves the popup to it; the release
 * hands that key's letter to CheckChar. Typed letters are handled in the same Update but skip the
 * popup. Both ways clear canClick first, so a key counts once until something unblocks it. The
 * button class at the end ends a hangman question or reloads the scene.
 */
#include "activities/assessment/keyboard_keys.h"

#include "activities/assessment/game.h"
#include "platform/core/scene_manager.h"
#include "platform/core/tween.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text_mesh.h"

#include <glm/geometric.hpp>

namespace moravel {

namespace {

Game* GameOfScene(mv::Engine& engine) {
    auto* object = engine.scenes().FindIncludingInactive("Game");
    return object ? object->GetComponent<Game>() : nullptr;
}

}  // namespace

// [BtnTecla] ----------------------------------------------------------------------------------

void BtnTecla::Start() { game = mv::Ref<Game>(GameOfScene(engine())); }

glm::vec4 BtnTecla::color() const {
    auto* r = gameObject().GetComponent<mv::MeshRenderer>();
    return r && r->material ? r->material->color : glm::vec4(1.0f);
}

void BtnTecla::SetColor(glm::vec4 c) {
    if (auto* r = gameObject().GetComponent<mv::MeshRenderer>(); r && r->material) r->material->color = c;
}

// [Teclado] -----------------------------------------------------------------------------------

void Teclado::Start() { GameScript = mv::Ref<Game>(GameOfScene(engine())); }

void Teclado::OnPointerDown() { mouseDown = true; }

void Teclado::Update() {
    // Runs before the mouseDown test, so typing works with no pointer held.
    TypeFromKeyboard();
    if (!mouseDown) return;
    auto* camera = mv::Camera::main(engine());
    auto* game = GameScript.get();
    if (!camera || !game) return;
    // Distances are taken from the ray's origin and not from a point on the keyboard, so they
    // include the depth between the two. referenceDistance has to be larger than that depth for a
    // key to be found.
    const glm::vec3 origin = camera->ScreenPointToRay(glm::vec3(engine().input().mousePosition(), 0.0f)).origin;
    float nearest = 1000.0f;
    BtnTecla* chosen = nullptr;
    for (auto& candidate : game->keyboardKeys) {
        auto* k = candidate.get();
        if (!k) continue;
        const float d = glm::distance(k->transform().position(), origin);
        if (d < nearest && d < referenceDistance) {
            nearest = d;
            chosen = k;
        }
    }
    // With no key in reach, the previous one is kept on purpose: the last branch below needs it to
    // notice that the finger has moved away.
    if (chosen) key = chosen->ref<BtnTecla>();
    auto* k = key.get();
    if (!k || !k->canClick) return;
    // The down flag marks a key whose popup is already up, so this block runs once on entering a
    // key and not on every frame. The key left behind is released first, or it would get no popup
    // when the finger returns to it.
    if (!k->down) {
        if (auto* last = lastKey.get()) {
            HidePressedButton();
            last->down = false;
        }
        lastKey = key;
        k->down = true;
        if (auto* popup = pressedButton.get()) {
            popup->transform.setPosition(k->transform().position() + glm::vec3(0.0f, 1.077f, -1.0f));
            popup->SetActive(true);
        }
        if (auto* label = pressedButtonChar.get()) {
            label->text = k->letra;
            label->color.a = 1.0f;
        }
    } else if (glm::distance(k->transform().position(), origin) > referenceDistance) {
        k->down = false;
        HidePressedButton();
        key = nullptr;
        lastKey = nullptr;
    }
}

void Teclado::OnPointerUp() {
    mouseDown = false;
    auto* k = key.get();
    if (!k) return;
    if (k->canClick) {
        HidePressedButton();
        k->down = false;
        // The key is spent before the Game hears of it, so the same key cannot be released into a
        // second guess.
        k->canClick = false;
        key = nullptr;
        lastKey = nullptr;
        if (auto* game = GameScript.get()) game->CheckChar(*k, k->letra);
    } else {
        HidePressedButton();
    }
}

// A letter typed on a real keyboard presses the on-screen key of that letter, as a release
// over it does: once per question, and not while a field is being edited.
void Teclado::TypeFromKeyboard() {
    auto& input = engine().input();
    auto* game = GameScript.get();
    if (!game || engine().canvas().TypingInField()) return;
    // Only A to Z are polled, so Ñ has to be pressed on screen. Two letters struck in the same
    // frame are both played, in alphabetical order.
    for (char c = 'a'; c <= 'z'; ++c) {
        if (!input.GetKeyDown(std::string(1, c))) continue;
        const std::string letter(1, static_cast<char>(c - 'a' + 'A'));
        for (auto& candidate : game->keyboardKeys) {
            auto* k = candidate.get();
            // Keys that are used or hidden are passed over, so a typed letter can do no more than
            // a finger could.
            if (!k || k->letra != letter || !k->canClick || !k->gameObject().activeInHierarchy()) continue;
            k->canClick = false;
            game->CheckChar(*k, k->letra);
            break;
        }
    }
}

void Teclado::HidePressedButton() {
    if (auto* popup = pressedButton.get(); popup && popup->activeSelf()) popup->SetActive(false);
}

// [BtnNextQuestion] ---------------------------------------------------------------------------

void BtnNextQuestion::Colour(glm::vec4 c) {
    auto* object = bg.get();
    if (auto* r = object ? object->GetComponent<mv::MeshRenderer>() : nullptr; r && r->material) r->material->color = c;
}

void BtnNextQuestion::OnPointerDown() { Colour({0.3f, 0.3f, 0.3f, 1.0f}); }

void BtnNextQuestion::OnPointerExit() { Colour({0.5f, 0.5f, 0.5f, 1.0f}); }

void BtnNextQuestion::OnPointerUpAsButton() {
    // Quitting takes precedence over the other flag and reloads the scene that is running. A redo
    // button gets no action here beyond its colour.
    if (isQuitBtn) {
        auto& scenes = engine().scenes();
        scenes.LoadScene(scenes.activeSceneIndex());
    } else if (!isRedoQuestionBtn) {
        if (auto* g = game.get()) g->CheckAnswerHangman();
    }
    Colour({0.5f, 0.5f, 0.5f, 1.0f});
}

}  // namespace moravel
