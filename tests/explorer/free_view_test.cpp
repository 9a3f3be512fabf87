// The free part of the view beside the panels, and the camera framing that centres a sphere in
// it: the panels of the cell scene at 16:9 and in portrait, and the framing seen through a
// real projection.
#include "explorer/free_view.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

namespace moravel {
namespace {

TEST(FreeViewTest, LargestFreeRectangleBesideThePanels) {
    struct Case {
        const char* what;
        glm::vec4 screen;
        std::vector<glm::vec4> covers;
        glm::vec4 expected;
    } cases[] = {
        {"nothing covers", {0, 0, 1280, 720}, {}, {0, 0, 1280, 720}},
        // A left plate, a right column of buttons, a top row and a bottom strip.
        {"16:9 with the plate",
         {0, 0, 1280, 720},
         {{16, 0, 608, 600}, {1048, 150, 216, 400}, {0, 600, 1280, 120}, {0, 0, 1280, 96}},
         {624, 96, 424, 504}},
        // Portrait: the column on the left under the top rows, the plate and the buttons below.
        {"portrait",
         {0, 0, 720, 1280},
         {{0, 1064, 720, 216}, {16, 680, 152, 480}, {16, 312, 688, 368}, {0, 0, 720, 304}},
         {168, 680, 552, 384}},
        {"cover outside the screen", {0, 0, 100, 100}, {{200, 200, 50, 50}}, {0, 0, 100, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LargestFreeRect(c.screen, c.covers), c.expected);
    }
}

TEST(FreeViewTest, FramingPutsTheSphereWholeInsideTheFreeRectangle) {
    const glm::vec4 view{0, 0, 1280, 720};
    const float fov = 60.0f, radius = 1.0f;
    for (glm::vec4 free : {glm::vec4(624, 96, 424, 504), glm::vec4(0, 0, 1280, 720), glm::vec4(900, 400, 300, 300)}) {
        const Framing f = FrameInRect(free, view, fov, radius, 0.5f);
        ASSERT_GE(f.distance, 0.5f);
        // Camera looking down +z from (shift, -distance) at a sphere around the origin.
        const glm::vec3 eye(f.offset * f.distance, -f.distance);
        const glm::mat4 proj = glm::perspective(glm::radians(fov), view.z / view.w, 0.1f, 100.0f);
        const glm::mat4 look = glm::lookAt(eye, eye + glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
        auto screen = [&](glm::vec3 p) {
            glm::vec4 c = proj * look * glm::vec4(p, 1.0f);
            glm::vec2 ndc = glm::vec2(c) / c.w;
            ndc.x = -ndc.x;  // lookAt is right-handed: its x runs the other way
            return (ndc * 0.5f + 0.5f) * glm::vec2(view.z, view.w);
        };
        const glm::vec2 centre = screen(glm::vec3(0.0f));
        EXPECT_NEAR(centre.x, free.x + free.z / 2, 1.0f);
        EXPECT_NEAR(centre.y, free.y + free.w / 2, 1.0f);
        for (int i = 0; i < 64; ++i) {
            const float a = glm::radians(360.0f * i / 64), b = glm::radians(180.0f * (i % 8) / 8 - 90);
            const glm::vec2 s =
                screen(radius * glm::vec3(std::cos(a) * std::cos(b), std::sin(b), std::sin(a) * std::cos(b)));
            EXPECT_GE(s.x, free.x);
            EXPECT_LE(s.x, free.x + free.z);
            EXPECT_GE(s.y, free.y);
            EXPECT_LE(s.y, free.y + free.w);
        }
    }
    // Never nearer than asked.
    EXPECT_FLOAT_EQ(FrameInRect({0, 0, 1280, 720}, view, fov, 0.01f, 5.0f).distance, 5.0f);
}

}  // namespace
}  // namespace moravel
