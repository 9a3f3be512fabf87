#include "explorer/measure_label.h"

#include "explorer/renderer_switch.h"
#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"

#include <algorithm>
#include <glm/glm.hpp>

namespace moravel {

namespace {

// Spots along the ruler, nearest the middle first.
constexpr float kAlong[] = {0.5f, 0.35f, 0.65f, 0.2f, 0.8f, 0.05f, 0.95f};
// Then ever further from the ruler (in label gaps), for a ruler wholly behind a panel.
constexpr float kAway[] = {1.0f, 2.0f, 3.0f, 4.5f, 6.0f, 8.0f};
// Share of the camera distance the label is pulled towards the camera.
constexpr float kTowardsCamera = 0.3f;

}  // namespace

void MeasureLabel::LateUpdate() {
    auto* camera = mv::Camera::main(engine());
    auto* parent = transform().parent();
    if (!camera || !parent || !RenderersShown(gameObject())) return;
    const mv::Transform& frame = parent->transform;
    const glm::vec3 eye = camera->transform().position();
    const float grow =
        designDistance > 0.0f ? std::max(1.0f, glm::distance(eye, frame.position()) / designDistance) : 1.0f;
    const glm::vec3 scale = frame.lossyScale();
    const glm::vec3 halfSpan = camera->transform().right() * halfWidth * grow * std::max({scale.x, scale.y, scale.z});
    auto clear = [&](const glm::vec3& local) {
        const glm::vec3 world = frame.TransformPoint(local);
        for (const glm::vec3& p : {world, world - halfSpan, world + halfSpan}) {
            const glm::vec3 screen = camera->WorldToScreenPoint(p);
            if (screen.z <= 0.0f || engine().canvas().IsOverUI({screen.x, screen.y})) return false;
        }
        return true;
    };
    // Drawn nearer the camera on the same line of sight, scaled down to look the same, so
    // the organelle's body in front of the ruler does not cover it either.
    auto put = [&](const glm::vec3& local) {
        transform().setPosition(glm::mix(eye, frame.TransformPoint(local), 1.0f - kTowardsCamera));
        transform().localScale = glm::vec3((1.0f - kTowardsCamera) * grow);
    };
    for (float k : kAway)
        for (float t : kAlong)
            for (float s : {1.0f, -1.0f}) {
                const glm::vec3 spot = glm::mix(start, end, t) + side * gap * grow * k * s;
                if (clear(spot)) return put(spot);
            }
    put(glm::mix(start, end, 0.5f) + side * gap * grow);  // nowhere is clear: keep the ruler's own place
}

}  // namespace moravel
