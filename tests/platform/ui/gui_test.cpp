#include "platform/ui/gui.h"

#include "platform/ui/canvas.h"

#include "platform/ui/scene_fixture.h"

#include <gtest/gtest.h>

namespace mv {
namespace {

class GuiTest : public testing::SceneTest {
protected:
    // One immediate-mode frame with the pointer at a GUI point (top-left origin).
    bool Frame(glm::vec2 guiPoint, bool held, const Rect& button) {
        Pointer({guiPoint.x, 720 - guiPoint.y}, held);
        Gui& gui = engine().gui();
        gui.Begin();
        bool clicked = gui.Button(button, "Credits");
        gui.End(list);
        return clicked;
    }
    DrawList list;
    const Rect kButton{10, 20, 100, 50};  // top-left corner at (10, 20)
};

TEST_F(GuiTest, ButtonTrueOnReleaseInsideTheRectItWasPressedIn) {
    EXPECT_FALSE(Frame({50, 40}, true, kButton));
    EXPECT_TRUE(Frame({60, 45}, false, kButton));
    EXPECT_FALSE(Frame({60, 45}, false, kButton));  // once

    EXPECT_FALSE(Frame({50, 40}, true, kButton));
    EXPECT_FALSE(Frame({500, 400}, false, kButton));  // released outside

    EXPECT_FALSE(Frame({500, 400}, true, kButton));
    EXPECT_FALSE(Frame({50, 40}, false, kButton));  // pressed outside

    // The GUI's y grows downwards: this point is near the bottom of the screen.
    EXPECT_FALSE(Frame({50, 700}, true, kButton));
    EXPECT_FALSE(Frame({50, 700}, false, kButton));
}

// Texts follow the learner's text size; a clip set for a page holds for what is drawn after it.
TEST_F(GuiTest, TextsAtTheLearnersSizeAndClippedWhereAsked) {
    Pointer({0, 0}, false);
    Gui& gui = engine().gui();
    engine().canvas().textScale = 2.0f;
    GUIStyle style = gui.skin.label;
    style.fontSize = 14;
    gui.Begin();
    gui.Label({0, 0, 100, 40}, "Help", style);
    gui.clip = {5, 6, 70, 80};
    gui.Label({0, -30, 100, 400}, "A long page", style);
    gui.End(list);
    ASSERT_EQ(list.gui.size(), 2u);
    EXPECT_FLOAT_EQ(list.gui[0].fontSize, 28.0f);
    EXPECT_EQ(list.gui[0].clip, glm::vec4(0.0f));
    EXPECT_EQ(list.gui[1].clip, glm::vec4(5, 6, 70, 80));
    gui.Begin();  // a new frame forgets the clip
    gui.Label({0, 0, 100, 40}, "Help", style);
    gui.End(list);
    EXPECT_EQ(list.gui[0].clip, glm::vec4(0.0f));
}

TEST_F(GuiTest, FullScreenPicturesInTopLeftPixels) {
    Pointer({0, 0}, false);
    Gui& gui = engine().gui();
    gui.Begin();
    // A 1000 × 1920 portrait picture scaled to the full height, then a black veil beside it.
    float h = static_cast<float>(gui.screenHeight()), w = h * 0.5208333f;
    gui.DrawTexture({0, 0, w, h}, "help/help_pc_en.png");
    gui.color = {1, 1, 1, 0.5f};
    gui.DrawTexture({w, 0, gui.screenWidth() - w, h}, "ui/black_alpha.png", ScaleMode::ScaleAndCrop);
    gui.Label({0, 0, 200, 30}, "Moravel");
    gui.End(list);
    ASSERT_EQ(list.gui.size(), 3u);
    EXPECT_EQ(list.gui[0].sprite, "help/help_pc_en.png");
    EXPECT_EQ(list.gui[0].rect, glm::vec4(0, 0, w, 720));
    EXPECT_EQ(list.gui[1].fit, ImageFit::Crop);
    EXPECT_EQ(list.gui[1].color.a, 0.5f);
    EXPECT_EQ(list.gui[2].kind, DrawUiItem::Kind::Text);
    EXPECT_EQ(list.gui[2].text, "Moravel");

    gui.Begin();  // a new frame starts empty, untinted
    gui.End(list);
    EXPECT_TRUE(list.gui.empty());
    EXPECT_EQ(gui.color, glm::vec4(1));
}

// Three buttons drawn every frame, worked with Tab, Shift+Tab, Return and Space; the
// canvas has no control of its own here, so the keys reach the GUI.
TEST_F(GuiTest, TabMovesThroughTheButtonsReturnOrSpacePressesTheFocusedOne) {
    auto frame = [&](std::set<std::string> keys) {
        InputState s;
        s.mousePosition = {1200, 10};
        s.keysHeld = std::move(keys);
        engine().input().BeginFrame(s, 1 / 60.f);
        engine().canvas().DispatchPointer();
        Gui& gui = engine().gui();
        gui.Begin();
        std::string clicked;
        for (int i = 0; i < 3; ++i)
            if (gui.Button({10.0f + 120 * i, 20, 100, 50}, "b" + std::to_string(i))) clicked += std::to_string(i);
        gui.End(list);
        return clicked;
    };
    auto press = [&](std::set<std::string> keys) {
        std::string c = frame(std::move(keys));
        return c + frame({});
    };
    EXPECT_EQ(frame({}), "");
    EXPECT_EQ(press({"return"}), "");  // no button has the focus yet
    EXPECT_EQ(press({"tab"}), "");
    EXPECT_EQ(press({"return"}), "0");
    EXPECT_EQ(list.gui.size(), 3u + 8);  // a caption each, and the ring on top
    EXPECT_EQ(list.gui.back().color, Canvas::kFocusRingOuter);
    EXPECT_EQ(press({"tab"}), "");
    EXPECT_EQ(press({"space"}), "1");
    EXPECT_EQ(press({"shift", "tab"}), "");
    EXPECT_EQ(press({"shift", "tab"}), "");
    EXPECT_EQ(press({"return"}), "2");  // wrapped backwards from the first
    EXPECT_EQ(press({"escape"}), "");
    EXPECT_EQ(press({"return"}), "");
}

}  // namespace
}  // namespace mv
