// 3D text label placed in the world at its object's transform. The text may carry
// <color=#rrggbb> tags; `color` tints the whole label.
#pragma once

#include "platform/core/alpha_target.h"
#include "platform/core/object.h"
#include "platform/render/draw_list.h"

#include <glm/glm.hpp>

#include <string>

namespace mv {

class TextMesh : public Component, public AlphaTarget {
public:
    std::string text;
    glm::vec4 color{1.0f};
    float characterSize = 0.1f;  // world units per font unit
    int fontSize = 32;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    int layer = 0;

    float alpha() const override { return color.a; }
    void setAlpha(float a) override { color.a = a; }
};

}  // namespace mv
