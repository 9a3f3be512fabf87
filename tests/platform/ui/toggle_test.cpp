/*
 * Clicks toggles through the canvas and sets them from code, then checks their state, checkmark
 * and events, alone and in a group. Toggles are built and put in their group before Awake, and
 * clicks come after it.
 */
#include "platform/ui/toggle.h"

#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scene_fixture.h"
#include "platform/ui/toggle_group.h"

#include <gtest/gtest.h>

namespace mv {
namespace {

class ToggleTest : public testing::SceneTest {
protected:
    Toggle& MakeToggle(const std::string& name, float x) {
        GameObject& o = Make(name);
        auto* rt = o.AddComponent<RectTransform>();
        rt->sizeDelta = {40, 40};
        rt->setAnchoredPosition({x, 0});
        o.AddComponent<Image>();
        auto* t = o.AddComponent<Toggle>();
        GameObject& check = Make("Checkmark", &o);
        check.AddComponent<RectTransform>()->Stretch();
        // The checkmark is the toggle's graphic, and the tests read its enabled flag to see
        // whether it is shown.
        t->graphic = Ref<Graphic>(check.AddComponent<Image>());
        return *t;
    }
};

TEST_F(ToggleTest, ClickFlipsAndNotifiesCheckmarkFollows) {
    Toggle& remember = MakeToggle("loginRememberMe", 0);
    Awake();
    EXPECT_FALSE(remember.graphic->enabled);
    std::vector<bool> seen;
    remember.onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    EXPECT_TRUE(engine().canvas().Click(remember));
    EXPECT_TRUE(remember.isOn());
    EXPECT_TRUE(remember.graphic->enabled);
    // Turning it off here is silent, so the next call is a real change to on. The list therefore
    // holds two trues, from the click and from that call, and no false.
    remember.SetIsOnWithoutNotify(false);
    remember.SetIsOn(true);
    remember.SetIsOn(true);  // no change, no event
    EXPECT_EQ(seen, (std::vector<bool>{true, true}));
}

TEST_F(ToggleTest, GroupKeepsOneOn) {
    // One rubric row: three toggles, at most one on.
    Toggle* row[3] = {&MakeToggle("t0", -100), &MakeToggle("t1", 0), &MakeToggle("t2", 100)};
    // The group sits on an object of its own, not above the toggles. They belong to it only
    // through SetGroup.
    auto* group = Make("rubrica1").AddComponent<ToggleGroup>();
    for (Toggle* t : row) t->SetGroup(group);
    Awake();
    Canvas& canvas = engine().canvas();
    canvas.Click(*row[0]);
    canvas.Click(*row[2]);
    EXPECT_FALSE(row[0]->isOn());
    EXPECT_TRUE(row[2]->isOn());
    canvas.Click(*row[2]);  // the one that is on stays on
    EXPECT_TRUE(row[2]->isOn());
    // With this set, clicking the toggle that is on turns it off, and the group may be left with
    // none on.
    group->allowSwitchOff = true;
    canvas.Click(*row[2]);
    EXPECT_FALSE(group->AnyTogglesOn());
}

}  // namespace
}  // namespace mv
