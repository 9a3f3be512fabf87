// Input mapping: coordinates, quick presses, touch phases and touch emulation.
#include "platform/backend/sdl/input_mapper.h"

#include <gtest/gtest.h>

namespace mv {
namespace {

// Window y counts down and drawable y counts up: (10, 20) doubles to (20, 40), and 720 - 40 gives
// 680.
TEST(InputMapperTest, PositionsAreDrawablePixelsFromTheBottomLeft) {
    InputMapper m(false);
    m.SetSizes({640, 360}, {1280, 720});  // a high-DPI screen: two pixels per window unit
    m.MouseMoved(10, 20);
    InputState s;
    m.Fill(s);
    EXPECT_EQ(s.mousePosition, glm::vec2(20, 680));
}

// Press and release both arrive before the first Fill, so a mapper that only kept the current
// state would lose them. The first Fill reports the press and the typed text, the second neither.
TEST(InputMapperTest, QuickPressesAreHeldForOneFrame) {
    InputMapper m(false);
    m.SetSizes({100, 100}, {100, 100});
    m.MouseButton(0, true, 5, 5);
    m.MouseButton(0, false, 5, 5);
    m.Key("space", true);
    m.Key("space", false);
    m.Text("ã");
    InputState s;
    m.Fill(s);
    EXPECT_TRUE(s.mouseHeld[0]);
    EXPECT_EQ(s.keysHeld.count("space"), 1u);
    EXPECT_EQ(s.text, "ã");
    m.Fill(s);
    EXPECT_FALSE(s.mouseHeld[0]);
    EXPECT_TRUE(s.keysHeld.empty());
    EXPECT_TRUE(s.text.empty());
    m.Key("a", true);  // held keys stay held
    m.Fill(s);
    m.Fill(s);
    EXPECT_EQ(s.keysHeld.count("a"), 1u);
}

// A repeat shows as one Fill with the key up and the next with it down again, so code that watches
// for a key going down sees a new press.
TEST(InputMapperTest, HeldBackspaceRepeatsAsFreshPresses) {
    InputMapper m(false);
    InputState s;
    m.Key("backspace", true);
    m.Key("left", true);
    m.Fill(s);
    EXPECT_EQ(s.keysHeld.count("backspace"), 1u);
    m.KeyRepeat("backspace");
    m.KeyRepeat("left");  // an axis key stays held
    m.Fill(s);
    EXPECT_EQ(s.keysHeld.count("backspace"), 0u);
    EXPECT_EQ(s.keysHeld.count("left"), 1u);
    m.Fill(s);
    EXPECT_EQ(s.keysHeld.count("backspace"), 1u);
    m.Key("backspace", false);
    // Two Fills are checked because a repeat presses on the second one, after its gap.
    m.KeyRepeat("backspace");  // a late repeat after the release presses nothing
    m.Fill(s);
    m.Fill(s);
    EXPECT_EQ(s.keysHeld.count("backspace"), 0u);
}

TEST(InputMapperTest, KeyNames) {
    EXPECT_EQ(InputMapper::KeyName('w'), "w");
    EXPECT_EQ(InputMapper::KeyName('7'), "7");
    EXPECT_EQ(InputMapper::KeyName(' '), "space");
    EXPECT_EQ(InputMapper::KeyName('\r'), "return");
    EXPECT_EQ(InputMapper::KeyName('\b'), "backspace");
    EXPECT_EQ(InputMapper::KeyName('@'), "");
}

// Each Fill stands for one frame: it reports the events since the last one and moves every touch
// on to its next phase.
TEST(InputMapperTest, TouchesGoThroughTheirPhases) {
    InputMapper m(false);
    m.SetSizes({200, 100}, {200, 100});
    InputState s;
    m.FingerDown(77, {0.5f, 0.5f});
    m.Fill(s);
    ASSERT_EQ(s.touches.size(), 1u);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(s.touches[0].fingerId, 0);
    // Finger positions are fractions of the screen: half of 200 by 100 is (100, 50).
    EXPECT_EQ(s.touches[0].position, glm::vec2(100, 50));

    m.FingerDown(78, {0.1f, 0.1f});
    m.FingerMove(77, {0.6f, 0.5f});
    m.Fill(s);
    ASSERT_EQ(s.touches.size(), 2u);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Moved);
    // From 0.5 to 0.6 of 200 pixels is 20, compared loosely because 0.6f is not exact.
    EXPECT_NEAR(s.touches[0].deltaPosition.x, 20, 1e-3);
    EXPECT_EQ(s.touches[1].phase, TouchPhase::Began);
    EXPECT_EQ(s.touches[1].fingerId, 1);

    m.FingerUp(77, {0.6f, 0.5f});
    m.Fill(s);
    // A lifted finger is reported as Ended for one Fill and keeps its place in the list; the Fill
    // after that drops it and the other touch moves to the front.
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Ended);
    EXPECT_EQ(s.touches[1].phase, TouchPhase::Stationary);
    m.Fill(s);
    ASSERT_EQ(s.touches.size(), 1u);
    EXPECT_EQ(s.touches[0].fingerId, 1);

    // A tap within one frame still begins, and ends on the next frame.
    m.FingerDown(90, {0.2f, 0.2f});
    m.FingerUp(90, {0.2f, 0.2f});
    m.Fill(s);
    ASSERT_EQ(s.touches.size(), 2u);
    // Finger 77 gave up id 0 while 78 still holds 1, so the new touch takes 0 and is listed first.
    EXPECT_EQ(s.touches[0].fingerId, 0);  // the lowest free id again
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Began);
    m.Fill(s);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Ended);
}

// The constructor's true turns the emulation on; the other tests here pass false.
TEST(InputMapperTest, MouseEmulatesOneTouchWhenAsked) {
    InputMapper m(true);
    m.SetSizes({100, 100}, {100, 100});
    InputState s;
    m.MouseMoved(10, 10);
    m.Fill(s);
    EXPECT_TRUE(s.touches.empty());  // hovering is no touch
    m.MouseButton(0, true, 10, 10);
    m.Fill(s);
    ASSERT_EQ(s.touches.size(), 1u);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Began);
    m.MouseMoved(30, 10);
    m.Fill(s);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Moved);
    // The mouse went from x = 10 to 30 at one pixel per window unit, with y unchanged.
    EXPECT_EQ(s.touches[0].deltaPosition, glm::vec2(20, 0));
    m.MouseButton(0, false, 30, 10);
    m.Fill(s);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Ended);
    // This Fill also drops the Ended touch, so the empty list shows both that it is gone and that
    // button 1 starts none.
    m.MouseButton(1, true, 30, 10);  // other buttons are no finger
    m.Fill(s);
    EXPECT_TRUE(s.touches.empty());
}

}  // namespace
}  // namespace mv
