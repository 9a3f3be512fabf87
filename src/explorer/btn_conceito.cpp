/*
 * Keeps the hotspot's renderers hidden until the pointer enters, switches them together with those
 * of the optional second object, and passes its id to the Conteudo on a press.
 */
#include "explorer/btn_conceito.h"

#include "explorer/conteudo.h"
#include "explorer/renderer_switch.h"

namespace moravel {

// Hides only its own renderers; otherBtn is first touched by Highlight.
void BtnConceito::Start() { SetRenderersShown(gameObject(), false); }

void BtnConceito::Highlight(bool on) {
    SetRenderersShown(gameObject(), on);
    if (auto* other = otherBtn.get()) SetRenderersShown(*other, on);
}

void BtnConceito::OnPointerEnter() { Highlight(true); }

void BtnConceito::OnPointerExit() { Highlight(false); }

void BtnConceito::OnPointerDown() {
    if (auto* c = conteudo.get()) c->Select(id);
}

}  // namespace moravel
