// The 3D menu of links (the scene object "Menu"): clears the marks of its labels.
#pragma once

#include "platform/core/object.h"

#include <vector>

namespace mv {
class TextMesh;
}

namespace moravel {

class MenuLinks : public mv::Component {
public:
    std::vector<mv::Ref<mv::TextMesh>> texts;

    void CleanAll();
};

}  // namespace moravel
