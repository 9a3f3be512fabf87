// The on-screen keyboard's pieces: a key (`BtnTecla`), the keyboard that finds the key under
// the finger and types it on release, or the key of a letter typed on a real keyboard (`Teclado`), the button that ends a hangman question
// (`BtnNextQuestion`) and the life icon's shrink (`LifeAnimation`).
#pragma once

#include "platform/core/object.h"

#include <glm/glm.hpp>

#include <string>

namespace mv {
class TextMesh;
class MeshRenderer;
}  // namespace mv

namespace moravel {

class Game;

class BtnTecla : public mv::Component {
public:
    std::string letra;
    bool canClick = true;
    bool down = false;
    bool Acentuado = false;
    mv::Ref<Game> game;

    void Start() override;
    void BlockKey() { canClick = false; }
    void UnblockKey() { canClick = true; }
    // The key's material colour.
    glm::vec4 color() const;
    void SetColor(glm::vec4 c);
};

class Teclado : public mv::Component {
public:
    mv::Ref<Game> GameScript;
    mv::Ref<BtnTecla> key;
    mv::Ref<BtnTecla> lastKey;
    bool mouseDown = false;
    float referenceDistance = 100.0f;
    mv::Ref<mv::GameObject> pressedButton;
    mv::Ref<mv::TextMesh> pressedButtonChar;

    void Start() override;
    void OnPointerDown() override;
    void Update() override;
    void OnPointerUp() override;
    void HidePressedButton();

private:
    void TypeFromKeyboard();
};

class BtnNextQuestion : public mv::Component {
public:
    mv::Ref<Game> game;
    mv::Ref<mv::GameObject> bg;
    bool isRedoQuestionBtn = false;
    bool isQuitBtn = false;

    void OnPointerDown() override;
    void OnPointerExit() override;
    void OnPointerUpAsButton() override;

private:
    void Colour(glm::vec4 c);
};

class LifeAnimation : public mv::Component {
public:
    void Scale();
};

}  // namespace moravel
