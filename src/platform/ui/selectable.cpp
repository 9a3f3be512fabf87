/*
 * Derives a control's colour from its interaction state and writes it to the target graphic when
 * ApplyTint is called.
 */
#include "platform/ui/selectable.h"

#include "platform/ui/canvas_group.h"

namespace mv {

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::GroupsAllowInteraction(gameObject());
}

glm::vec4 Selectable::stateColor() const {
    // The order sets the priority: disabled hides pressed, and pressed hides hovered.
    if (!IsInteractable()) return colors.disabledColor;
    if (pressed_) return colors.pressedColor;
    if (hovered_) return colors.highlightedColor;
    return colors.normalColor;
}

void Selectable::ApplyTint() const {
    if (Graphic* g = targetGraphic.get()) g->tint = stateColor();
}

void Selectable::Awake() {
    // A target assigned before Awake is kept.
    if (!targetGraphic)
        if (Graphic* g = gameObject().GetComponent<Graphic>()) targetGraphic = Ref<Graphic>(g);
}

}  // namespace mv
