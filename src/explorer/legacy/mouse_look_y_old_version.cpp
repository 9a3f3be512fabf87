/*
 * Samples the pointer's pitch movement every frame and, while a drag is on in free-look mode,
 * turns this object about its x axis by that movement times ySpeed.
 */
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
    // Runs before the mode test, so sampling goes on in orbit mode too.
    const float d = PitchDelta(input, mv::Camera::main(engine()), PCBuild, lastPos, currentPos);

    MouseOrbitOldVersion* orbit = MouseOrbitScript.get();
    if (!orbit || !orbit->freeLook) return;
    if (PitchDragging(input, PCBuild)) transform().Rotate({d * ySpeed, 0.0f, 0.0f});
}

}  // namespace moravel
