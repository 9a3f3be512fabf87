/*
 * Feeds Input hand-made InputState snapshots, one per BeginFrame call, and reads back what game
 * code would see: button and key edges, axes, touches, typed text and whether the pointer is over
 * the UI. Edges and mouse motion depend on how a snapshot differs from the one before, so the
 * order of the BeginFrame calls matters. No window or engine is needed.
 */
#include "platform/input/input.h"

#include <gtest/gtest.h>

namespace mv {
namespace {

// Snapshot with only the pointer position and button 0 filled in; keys, touches, text and wheel
// keep their defaults.
InputState Mouse(glm::vec2 at, bool held = false) {
    InputState s;
    s.mousePosition = at;
    s.mouseHeld[0] = held;
    return s;
}

TEST(Input, ButtonEdgesLastOneFrame) {
    Input in;
    in.BeginFrame(Mouse({0, 0}), 1 / 60.f);
    EXPECT_FALSE(in.GetMouseButton(0));
    in.BeginFrame(Mouse({0, 0}, true), 1 / 60.f);
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetMouseButton(0));
    // Same snapshot as before: the button still reads as held, but its down edge is over.
    in.BeginFrame(Mouse({0, 0}, true), 1 / 60.f);
    EXPECT_FALSE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetMouseButton(0));
    in.BeginFrame(Mouse({0, 0}), 1 / 60.f);
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    in.BeginFrame(Mouse({0, 0}), 1 / 60.f);
    EXPECT_FALSE(in.GetMouseButtonUp(0));
    EXPECT_FALSE(in.GetMouseButton(7));  // out of range reads as not held
}

TEST(Input, MouseAxesAreMotionTimesATenth) {
    Input in;
    in.BeginFrame(Mouse({100, 100}), 1 / 60.f);
    EXPECT_FLOAT_EQ(in.GetAxis("Mouse X"), 0.0f);  // no motion on the first frame
    // The move is (30, -20), so a tenth of it gives 3 and -2. The frame time plays no part.
    in.BeginFrame(Mouse({130, 80}), 1 / 60.f);
    EXPECT_FLOAT_EQ(in.GetAxis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(in.GetAxis("Mouse Y"), -2.0f);
    in.BeginFrame(Mouse({130, 80}), 1 / 60.f);
    EXPECT_FLOAT_EQ(in.GetAxis("Mouse X"), 0.0f);
    // An axis name that is not known reads as zero instead of failing.
    EXPECT_FLOAT_EQ(in.GetAxis("Nonsense"), 0.0f);
}

TEST(Input, KeyboardAxesFromArrowsAndLetters) {
    struct Case {
        std::set<std::string> keys;
        float horizontal, vertical;
    } cases[] = {
        {{}, 0, 0},     {{"right"}, 1, 0}, {{"a"}, -1, 0},      {{"left", "d"}, 0, 0},
        {{"up"}, 0, 1}, {{"s"}, 0, -1},    {{"w", "up"}, 0, 1}, {{"down", "left"}, -1, -1},
    };
    // A fresh Input per row keeps keys from carrying over. Opposite keys cancel (left and d give
    // 0), while two keys for one direction count once (w and up give 1, not 2).
    for (const Case& c : cases) {
        Input in;
        InputState s;
        s.keysHeld = c.keys;
        in.BeginFrame(s, 1 / 60.f);
        EXPECT_EQ(in.GetAxis("Horizontal"), c.horizontal);
        EXPECT_EQ(in.GetAxis("Vertical"), c.vertical);
    }
}

TEST(Input, KeyEdges) {
    Input in;
    InputState s;
    s.keysHeld = {"space"};
    in.BeginFrame(s, 0.016f);
    EXPECT_TRUE(in.GetKeyDown("space"));
    in.BeginFrame(s, 0.016f);
    EXPECT_FALSE(in.GetKeyDown("space"));
    EXPECT_TRUE(in.GetKey("space"));
    // An empty snapshot releases whatever was held; no separate release event is needed for the up
    // edge.
    in.BeginFrame(InputState{}, 0.016f);
    EXPECT_TRUE(in.GetKeyUp("space"));
    EXPECT_FALSE(in.GetKey("space"));
}

TEST(Input, FirstTouchActsAsPrimaryButton) {
    Input in;
    in.BeginFrame(Mouse({5, 5}), 0.016f);
    InputState s;
    s.touches = {{0, {200, 300}, {0, 0}, TouchPhase::Began}};
    in.BeginFrame(s, 0.016f);
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_EQ(in.mousePosition(), glm::vec2(200, 300));
    EXPECT_EQ(in.touchCount(), 1);

    // The movement (20, -10) is scaled by the same tenth as the mouse. The second finger neither
    // adds to the axes nor causes another button press.
    s.touches = {{0, {220, 290}, {20, -10}, TouchPhase::Moved}, {1, {400, 400}, {0, 0}, TouchPhase::Began}};
    in.BeginFrame(s, 0.016f);
    EXPECT_FALSE(in.GetMouseButtonDown(0));
    EXPECT_FLOAT_EQ(in.GetAxis("Mouse X"), 2.0f);  // the first touch's own movement
    EXPECT_FLOAT_EQ(in.GetAxis("Mouse Y"), -1.0f);
    EXPECT_EQ(in.GetTouch(1).phase, TouchPhase::Began);

    // An ended touch is still listed for this one frame, which is how its last position and the
    // button release arrive together.
    s.touches = {{0, {220, 290}, {0, 0}, TouchPhase::Ended}};
    in.BeginFrame(s, 0.016f);
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    EXPECT_EQ(in.mousePosition(), glm::vec2(220, 290));  // released where the finger lifted
}

TEST(Input, TypedTextAndWheelLastOneFrame) {
    Input in;
    InputState s;
    s.text = "ação";
    s.wheel = 2;
    in.BeginFrame(s, 0.016f);
    EXPECT_EQ(in.inputString(), "ação");
    EXPECT_FLOAT_EQ(in.wheel(), 2.0f);
    in.BeginFrame(InputState{}, 0.016f);
    EXPECT_EQ(in.inputString(), "");
    EXPECT_FLOAT_EQ(in.wheel(), 0.0f);
}

TEST(Input, PointerOverUiAsksTheInstalledQuery) {
    Input in;
    // With no query installed the answer is false, so Input can be used without a UI.
    EXPECT_FALSE(in.IsPointerOverUI());
    bool over = true;
    // The lambda holds `over` by reference, so changing the variable changes the answer without
    // installing a new query.
    in.SetPointerOverUIQuery([&] { return over; });
    EXPECT_TRUE(in.IsPointerOverUI());
    over = false;
    EXPECT_FALSE(in.IsPointerOverUI());  // asked afresh each time
}

}  // namespace
}  // namespace mv
