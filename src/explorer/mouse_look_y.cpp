#include "explorer/mouse_look_y.h"

#include "explorer/mouse_orbit.h"
#include "explorer/pointer_sampling.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/io/device.h"
#include "platform/render/camera.h"

namespace moravel {

void MouseLookY::Start() { PCBuild = engine().device().deviceClass == mv::DeviceClass::Desktop; }

void MouseLookY::Update() {
    auto& input = engine().input();
    if (input.IsPointerOverUI()) return;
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

    MouseOrbit* orbit = MouseOrbitScript.get();
    if (!orbit || !orbit->freeLook) return;
    const bool dragging = PCBuild ? input.GetMouseButton(0) : input.touchCount() == 1;
    if (dragging) transform().Rotate({d * ySpeed, 0.0f, 0.0f});
}

}  // namespace moravel
