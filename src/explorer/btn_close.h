// The close button of a 3D concept panel: tinted while pressed, closes on release over it.
#pragma once

#include "platform/core/object.h"

#include <glm/glm.hpp>

namespace moravel {

class Conteudo;

class BtnClose : public mv::Component {
public:
    mv::Ref<Conteudo> conteudo;
    glm::vec4 hitColor{0.6f, 0.6f, 0.6f, 1.0f};
    glm::vec4 originalColor{1.0f};

    void Start() override;
    void OnPointerDown() override;
    void OnPointerExit() override;
    void OnPointerUpAsButton() override;

private:
    void Paint(const glm::vec4& colour);
};

}  // namespace moravel
