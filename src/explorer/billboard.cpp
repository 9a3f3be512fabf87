/*
 * Gives the object the main camera's own rotation, which keeps it parallel to the screen; without
 * a camera nothing changes.
 */
#include "explorer/billboard.h"

#include "platform/engine.h"
#include "platform/render/camera.h"

namespace moravel {

void Billboard::LateUpdate() {
    if (auto* camera = mv::Camera::main(engine())) transform().setRotation(camera->transform().rotation());
}

}  // namespace moravel
