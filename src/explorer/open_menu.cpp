/*
 * Moves the menu between two fixed x positions on each release, recolours the button and flips the
 * flag.
 */
#include "explorer/open_menu.h"

#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/render/mesh_renderer.h"

namespace moravel {

void OpenMenu::OnPointerUp() {
    // `opened` still holds the state before this release, so true means the menu closes now.
    if (auto* menu = engine().scenes().Find("Menu")) menu->transform.localPosition.x = opened ? kClosedX : kOpenX;
    if (auto* b = button.get())
        if (auto* r = b->GetComponent<mv::MeshRenderer>())
            r->material->color = opened ? glm::vec4(0.5f, 0.5f, 0.5f, 1.0f) : glm::vec4(0.0f, 0.3f, 0.0f, 1.0f);
    opened = !opened;
}

}  // namespace moravel
