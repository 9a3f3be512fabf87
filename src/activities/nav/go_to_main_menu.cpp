/*
 * Tints the button's own object dark green on a press and loads the English cell scene on release
 * over it, or on exit once a press has set pressed_; white is restored before either load.
 */
#include "activities/nav/go_to_main_menu.h"

#include "activities/nav/material_colour.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "shell/scene_index.h"

namespace moravel::activities {

void GoToMainMenu::OnPointerDown() {
    pressed_ = true;
    SetMaterialColour(&gameObject(), {0.0f, 0.5f, 0.0f, 1.0f});
}

void GoToMainMenu::OnPointerExit() {
    SetMaterialColour(&gameObject(), glm::vec4(1.0f));
    if (pressed_) engine().scenes().LoadScene(Index(SceneIndex::CellEN));
}

void GoToMainMenu::OnPointerUpAsButton() {
    SetMaterialColour(&gameObject(), glm::vec4(1.0f));
    engine().scenes().LoadScene(Index(SceneIndex::CellEN));
}

}  // namespace moravel::activities
