// Base of the pointer controls (Button, Toggle, InputField): interactable flag, and the
// colours tinting its target graphic in each state.
#pragma once

#include "platform/core/object.h"
#include "platform/ui/graphic.h"

#include <glm/glm.hpp>

namespace mv {

class Canvas;

struct ColorBlock {
    glm::vec4 normalColor{1.0f};
    glm::vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component {
public:
    bool interactable = true;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;  // defaults to a Graphic on the same object at Awake
    // Keyboard: Escape clicks the cancel control of the topmost panel that has one (its
    // close button). focusOrder reorders Tab within a panel where reading order is wrong:
    // lower first, reading order among equals.
    bool cancelControl = false;
    int focusOrder = 0;

    // Interactable here and in every enclosing CanvasGroup, and active and enabled.
    bool IsInteractable() const;

    bool hovered() const { return hovered_; }
    bool pressed() const { return pressed_; }
    glm::vec4 stateColor() const;
    void ApplyTint() const;  // writes stateColor() into the target graphic's tint

    void Awake() override;

protected:
    friend class Canvas;
    // Released over the control it was pressed on, while interactable.
    virtual void OnClick(Canvas& canvas) {}
    // Return or Space on the control that has the keyboard focus.
    virtual void OnSubmit(Canvas& canvas) { OnClick(canvas); }

private:
    bool hovered_ = false;
    bool pressed_ = false;
};

}  // namespace mv
