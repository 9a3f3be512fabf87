// A sibling-app banner in the legacy explorer's information list: opens its store page
// while the information is open, and reports the click to the shared analytics.
#pragma once

#include "platform/core/object.h"

#include <string>

namespace moravel {

class ManagerOldVersion;
class MouseOrbitOldVersion;

class GoToURLOldVersion : public mv::Component {
public:
    mv::Ref<MouseOrbitOldVersion> MouseOrbitScript;
    mv::Ref<ManagerOldVersion> manager;
    std::string URL;  // the builder sets the Talvex store page from the build settings

    void Start() override;
    void OnPointerDown() override;
};

}  // namespace moravel
