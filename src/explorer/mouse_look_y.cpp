/*
 * Tilts the camera with the pointer's vertical movement while the orbit rig is in free look, by
 * mouse or touch rules as settled in Start.
 */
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
    // Taken before the mode test, so the stored positions are not left behind during orbit mode.
    const float d = PitchDelta(input, mv::Camera::main(engine()), PCBuild, lastPos, currentPos);

    MouseOrbit* orbit = MouseOrbitScript.get();
    if (!orbit || !orbit->freeLook) return;
    if (PitchDragging(input, PCBuild)) transform().Rotate({d * ySpeed, 0.0f, 0.0f});
}

}  // namespace moravel
