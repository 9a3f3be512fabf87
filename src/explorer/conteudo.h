// The supplement's 3D concept panels: each slides up from below when its concept is chosen
// and back down when closed.
#pragma once

#include "platform/core/object.h"

#include <vector>

namespace moravel {

class Conteudo : public mv::Component {
public:
    std::vector<mv::Ref<mv::GameObject>> panels;  // one per concept
    int currentId = 0;
    mv::Ref<mv::GameObject> panel;  // the picture viewer

    static constexpr float kShownY = 0.0f;
    static constexpr float kHiddenY = -10.0f;
    static constexpr float kSlideSeconds = 0.3f;

    void Select(int id);
    void CloseCurrentPanel();
    void CloseImg();
};

}  // namespace moravel
