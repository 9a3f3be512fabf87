// A 3D button that returns to the cell scene of the stored language.
#pragma once

#include "platform/core/object.h"

#include <glm/glm.hpp>

namespace moravel::activities {

class BtnBack : public mv::Component {
public:
    mv::Ref<mv::GameObject> bg;
    glm::vec4 hitColor{0.6f, 0.6f, 0.6f, 1.0f};
    glm::vec4 originalColor{1.0f};
    mv::Ref<mv::GameObject> loadingPanel;  // optional
    int loadLevel = 0;                     // authored, not read

    void Start() override;
    void OnPointerDown() override;
    void OnPointerExit() override;
    void OnPointerUpAsButton() override;
};

}  // namespace moravel::activities
