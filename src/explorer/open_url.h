// A link hotspot: invisible; a press opens its address.
#pragma once

#include "platform/core/object.h"

#include <string>

namespace moravel {

class OpenURL : public mv::Component {
public:
    std::string url;

    void Start() override;
    void OnPointerDown() override;
};

}  // namespace moravel
