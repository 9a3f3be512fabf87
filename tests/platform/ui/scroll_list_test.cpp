/*
 * Scrolls a list by wheel, by drag and by setting its position, and checks where the content ends
 * up, which row a click reaches and how rows are clipped. SetUp builds the list, its content and
 * its rows, then wakes them. Each Frame call passes one pointer state through Input to the canvas,
 * so a drag is a run of calls with the button held.
 */
#include "platform/ui/scroll_list.h"

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scene_fixture.h"

#include <gtest/gtest.h>

namespace mv {
namespace {

// A 300-unit-high list (y 210..510) over content 1000 units high, with ten 100-unit rows.
class ScrollListTest : public testing::SceneTest {
protected:
    void SetUp() override {
        GameObject& view = Make("indexScroll");
        auto* rt = view.AddComponent<RectTransform>();
        rt->sizeDelta = {400, 300};
        view.AddComponent<Image>();
        list = view.AddComponent<ScrollList>();
        GameObject& c = Make("Content", &view);
        content = c.AddComponent<RectTransform>();
        // Anchor and pivot both sit on the top edge, so the content's anchored y is the distance
        // scrolled: 0 at the top and 1000 - 300 = 700 at the bottom.
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        content->sizeDelta = {0, 1000};
        list->content = Ref<RectTransform>(content);
        for (int i = 0; i < 10; ++i) {
            GameObject& row = Make("row" + std::to_string(i), &c);
            auto* r = row.AddComponent<RectTransform>();
            r->anchorMin = {0, 1};
            r->anchorMax = {1, 1};
            r->pivot = {0.5f, 1};
            r->sizeDelta = {0, 100};
            r->setAnchoredPosition({0, -100.0f * i});
            row.AddComponent<Image>();
            auto* b = row.AddComponent<Button>();
            // The index is captured by value, so each row reports its own number after the loop
            // has ended.
            b->onClick.AddListener([this, i] { clicked = i; });
        }
        Awake();
    }
    void Frame(glm::vec2 at, bool held, float wheel = 0) {
        InputState s;
        s.mousePosition = at;
        s.mouseHeld[0] = held;
        s.wheel = wheel;
        engine().input().BeginFrame(s, 1 / 60.f);
        engine().canvas().DispatchPointer();
    }
    ScrollList* list = nullptr;
    RectTransform* content = nullptr;
    // Stays at -1 until a row's button is clicked.
    int clicked = -1;
};

TEST_F(ScrollListTest, WheelScrollsWithinTheEnds) {
    EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 1.0f);
    // Two wheel steps move the content 60 units, 30 for each.
    Frame({640, 360}, false, -2);  // towards the user: further down the list
    EXPECT_NEAR(content->anchoredPosition().y, 60, 1e-3f);
    // A hundred steps would be 3000 units, so the position stops at the end, 700.
    Frame({640, 360}, false, -100);
    EXPECT_NEAR(content->anchoredPosition().y, 700, 1e-3f);  // bottom row at the bottom edge
    EXPECT_NEAR(list->verticalNormalizedPosition(), 0.0f, 1e-5f);
    Frame({100, 100}, false, 5);  // outside the list: nothing
    EXPECT_NEAR(content->anchoredPosition().y, 700, 1e-3f);
    // Position 1 is the top and 0 the bottom, so one half is 350 of the 700 units.
    list->setVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->anchoredPosition().y, 350, 1e-3f);
}

TEST_F(ScrollListTest, DragScrollsInsteadOfClickingAndRowsAreClipped) {
    // The pointer goes from y 400 to 540 with the button held, so the content follows by 140. The
    // release at the same point adds nothing.
    Frame({640, 400}, true);
    Frame({640, 430}, true);
    Frame({640, 540}, true);
    Frame({640, 540}, false);
    EXPECT_EQ(clicked, -1);  // a drag is not a click
    EXPECT_NEAR(content->anchoredPosition().y, 140, 1e-3f);

    // Row 0 is now above the list: hidden from the pointer and clipped in the draw list.
    EXPECT_FALSE(engine().canvas().Click(*content->gameObject().transform.children()[0]->GetComponent<Button>()));
    Frame({640, 500}, true);
    Frame({640, 500}, false);
    EXPECT_EQ(clicked, 1);  // row 1 now spans y 450..550
    DrawList dl;
    engine().canvas().BuildDrawList(dl);
    // The list's own image comes first, then the ten rows. Rows outside the view are still listed,
    // and their clip hides them.
    ASSERT_EQ(dl.canvas.size(), 11u);
    // The clip is the list's box as x, y, width and height: 640 - 200 = 440 and 360 - 150 = 210.
    EXPECT_EQ(dl.canvas[1].clip, glm::vec4(440, 210, 400, 300));
}

}  // namespace
}  // namespace mv
