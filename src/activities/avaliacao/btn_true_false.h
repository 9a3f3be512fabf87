// The true and false buttons of the true/false assessment: tinted while pressed, they
// answer when released over themselves.
#pragma once

#include "platform/core/object.h"

#include <glm/glm.hpp>

namespace moravel::activities {

class Avaliacao;

class BtnTrueFalse : public mv::Component {
public:
    mv::Ref<Avaliacao> avaliacao;
    bool isTrue = true;
    glm::vec4 hitColor{0.08f, 0.26f, 0.48f, 1.0f};
    glm::vec4 originalColor{1.0f};

    void Start() override;
    void OnPointerDown() override;
    void OnPointerExit() override;
    void OnPointerUpAsButton() override;
};

}  // namespace moravel::activities
