// A 3D button that opens the English cell scene; leaving it while pressed does the same
// (a mouse merely passing over it on a desktop does not).
#pragma once

#include "platform/core/object.h"

namespace moravel::activities {

class GoToMainMenu : public mv::Component {
public:
    void OnPointerDown() override;
    void OnPointerExit() override;
    void OnPointerUpAsButton() override;

private:
    bool pressed_ = false;
};

}  // namespace moravel::activities
