/*
 * Turns a camera's transform, rect and lens fields into matrices, and converts points between
 * world, viewport and screen. Viewport space is the hub: the world-to-screen and screen-to-world
 * calls chain through it, and pixelRect supplies the pixel side of each step. Both matrices are
 * worked out again on every call, so a changed field takes effect at once.
 */
#include "platform/render/camera.h"

#include "platform/backend/backend.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace mv {

Camera* Camera::main(Engine& engine) {
    Camera* found = nullptr;
    engine.scenes().ForEachActiveComponent<Camera>([&](Camera& c) {
        // The visit cannot be stopped from here, so the !found test is what keeps the first match
        // instead of the last.
        if (!found && c.gameObject().tag == "MainCamera") found = &c;
    });
    return found;
}

glm::vec2 Camera::ScreenSize() const { return glm::vec2(engine().backend().ScreenSize()); }

glm::vec4 Camera::pixelRect() const {
    // The rect is clipped to the screen: a viewport moved right loses its right part.
    float x0 = std::clamp(rect.x, 0.0f, 1.0f), x1 = std::clamp(rect.x + rect.z, 0.0f, 1.0f);
    float y0 = std::clamp(rect.y, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.w, 0.0f, 1.0f);
    glm::vec2 s = ScreenSize();
    // With rect {0.5, 0, 1, 1} on a 1280 by 720 screen, x is clipped to 0.5..1, giving {640, 0,
    // 640, 720}. A rect wholly off screen ends with no width or no height.
    return {x0 * s.x, y0 * s.y, (x1 - x0) * s.x, (y1 - y0) * s.y};
}

float Camera::aspect() const {
    glm::vec4 p = pixelRect();
    return p.w > 0.0f ? p.z / p.w : 1.0f;
}

glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // Scale is left out, so a scaled object does not stretch the view and view z stays in world
    // units.
    glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(cameraToWorld);
}

glm::mat4 Camera::projectionMatrix() const {
    if (orthographic) {
        float h = orthographicSize, w = orthographicSize * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = projectionMatrix() * view;
    // A point behind a perspective camera still gets a finite answer (mirrored, as usual).
    float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    glm::vec2 ndc = glm::vec2(clip) / w;
    // z is the view-space distance, not the clip depth, because ViewportToWorldPoint needs that
    // distance to undo the projection.
    return {(ndc.x + 1.0f) * 0.5f, (ndc.y + 1.0f) * 0.5f, view.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    glm::vec2 ndc = glm::vec2(viewport) * 2.0f - 1.0f;
    float z = viewport.z;
    // Half the size of the view at depth z. A 60 degree perspective camera at z = 10 sees tan(30°)
    // · 10, about 5.77 units, above and below its axis; an orthographic one sees the same extent
    // at every depth.
    glm::vec2 half = orthographic ? glm::vec2(orthographicSize * aspect(), orthographicSize)
                                  : glm::vec2(aspect(), 1.0f) * std::tan(glm::radians(fieldOfView) * 0.5f) * z;
    glm::vec4 view(ndc * half, z, 1.0f);
    return glm::vec3(glm::inverse(worldToCameraMatrix()) * view);
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
    glm::vec4 p = pixelRect();
    if (p.z <= 0.0f || p.w <= 0.0f) return {0.0f, 0.0f, screen.z};  // a camera squeezed to nothing
    return {(screen.x - p.x) / p.z, (screen.y - p.y) / p.w, screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
    glm::vec4 p = pixelRect();
    return {p.x + viewport.x * p.z, p.y + viewport.y * p.w, viewport.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

// The given z is ignored: the ray starts at the near plane's depth. Orthographic rays all run
// along forward, while perspective rays fan out from the camera's position.
Ray Camera::ViewportPointToRay(const glm::vec3& viewport) const {
    glm::vec3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    if (orthographic) return Ray(onNear, transform().forward());
    return Ray(onNear, onNear - transform().position());
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace mv
