// The 3D button that slides the menu of links (the scene object "Menu") out and back.
#pragma once

#include "platform/core/object.h"

namespace moravel {

class OpenMenu : public mv::Component {
public:
    bool opened = false;
    mv::Ref<mv::GameObject> button;  // carries the renderer that is tinted

    static constexpr float kClosedX = 1.0f;
    static constexpr float kOpenX = 0.13705989f;

    void OnPointerUp() override;
};

}  // namespace moravel
