// The small turning components of 3D models: drag to turn, and two steady spins.
#include "explorer/drag_rotate.h"

#include "platform/core/time.h"
#include "platform/engine.h"
#include "platform/input/input.h"

#include <algorithm>

namespace moravel {

void DragRotate::Update() {
    auto& input = engine().input();
    // Without the button the easing stops too, leaving the object wherever it had got to.
    if (!input.GetMouseButton(0)) return;
    xDeg -= friction * (input.GetAxis("Mouse X") * static_cast<float>(speed));
    yDeg += friction * (input.GetAxis("Mouse Y") * static_cast<float>(speed));
    fromRotation = transform().rotation();
    toRotation = mv::Euler(yDeg, xDeg, 0.0f);
    // Share of the remaining turn covered this frame: at 60 frames a second, 5 / 60 or about
    // 0.083. The clamp keeps frames longer than 0.2 s from overshooting.
    const float t = std::clamp(engine().time().deltaTime() * lerpSpeed, 0.0f, 1.0f);
    // A linear blend of two rotations is generally shorter than unit length, so it is normalized
    // before use.
    transform().setRotation(glm::normalize(glm::lerp(fromRotation, toRotation, t)));
}

void RotateObject::Update() {
    if (auto* o = object.get()) o->transform.Rotate({0.0f, 0.0f, kDegreesPerSecond * engine().time().deltaTime()});
}

void RotateObjectCS::Update() { transform().Rotate(speed * engine().time().deltaTime()); }

}  // namespace moravel
