// Camera component: projection, viewport rect, clear settings, culling mask, and the
// conversions between world, viewport and screen points.
//
// Screen points are pixels from the bottom-left corner of the screen; viewport points are
// 0..1 across this camera's rect from its bottom-left; in both, z is the distance from the
// camera along its forward axis (world units).
#pragma once

#include "platform/core/object.h"
#include "platform/physics/ray.h"

#include <glm/glm.hpp>

namespace mv {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;           // half the view height in world units
    glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};  // viewport x, y, width, height in 0..1
    float depth = 0.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    int cullingMask = ~0;

    // The first enabled camera on an active object tagged "MainCamera", or nullptr.
    static Camera* main(Engine& engine);

    glm::vec4 pixelRect() const;  // x, y, width, height in screen pixels
    float aspect() const;         // of the pixel rect

    // Engine (left-handed) view and projection: view space looks down +z, y up.
    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 projectionMatrix() const;  // to clip space with z from −1 (near) to 1 (far)

    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    Ray ViewportPointToRay(const glm::vec3& viewport) const;  // starts on the near plane
    Ray ScreenPointToRay(const glm::vec3& screen) const;

private:
    glm::vec2 ScreenSize() const;
};

}  // namespace mv
