// A 3D button that opens the organelle quiz scene anew.
#pragma once

#include "platform/core/object.h"

namespace moravel::activities {

class GoToGame : public mv::Component {
public:
    void OnPointerDown() override;
    void OnPointerExit() override;
    void OnPointerUpAsButton() override;
};

}  // namespace moravel::activities
