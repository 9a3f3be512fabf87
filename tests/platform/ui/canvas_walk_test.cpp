// The canvas keeps its list of UI objects between frames: draw order must follow every
// change of the hierarchy, including those made between two walks without a component
// being added or removed.
#include "platform/ui/canvas.h"

#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scene_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mv {
namespace {

class CanvasWalkTest : public testing::SceneTest {
protected:
    GameObject& Picture(const std::string& name, GameObject* parent = nullptr) {
        GameObject& o = Make(name, parent);
        o.AddComponent<RectTransform>();
        o.AddComponent<Image>()->sprite = name;
        return o;
    }
    // Sprites in draw order, each with its alpha when not opaque.
    std::vector<std::string> Drawn() {
        DrawList list;
        engine().canvas().BuildDrawList(list);
        std::vector<std::string> out;
        for (const DrawUiItem& item : list.canvas)
            out.push_back(item.sprite + (item.color.a < 1.0f ? "~" + std::to_string(item.color.a).substr(0, 3) : ""));
        return out;
    }
    using Order = std::vector<std::string>;
};

TEST_F(CanvasWalkTest, DrawOrderFollowsTheHierarchyAsItChanges) {
    GameObject& a = Picture("a");
    GameObject& b = Picture("b");
    GameObject& holder = Make("holder");  // not a UI object, but its group fades what is below
    holder.AddComponent<CanvasGroup>()->groupAlpha = 0.5f;
    GameObject& c = Picture("c", &holder);
    EXPECT_EQ(Drawn(), (Order{"a", "b", "c~0.5"}));

    b.transform.SetParent(&c);
    EXPECT_EQ(Drawn(), (Order{"a", "c~0.5", "b~0.5"}));

    a.transform.SetParent(&holder);
    EXPECT_EQ(Drawn(), (Order{"c~0.5", "b~0.5", "a~0.5"}));

    // Moved away and back between two walks: the same parent, another place among siblings.
    c.transform.SetParent(nullptr);
    c.transform.SetParent(&holder);
    EXPECT_EQ(Drawn(), (Order{"a~0.5", "c~0.5", "b~0.5"}));

    engine().scenes().Destroy(c);
    EXPECT_EQ(Drawn(), (Order{"a~0.5"}));
    engine().Frame();  // removed at the end of the frame
    EXPECT_EQ(Drawn(), (Order{"a~0.5"}));

    Picture("d", &holder);
    holder.AddComponent<RectTransform>();  // the holder becomes a UI object itself
    holder.AddComponent<Image>()->sprite = "holder";
    EXPECT_EQ(Drawn(), (Order{"holder~0.5", "a~0.5", "d~0.5"}));

    GameObject& e = Picture("e");
    e.transform.SetParent(&a);
    a.SetActive(false);
    EXPECT_EQ(Drawn(), (Order{"holder~0.5", "d~0.5"}));
    a.SetActive(true);
    holder.SetActive(false);
    EXPECT_EQ(Drawn(), Order{});
    holder.SetActive(true);
    e.transform.SetParent(nullptr);  // out of the group, after it
    EXPECT_EQ(Drawn(), (Order{"holder~0.5", "a~0.5", "d~0.5", "e"}));
}

}  // namespace
}  // namespace mv
