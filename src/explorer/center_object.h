// A label of the menu of links: marks itself and moves the "FOCUS" marker to its object.
#pragma once

#include "platform/core/object.h"

namespace mv {
class TextMesh;
}

namespace moravel {

class CenterObject : public mv::Component {
public:
    mv::Ref<mv::GameObject> objectToCenter;
    mv::Ref<mv::TextMesh> text, text2;  // text2 optional

    static constexpr glm::vec4 kMarked{0.0f, 0.5f, 0.0f, 1.0f};

    void OnPointerUp() override;
};

}  // namespace moravel
