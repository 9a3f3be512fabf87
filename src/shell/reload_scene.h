// The reload panel shown when a download fails; its button reloads the current scene.
#pragma once

#include "platform/core/object.h"

namespace moravel {

class ReloadScene : public mv::Component {
public:
    static mv::Ref<ReloadScene> instance;
    mv::Ref<mv::GameObject> panel;

    void Start() override;
    void ShowReloadPanel();
    void Reload();
};

}  // namespace moravel
