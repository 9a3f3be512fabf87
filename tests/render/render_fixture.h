// Shared setup of the render tests: a desktop backend drawing offscreen (SDL's offscreen
// driver with EGL where there is no display), hand-made meshes and cameras built the way
// the engine hands them over, and pixel reads of the drawn frame.
#pragma once

#include "platform/backend/gl/renderer.h"
#include "platform/backend/sdl/sdl_backend.h"
#include "platform/render/draw_list.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace mv::test {

inline void UseOffscreenVideoWithoutDisplay() {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
}

struct Pixels {
    std::vector<std::uint8_t> rgba;  // top row first
    glm::ivec2 size{0};
    // x from the left, y from the bottom, as in OpenGL and the engine's screen points.
    glm::ivec4 At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(size.y - 1 - y) * size.x + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
    glm::ivec3 Rgb(int x, int y) const { return glm::ivec3(At(x, y)); }
};

// Colour 0..1 to the 0..255 value the framebuffer stores.
inline glm::ivec3 Bytes(glm::vec3 c) { return glm::ivec3(glm::round(glm::clamp(c, 0.0f, 1.0f) * 255.0f)); }

::testing::AssertionResult Near(glm::ivec3 actual, glm::ivec3 expected, int tolerance = 3);

// Camera at `eye` looking at `target` in the engine's left-handed space, as GL matrices.
DrawCamera PerspectiveCamera(glm::vec3 eye, glm::vec3 target, float fovDegrees, float aspect);
DrawCamera OrthographicCamera(glm::vec3 eye, glm::vec3 target, float halfHeight, float aspect);

MeshPtr Sphere(float radius, int segments, int rings);
MeshPtr Quad(float halfSize);  // in the xy plane, facing −z (towards a camera looking +z)

DrawMesh At(MeshPtr mesh, glm::vec3 position, glm::vec4 color);

class RenderTest : public ::testing::Test {
public:
    static constexpr int kWidth = 320, kHeight = 240;

protected:
    void SetUp() override;
    void TearDown() override;
    SdlBackend& Open(SdlOptions options = {});
    Pixels Draw(const DrawList& list);
    DrawList Frame() const;

    std::string contentDir_;
    std::unique_ptr<SdlBackend> backend_;
};

}  // namespace mv::test
