#include "explorer/legacy/mouse_look_y_old_version.h"

#include "explorer/legacy/mouse_orbit_old_version.h"
#include "explorer/pointer_sampling.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/io/device.h"
#include "platform/render/camera.h"

namespace moravel {

void MouseLookYOldVersion::Start() { PCBuild = engine().device().deviceClass == mv::DeviceClass::Desktop; }

void MouseLookYOldVersion::Update() {
    auto& input = engine().input();
    const mv::Camera* camera = mv::Camera::main(engine());
    lastPos = currentPos;
    if (PCBuild) {
        currentPos = ViewportOf(camera, input.mousePosition());
    } else if (input.touchCount() == 1) {
        currentPos = ViewportOf(camera, input.GetTouch(0).position);
    }
    float d = (currentPos - lastPos).y;
    if (input.GetMouseButtonDown(0)) d = 0.0f;
    for (const auto& touch : input.touches()) {
        if (touch.phase != mv::TouchPhase::Ended) continue;
        d = 0.0f;
        currentPos = ViewportOf(camera, input.GetTouch(0).position);
    }
    if (FingerChanged(input, camera, currentPos)) d = 0.0f;

    MouseOrbitOldVersion* orbit = MouseOrbitScript.get();
    if (!orbit || !orbit->freeLook) return;
    const bool dragging = PCBuild ? input.GetMouseButton(0) : input.touchCount() == 1;
    if (dragging) transform().Rotate({d * ySpeed, 0.0f, 0.0f});
}

}  // namespace moravel
