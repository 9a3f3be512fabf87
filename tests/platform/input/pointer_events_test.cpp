/*
 * Runs whole frames and checks which pointer hooks reach a component on a sphere collider while
 * the headless mouse or a finger presses, moves and lifts. A test changes the backend's pointer,
 * runs a frame so that the engine notices, then compares the names PointerLog gathered, order
 * included. The later tests cover what keeps the hooks from being called: a widget in front, a
 * disabled collider, no main camera.
 */
#include "platform/input/pointer_events.h"

#include "platform/physics/sphere_collider.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scene_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace mv {
namespace {

class PointerLog : public Component {
public:
    std::vector<std::string> events;
    void OnPointerDown() override { events.push_back("down"); }
    void OnPointerUp() override { events.push_back("up"); }
    void OnPointerUpAsButton() override { events.push_back("button"); }
    void OnPointerEnter() override { events.push_back("enter"); }
    void OnPointerExit() override { events.push_back("exit"); }
    void OnPointerDrag() override { ++drags; }
    // Counted apart from `events`, so the lists the tests compare do not grow with the number of
    // frames a press is held.
    int drags = 0;
};

// A camera at the origin looking along +z at an organelle 10 units ahead, which fills the
// middle of the 1280 × 720 screen; whole frames run with the headless backend's pointer.
class PointerEventsTest : public testing::SceneTest {
protected:
    void SetUp() override {
        GameObject& cam = Make("Main Camera");
        cam.tag = "MainCamera";
        cam.AddComponent<Camera>();
        GameObject& organelle = Make("MITOCONDRIA");
        organelle.transform.localPosition = {0, 0, 10};
        organelle.AddComponent<SphereCollider>()->radius = 2;
        log = organelle.AddComponent<PointerLog>();
        Awake();
    }
    void Frame() { engine().Frame(); }
    // Hands over the events and leaves the list empty, so each check sees only what came since the
    // last one. `drags` is not reset.
    std::vector<std::string> Take() { return std::exchange(log->events, {}); }
    PointerLog* log = nullptr;
    // kOn is the exact centre of the screen, where the view runs straight along +z into the
    // sphere; kOff is near a corner, clear of it.
    static constexpr glm::vec2 kOn{640, 360}, kOff{100, 100};
};

TEST_F(PointerEventsTest, PressAndReleaseOverTheColliderIsAButtonRelease) {
    backend_->SetPointer(kOn);
    Frame();
    EXPECT_EQ(Take(), std::vector<std::string>{"enter"});
    backend_->PressMouse();
    Frame();
    Frame();
    // Two frames with the button held give one down, and one drag rather than two.
    EXPECT_EQ(Take(), std::vector<std::string>{"down"});
    EXPECT_EQ(log->drags, 1);
    backend_->ReleaseMouse();
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"up", "button"}));
    backend_->SetPointer(kOff);
    Frame();
    EXPECT_EQ(Take(), std::vector<std::string>{"exit"});
}

TEST_F(PointerEventsTest, ReleasedElsewhereIsOnlyAnUp) {
    backend_->SetPointer(kOn);
    // Pointer and press arrive in the same frame, and enter is still reported before down.
    backend_->PressMouse();
    Frame();
    backend_->SetPointer(kOff);
    // Leaving with the button held gives exit at once, but the object stays the target of the
    // press: it gets the later up, without the button event.
    Frame();
    backend_->ReleaseMouse();
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"enter", "down", "exit", "up"}));
    // Pressed elsewhere and released over it: nothing pressed, so no up at all.
    backend_->PressMouse();
    // The pointer is still at kOff, so this press lands on nothing. Moving over the sphere with
    // the button held then gives enter but no down.
    Frame();
    backend_->SetPointer(kOn);
    Frame();
    backend_->ReleaseMouse();
    Frame();
    EXPECT_EQ(Take(), std::vector<std::string>{"enter"});
}

TEST_F(PointerEventsTest, TouchTapAndLeave) {
    backend_->BeginTouch(0, kOn);
    Frame();
    backend_->EndTouch(0);
    Frame();
    // Unlike a mouse, a lifted finger no longer hovers, so exit follows the release without any
    // move.
    EXPECT_EQ(Take(), (std::vector<std::string>{"enter", "down", "up", "button", "exit"}));

    // A scene that turns touches into notifications itself switches the engine's off.
    engine().pointer().touchesAsPointer = false;
    backend_->BeginTouch(0, kOn);
    Frame();
    backend_->EndTouch(0);
    Frame();
    EXPECT_TRUE(Take().empty());
}

TEST_F(PointerEventsTest, WidgetsOverTheColliderTakeThePress) {
    GameObject& panel = Make("panelBlock");
    panel.AddComponent<RectTransform>()->Stretch();
    // A plain Image with no pointer hooks of its own is enough to block the collider, even from
    // enter.
    panel.AddComponent<Image>();
    Awake();
    backend_->SetPointer(kOn);
    backend_->PressMouse();
    Frame();
    backend_->ReleaseMouse();
    Frame();
    EXPECT_TRUE(engine().input().IsPointerOverUI());
    EXPECT_EQ(Take(), std::vector<std::string>{});
    // The answer follows the panel's current state: hiding it counts at once, with no frame in
    // between.
    panel.SetActive(false);
    EXPECT_FALSE(engine().input().IsPointerOverUI());
}

TEST_F(PointerEventsTest, InactiveCollidersAndNoMainCameraGetNothing) {
    log->gameObject().GetComponent<SphereCollider>()->enabled = false;
    backend_->SetPointer(kOn);
    backend_->PressMouse();
    Frame();
    EXPECT_TRUE(Take().empty());
    // Lets go first, so that the second half starts with a new press and not with the old one
    // still held.
    backend_->ReleaseMouse();
    Frame();
    log->gameObject().GetComponent<SphereCollider>()->enabled = true;
    // The camera component stays in place; losing the tag is enough to stop the events, although
    // the collider is enabled again.
    engine().scenes().Find("Main Camera")->tag = "Untagged";
    backend_->PressMouse();
    Frame();
    EXPECT_TRUE(Take().empty());
}

}  // namespace
}  // namespace mv
