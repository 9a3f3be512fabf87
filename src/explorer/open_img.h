// A picture hotspot: invisible; a tap shows the picture viewer with its picture.
#pragma once

#include "platform/core/object.h"

#include <string>

namespace mv {
class Image;
}

namespace moravel {

class OpenImg : public mv::Component {
public:
    std::string img;
    mv::Ref<mv::GameObject> panel;
    mv::Ref<mv::Image> imgObj;

    void Start() override;
    void OnPointerUpAsButton() override;
};

}  // namespace moravel
