/*
 * Turns each label that still exists back to white, skipping references that are empty.
 */
#include "explorer/menu_links.h"

#include "platform/ui/text_mesh.h"

namespace moravel {

void MenuLinks::CleanAll() {
    for (auto& text : texts)
        if (auto* t = text.get()) t->color = glm::vec4(1.0f);
}

}  // namespace moravel
