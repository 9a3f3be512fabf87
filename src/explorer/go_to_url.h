// The sibling-app banner on the organelle plate: opens its store page while the plate is open.
#pragma once

#include "platform/core/object.h"

#include <string>

namespace moravel {

class ExplorerHost;
class MouseOrbit;

class GoToURL : public mv::Component {
public:
    mv::Ref<MouseOrbit> MouseOrbitScript;
    mv::Ref<ExplorerHost> manager;  // the course shell hosting the explorer
    std::string URL;                // the builder sets the Talvex store page from the build settings

    void Start() override;
    void OnPointerDown() override;
};

}  // namespace moravel
