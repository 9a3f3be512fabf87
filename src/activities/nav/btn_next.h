// The organelle quiz's next button (3D), shown once the four slots are filled.
#pragma once

#include "platform/core/object.h"

namespace moravel::activities {

class Quiz;

class BtnNext : public mv::Component {
public:
    mv::Ref<Quiz> quiz;
    mv::Ref<mv::GameObject> bg;

    void OnPointerDown() override;
    void OnPointerExit() override;
    void OnPointerUpAsButton() override;
};

}  // namespace moravel::activities
