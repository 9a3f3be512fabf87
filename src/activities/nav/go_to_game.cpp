/*
 * Shows the button's own object in green while it is held and restores white on release or exit;
 * only a release over it loads the quiz scene.
 */
#include "activities/nav/go_to_game.h"

#include "activities/nav/material_colour.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "shell/scene_index.h"

namespace moravel::activities {

void GoToGame::OnPointerDown() { SetMaterialColour(&gameObject(), {0.0f, 1.0f, 0.0f, 1.0f}); }
void GoToGame::OnPointerExit() { SetMaterialColour(&gameObject(), glm::vec4(1.0f)); }
void GoToGame::OnPointerUpAsButton() {
    SetMaterialColour(&gameObject(), glm::vec4(1.0f));
    engine().scenes().LoadScene(Index(SceneIndex::OrganeleQuiz));
}

}  // namespace moravel::activities
