// Hands the view to the supplement's 3D stage while its panel is open: the stage camera
// becomes the main camera (so taps reach the stage), the orbit rig rests, the content
// frame lets the stage show through and be tapped, and the rest of the canvas steps aside
// until the panel closes.
#pragma once

#include "platform/core/object.h"

#include <vector>

namespace mv {
class Camera;
}

namespace moravel {

class MouseOrbit;

class SupplementStage : public mv::Component {
public:
    mv::Ref<mv::GameObject> panel;        // the supplement's content panel
    mv::Ref<mv::GameObject> frame;        // the content main panel around it (optional)
    mv::Ref<mv::GameObject> stageCamera;  // tagged "MainCamera" while shown
    mv::Ref<mv::Camera> cellCamera;
    mv::Ref<MouseOrbit> orbit;
    mv::Ref<mv::GameObject> canvas;  // its other widgets are hidden meanwhile

    void Update() override;

private:
    void Show(bool shown);
    void HideOthers(bool hide);
    bool shown_ = false;
    std::vector<mv::Ref<mv::GameObject>> hidden_;
    float frameAlpha_ = 1.0f;
};

}  // namespace moravel
