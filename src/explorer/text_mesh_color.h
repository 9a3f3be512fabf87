// Gives a 3D label one of the course's named colours when it starts.
#pragma once

#include "platform/core/object.h"

#include <string>

namespace moravel {

class TextMeshColor : public mv::Component {
public:
    std::string color = "black";  // "black", "orange" or "darkgreen"; others keep the authored colour

    void Start() override;
};

}  // namespace moravel
