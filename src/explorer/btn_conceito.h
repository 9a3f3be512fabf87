// A concept's hotspot: drawn only while the pointer is over it; a press opens the concept.
#pragma once

#include "platform/core/object.h"

namespace moravel {

class Conteudo;

class BtnConceito : public mv::Component {
public:
    mv::Ref<Conteudo> conteudo;
    int id = 0;
    mv::Ref<mv::GameObject> otherBtn;  // a second highlight, optional

    void Start() override;
    void OnPointerEnter() override;
    void OnPointerExit() override;
    void OnPointerDown() override;

private:
    void Highlight(bool on);
};

}  // namespace moravel
