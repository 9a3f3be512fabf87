/*
 * Tints the button's material during a press and has the Conteudo close its current panel on
 * release. Start must run before any pointer event, because it saves the colour that leaving or
 * releasing restores.
 */
#include "explorer/btn_close.h"

#include "explorer/conteudo.h"
#include "platform/render/mesh_renderer.h"

namespace moravel {

void BtnClose::Start() {
    if (auto* r = gameObject().GetComponent<mv::MeshRenderer>()) originalColor = r->material->color;
}

void BtnClose::Paint(const glm::vec4& colour) {
    if (auto* r = gameObject().GetComponent<mv::MeshRenderer>()) r->material->color = colour;
}

void BtnClose::OnPointerDown() { Paint(hitColor); }

void BtnClose::OnPointerExit() { Paint(originalColor); }

void BtnClose::OnPointerUpAsButton() {
    // Restored before the close call, so the tint is gone whatever happens to the panel.
    Paint(originalColor);
    if (auto* c = conteudo.get()) c->CloseCurrentPanel();
}

}  // namespace moravel
