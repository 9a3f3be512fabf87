/*
 * Checks the legacy explorer's screen classification against a table: width, height and dpi go in,
 * and the class name, scale factor and button width come out. ClassifyScreen is called directly on
 * the class, so no app or scene is needed.
 */
#include "explorer/legacy/mouse_orbit_old_version.h"

#include <gtest/gtest.h>

namespace moravel {
namespace {

// The button scale and size of the legacy explorer by screen class and size, edges included.
TEST(LegacyExplorerScreen, ButtonSizesFollowTheScreenClassAndWidth) {
    // Neighbouring rows sit on either side of an edge: a desktop 800 wide gives factor 1, 801
    // gives 2.
    struct Case {
        int width, height;
        float dpi;
        const char* screen;
        float factor;
        int btnW;
    } cases[] = {
        {1280, 720, 0, "Desktop", 4, 80},       {800, 600, 0, "Desktop", 1, 40},
        {801, 600, 0, "Desktop", 2, 60},        {1024, 768, 0, "Desktop", 2, 60},
        {1800, 1000, 0, "Desktop", 4, 80},      {1801, 1000, 0, "Desktop", 6, 100},
        {1080, 1920, 326, "Smartphone", 4, 80}, {720, 1280, 96, "Tablet", 2, 40},
        {1024, 700, 96, "Tablet", 3, 60},       {1024, 768, 96, "Tablet", 2, 40},
        {2048, 1536, 264, "Tablet", 4, 80},     {576, 1024, 96, "Smartphone", 1, 40},
    };
    // The checks don't stop the loop, so each failing row is reported with its size and dpi.
    for (const auto& c : cases) {
        auto got = MouseOrbitOldVersion::ClassifyScreen(c.width, c.height, c.dpi);
        EXPECT_EQ(got.gameScreen, c.screen) << c.width << "x" << c.height << " @" << c.dpi;
        EXPECT_EQ(got.factor, c.factor) << c.width << "x" << c.height << " @" << c.dpi;
        EXPECT_EQ(got.btnW, c.btnW) << c.width << "x" << c.height << " @" << c.dpi;
    }
}

}  // namespace
}  // namespace moravel
