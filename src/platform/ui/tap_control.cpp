/*
 * Lets a tappable object be located on screen and activated from the keyboard. ScreenRect gathers
 * world boxes from the object's enabled components and ScreenBox projects them into one enclosing
 * rectangle, while OnSubmit replays a tap through the pointer hooks.
 */
#include "platform/ui/tap_control.h"

#include "platform/input/pointer_events.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"

#include <algorithm>
#include <vector>

namespace mv {

glm::vec4 TapControl::ScreenRect() const {
    Camera* cam = camera ? camera.get() : Camera::main(engine());
    if (!cam) return glm::vec4(0.0f);
    // Its colliders, or where it has none, what it draws.
    std::vector<Bounds> boxes;
    for (const auto& c : gameObject().components())
        if (auto* collider = dynamic_cast<Collider*>(c.get()); collider && collider->enabled)
            boxes.push_back(collider->bounds());
    // Renderers count only when no enabled collider was found.
    if (boxes.empty())
        for (const auto& c : gameObject().components())
            if (auto* renderer = dynamic_cast<MeshRenderer*>(c.get()); renderer && renderer->enabled)
                boxes.push_back(renderer->bounds());
    return ScreenBox(*cam, boxes);
}

glm::vec4 TapControl::ScreenBox(const Camera& cam, const std::vector<Bounds>& boxes) {
    if (boxes.empty()) return glm::vec4(0.0f);
    // Starts inverted, so the first projected corner sets both limits.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const Bounds& b : boxes)
        for (int corner = 0; corner < 8; ++corner) {
            // Each bit of corner picks max or min on one axis: 5 is max x, min y, max z.
            glm::vec3 p{corner & 1 ? b.max.x : b.min.x, corner & 2 ? b.max.y : b.min.y, corner & 4 ? b.max.z : b.min.z};
            glm::vec3 s = cam.WorldToScreenPoint(p);
            // One such corner voids the whole result, as its projection would distort the box.
            if (s.z <= 0.0f) return glm::vec4(0.0f);  // behind the camera
            lo = glm::min(lo, glm::vec2(s));
            hi = glm::max(hi, glm::vec2(s));
        }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void TapControl::OnSubmit(Canvas&) {
    GameObject* self = &gameObject();
    // Handlers see the same order as in a real tap: down, up, then up as button.
    SendPointerEvent(self, &Component::OnPointerDown);
    SendPointerEvent(self, &Component::OnPointerUp);
    SendPointerEvent(self, &Component::OnPointerUpAsButton);
}

}  // namespace mv
