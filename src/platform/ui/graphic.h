// Base of the drawn widgets (Label, Image): colour, whether it takes the pointer, and the
// tint a control (Button, Toggle, InputField) applies to its target graphic.
#pragma once

#include "platform/core/alpha_target.h"
#include "platform/core/object.h"
#include "platform/render/draw_list.h"

#include <glm/glm.hpp>

#include <vector>

namespace mv {

class RectTransform;

// What the canvas hands a graphic when it draws: where, how opaque, clipped to what.
struct UiDrawContext {
    glm::vec4 screenRect{0.0f};  // pixels from the bottom-left
    glm::vec4 clip{0.0f};        // width 0: none
    float alpha = 1.0f;          // product of the enclosing CanvasGroups
    float scale = 1.0f;          // pixels per canvas unit
    float textScale = 1.0f;      // the learner's text-size setting
};

class Graphic : public Component, public AlphaTarget {
public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;
    glm::vec4 tint{1.0f};  // set by the control whose target this is

    float alpha() const override { return color.a; }
    void setAlpha(float a) override { color.a = a; }

    RectTransform* rectTransform() const;
    glm::vec4 drawColor(const UiDrawContext& ctx) const;  // colour × tint × group alpha

    virtual void Emit(std::vector<DrawUiItem>& out, const UiDrawContext& ctx) const = 0;
};

}  // namespace mv
