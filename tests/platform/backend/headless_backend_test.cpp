/*
 * Drives the windowless backend by script and checks what it reports. Scripted pointer, touch, key
 * and wheel events collect in the backend until PollInput copies them into an InputState, so each
 * poll stands for one frame. Events that begin and end between two polls must still be seen once.
 * One case goes through the whole engine to check that held states become press and release edges.
 */
#include "platform/backend/headless/headless_backend.h"

#include "platform/engine/test_engine.h"
#include "platform/input/input.h"

#include <gtest/gtest.h>

namespace mv {
namespace {

TEST(HeadlessBackend, FixedStepNoRendererConfigurableScreen) {
    HeadlessBackend b({{720, 1280}, 326.0f});
    EXPECT_DOUBLE_EQ(b.FrameDelta(), 1.0 / 60.0);
    EXPECT_FALSE(b.Draws());
    EXPECT_EQ(b.ScreenSize(), glm::ivec2(720, 1280));
    EXPECT_FLOAT_EQ(b.Dpi(), 326.0f);
    // With no renderer there is no picture to save, so the call reports failure.
    EXPECT_FALSE(b.SaveScreenshot("/tmp/never.png"));
    b.SetScreenSize({1024, 768});
    EXPECT_EQ(b.ScreenSize(), glm::ivec2(1024, 768));
}

TEST(HeadlessBackend, PressAndReleaseBetweenPollsStillMakeAClick) {
    HeadlessBackend b;
    InputState s;
    b.SetPointer({100, 200});
    b.PressMouse(0);
    b.ReleaseMouse(0);
    b.PollInput(s);
    // The button is already up, but the press is kept for one poll; otherwise a quick click would
    // be lost. The next poll reports the release.
    EXPECT_TRUE(s.mouseHeld[0]);
    EXPECT_EQ(s.mousePosition, glm::vec2(100, 200));
    b.PollInput(s);
    EXPECT_FALSE(s.mouseHeld[0]);

    b.PressMouse(1);  // held across polls until released
    b.PollInput(s);
    b.PollInput(s);
    EXPECT_TRUE(s.mouseHeld[1]);
    b.ReleaseMouse(1);
    b.PollInput(s);
    EXPECT_FALSE(s.mouseHeld[1]);
}

TEST(HeadlessBackend, TouchesGoThroughTheirPhasesWithDeltas) {
    HeadlessBackend b;
    InputState s;
    b.BeginTouch(0, {10, 10});
    b.PollInput(s);
    ASSERT_EQ(s.touches.size(), 1u);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Began);
    // No event came in between, so the same touch turns from Began to Stationary.
    b.PollInput(s);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Stationary);
    b.MoveTouch(0, {15, 30});
    b.BeginTouch(1, {50, 50});
    b.PollInput(s);
    ASSERT_EQ(s.touches.size(), 2u);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Moved);
    // The delta is measured from the last reported position: (15, 30) minus (10, 10) is (5, 20).
    EXPECT_EQ(s.touches[0].deltaPosition, glm::vec2(5, 20));
    EXPECT_EQ(s.touches[1].phase, TouchPhase::Began);
    b.EndTouch(0);
    b.CancelTouch(1);
    b.PollInput(s);
    // Finished touches are still listed for one poll so that readers can see how they ended; the
    // poll after that drops them.
    ASSERT_EQ(s.touches.size(), 2u);
    EXPECT_EQ(s.touches[0].phase, TouchPhase::Ended);
    EXPECT_EQ(s.touches[1].phase, TouchPhase::Canceled);
    b.PollInput(s);
    EXPECT_TRUE(s.touches.empty());

    b.BeginTouch(3, {1, 1});  // a tap within one frame: Began, then Ended
    b.EndTouch(3);
    b.PollInput(s);
    EXPECT_EQ(s.touches.at(0).phase, TouchPhase::Began);
    b.PollInput(s);
    EXPECT_EQ(s.touches.at(0).phase, TouchPhase::Ended);
    b.PollInput(s);
    EXPECT_TRUE(s.touches.empty());
}

TEST(HeadlessBackend, KeysTextAndWheelLastOneFrame) {
    HeadlessBackend b;
    InputState s;
    b.HoldKey("space");
    b.ReleaseKey("space");
    b.HoldKey("left");
    b.Type("olá");
    b.Wheel(2);
    b.PollInput(s);
    // Space was released before the poll but still counts for this frame, while left stays held
    // until it is released.
    EXPECT_EQ(s.keysHeld, (std::set<std::string>{"left", "space"}));
    EXPECT_EQ(s.text, "olá");
    EXPECT_FLOAT_EQ(s.wheel, 2.0f);
    b.PollInput(s);
    EXPECT_EQ(s.keysHeld, (std::set<std::string>{"left"}));
    EXPECT_EQ(s.text, "");
    EXPECT_FLOAT_EQ(s.wheel, 0.0f);
}

TEST(HeadlessBackend, ScriptedClickReachesTheEngineInputAsEdges) {
    test::TestEngine t;
    Input& input = t.engine().input();
    t.backend().SetPointer({640, 360});
    t.backend().PressMouse(0);
    t.backend().ReleaseMouse(0);
    t.Frames(1);
    // One click takes three frames: down in the first, up in the second, nothing in the third. The
    // backend is polled once a frame, which gives the 3 below.
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.mousePosition(), glm::vec2(640, 360));
    t.Frames(1);
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    t.Frames(1);
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_EQ(t.backend().polls(), 3);
}

TEST(HeadlessBackend, SoundsAreRecordedForTests) {
    HeadlessBackend b;
    b.PlaySound("sounds/pop.wav", {1, 2, 3}, 0.5f);
    ASSERT_EQ(b.soundsPlayed().size(), 1u);
    EXPECT_EQ(b.soundsPlayed()[0].clip, "sounds/pop.wav");
}

}  // namespace
}  // namespace mv
