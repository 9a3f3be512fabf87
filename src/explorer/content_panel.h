// The cell scene's module content panel: a group of trilingual texts refreshed together
// before the cell scene controller shows the panel.
#pragma once

#include "explorer/muda_texto.h"
#include "platform/core/object.h"

#include <vector>

namespace moravel {

class ContentPanel : public mv::Component {
public:
    std::vector<mv::Ref<MudaTexto>> texts;

    void UpdateTexts();
};

}  // namespace moravel
