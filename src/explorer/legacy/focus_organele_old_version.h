// One selectable organelle of the legacy explorer: a tap flies the camera to it and opens
// its information list; no course module is involved.
#pragma once

#include "platform/core/object.h"
#include "shell/course_model.h"

#include <glm/glm.hpp>

#include <vector>

namespace moravel {

class ManagerOldVersion;
class MouseOrbitOldVersion;

class FocusOrganeleOldVersion : public mv::Component {
public:
    mv::Ref<ManagerOldVersion> manager;
    mv::Ref<MouseOrbitOldVersion> MouseOrbitScript;
    float initialDist = 10.0f;
    ORGANELA id = ORGANELA::NONE;
    glm::vec3 mouseDownPos{0.0f};
    bool isHalf = false;
    mv::Ref<FocusOrganeleOldVersion> otherModel;
    bool otherModelColliderIsAlwaysEnabled = false;
    bool thisColliderIsAlwaysEnabled = false;
    std::vector<mv::Ref<mv::GameObject>> measureObjects;

    static constexpr float kMaxTapPixels = 10.0f;

    void OnPointerDown() override;
    void OnPointerUpAsButton() override;

    void ToggleMeasures();
    void ShowOtherModel();
    void UpdateDist(float v);

    bool MeasuresShown() const;
    void SetShown(bool shown, bool switchCollider);

private:
    bool Touchscreen() const;
};

}  // namespace moravel
