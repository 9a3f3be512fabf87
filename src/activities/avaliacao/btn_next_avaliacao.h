// The confirm button of a typed answer in the true/false assessment.
#pragma once

#include "platform/core/object.h"

namespace moravel::activities {

class Avaliacao;

class BtnNextAvaliacao : public mv::Component {
public:
    mv::Ref<Avaliacao> avaliacao;
    mv::Ref<mv::GameObject> bg;

    void OnPointerDown() override;
    void OnPointerExit() override;
    void OnPointerUpAsButton() override;
};

}  // namespace moravel::activities
