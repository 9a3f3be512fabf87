// Turns its object with the pointer while the primary button is held, easing towards the
// dragged angles.
#pragma once

#include "platform/core/object.h"

#include <glm/gtc/quaternion.hpp>

namespace moravel {

class DragRotate : public mv::Component {
public:
    int speed = 5;
    float friction = 1.0f;
    float lerpSpeed = 5.0f;
    float xDeg = 0.0f, yDeg = 0.0f;
    glm::quat fromRotation{1, 0, 0, 0}, toRotation{1, 0, 0, 0};

    void Update() override;
};

// Spins `object` about its own forward axis, 100 degrees a second.
class RotateObject : public mv::Component {
public:
    mv::Ref<mv::GameObject> object;
    static constexpr float kDegreesPerSecond = 100.0f;

    void Update() override;
};

// Spins its own object about its local axes at `speed` degrees a second on each.
class RotateObjectCS : public mv::Component {
public:
    glm::vec3 speed{0.0f};

    void Update() override;
};

}  // namespace moravel
