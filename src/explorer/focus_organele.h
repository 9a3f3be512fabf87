// One selectable organelle of the 3D cell (and, separately, its paired half-cut model):
// a tap flies the camera to it, selects its course module and shows the module buttons.
#pragma once

#include "platform/core/object.h"
#include "shell/course_model.h"

#include <glm/glm.hpp>

#include <vector>

namespace moravel {

class ExplorerHost;
class MouseOrbit;

class FocusOrganele : public mv::Component {
public:
    mv::Ref<ExplorerHost> manager;  // the course shell hosting the explorer
    mv::Ref<MouseOrbit> MouseOrbitScript;
    float initialDist = 10.0f;
    ORGANELA id = ORGANELA::NONE;
    MODULE idModule = NONE;
    glm::vec3 mouseDownPos{0.0f};
    bool pressed = false;  // the last press began on this organelle
    bool isHalf = false;
    mv::Ref<FocusOrganele> otherModel;
    bool otherModelColliderIsAlwaysEnabled = false;
    bool thisColliderIsAlwaysEnabled = false;
    std::vector<mv::Ref<mv::GameObject>> measureObjects;
    mv::Ref<mv::GameObject> chromossomesFromNucleous;

    // A release farther than this many pixels from the press is a drag, not a tap.
    static constexpr float kMaxTapPixels = 10.0f;

    void OnPointerDown() override;
    void OnPointerUp() override;

    void FocusThisOrganele();
    void FocusThisOrganeleWithIndex(int index);
    void ToggleMeasures();
    void ShowOtherModel();
    void UpdateDist(float v);

    // The model's renderers and collider, switched together by the half button.
    void SetShown(bool shown, bool switchCollider);
    bool MeasuresShown() const;

private:
    void Focus(int module);
};

}  // namespace moravel
