/*
 * Tests ray casts, trigger events and shape overlap on small scenes built by hand. Body creates a
 * named object with one collider, and the tests then move, scale, disable or destroy it and query
 * the physics directly. Trigger events come from comparing successive UpdateTriggers calls, so
 * those tests call it after each change and read the result from a TriggerLog on the objects
 * concerned. Expected distances follow from the default shapes, a sphere of radius 0.5 and a box
 * of side 1.
 */
#include "platform/physics/physics.h"

#include "platform/physics/box_collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/ui/scene_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mv {
namespace {

// Records the trigger hooks it receives, with the other object's tag.
class TriggerLog : public Component {
public:
    std::vector<std::string> events;
    void OnTriggerEnter(Collider& other) override { events.push_back("enter " + other.tag()); }
    void OnTriggerExit(Collider& other) override { events.push_back("exit " + other.tag()); }
};

class PhysicsTest : public testing::SceneTest {
protected:
    // Places a new object at the given position and returns its component of type C, through which
    // the test reaches the object and its transform.
    template <class C>
    C& Body(const std::string& name, glm::vec3 at) {
        GameObject& o = Make(name);
        o.transform.localPosition = at;
        return *o.AddComponent<C>();
    }
    Physics& physics() { return engine().physics(); }
};

TEST_F(PhysicsTest, RayHitsTheNearestCollider) {
    auto& far = Body<SphereCollider>("far", {0, 0, 10});
    auto& nearBox = Body<BoxCollider>("near", {0, 0, 5});
    nearBox.size = {2, 2, 2};
    RaycastHit hit;
    ASSERT_TRUE(physics().Raycast(Ray({0, 0, 0}, {0, 0, 1}), 100, hit));
    EXPECT_EQ(hit.collider, &nearBox);
    // The box is 2 deep and centred at z = 5, so its front face lies at 5 - 1 = 4; the normal of
    // that face points back towards the ray.
    EXPECT_NEAR(hit.distance, 4.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(hit.normal, glm::vec3(0, 0, -1)), 0.0f, 1e-5f);
    EXPECT_EQ(&hit.transform(), &nearBox.transform());

    auto all = physics().RaycastAll(Ray({0, 0, 0}, {0, 0, 1}), 100);
    // RaycastAll sorts by distance: the sphere was created first but comes second, entered at 10 -
    // 0.5 = 9.5.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].collider, &far);
    EXPECT_NEAR(all[1].distance, 9.5f, 1e-5f);

    EXPECT_FALSE(physics().Raycast(Ray({0, 0, 0}, {0, 0, 1}), 3.9f, hit));  // too short
    EXPECT_FALSE(physics().Raycast(Ray({0, 0, 0}, {0, 0, -1}), 100, hit));  // behind
}

TEST_F(PhysicsTest, InactiveDisabledAndMaskedCollidersAreMissed) {
    auto& a = Body<SphereCollider>("a", {0, 0, 3});
    auto& b = Body<SphereCollider>("b", {0, 0, 6});
    auto& c = Body<SphereCollider>("c", {0, 0, 9});
    // The layer is a bit number in the mask of a ray cast.
    c.layer = 5;
    Ray ray({0, 0, 0}, {0, 0, 1});
    RaycastHit hit;
    a.gameObject().SetActive(false);
    ASSERT_TRUE(physics().Raycast(ray, 100, hit));
    EXPECT_EQ(hit.collider, &b);
    b.enabled = false;
    ASSERT_TRUE(physics().Raycast(ray, 100, hit));
    EXPECT_EQ(hit.collider, &c);
    // The mask has all bits but bit 5, and c on layer 5 is the last collider still enabled, so
    // nothing is left to hit.
    EXPECT_FALSE(physics().Raycast(ray, 100, hit, ~(1 << 5)));
    engine().scenes().Destroy(c.gameObject());  // marked destroyed: gone for ray casts at once
    EXPECT_FALSE(physics().Raycast(ray, 100, hit));
}

TEST_F(PhysicsTest, ShapesFollowTheTransform) {
    // A child of a scaled and turned parent: the box is 1 × 4 × 1 world units, turned 90°
    // about z so that its long side lies along x.
    GameObject& parent = Make("parent");
    parent.transform.localScale = {2, 2, 2};
    parent.transform.localRotation = Euler(0, 0, 90);
    GameObject& child = Make("child", &parent);
    auto* box = child.AddComponent<BoxCollider>();
    box->size = {2, 0.5f, 0.5f};
    RaycastHit hit;
    // The box is 2 long and the parent doubles it to 4; after the turn that length lies along the
    // ray, from y = -2 to 2, so a ray from y = -10 travels 8.
    ASSERT_TRUE(physics().Raycast(Ray({0, -10, 0}, {0, 1, 0}), 100, hit));
    EXPECT_NEAR(hit.distance, 8.0f, 1e-4f);
    // Across the ray the box is 0.5 × 2 = 1 wide: x = 0.4 is within the half width of 0.5 and x =
    // 0.6 is not.
    EXPECT_TRUE(physics().Raycast(Ray({0.4f, -10, 0}, {0, 1, 0}), 100, hit));
    EXPECT_FALSE(physics().Raycast(Ray({0.6f, -10, 0}, {0, 1, 0}), 100, hit));

    auto& ball = Body<SphereCollider>("ball", {10, 0, 0});
    ball.radius = 0.5f;
    ball.center = {0, 1, 0};
    ball.transform().localScale = {1, 3, 1};  // radius scales with the largest axis
    // The centre offset is scaled too: 1 × 3 puts the centre at (10, 3, 0). The radius is 0.5 × 3
    // = 1.5, so the ray enters at z = -1.5.
    ASSERT_TRUE(physics().Raycast(Ray({10, 3, -10}, {0, 0, 1}), 100, hit));
    EXPECT_NEAR(hit.point.z, -std::sqrt(1.5f * 1.5f - 0.0f), 1e-4f);
    // A ray starting inside a collider passes through it: a camera inside the cell
    // membrane still picks what lies beyond.
    EXPECT_FALSE(physics().Raycast(Ray({10, 3, 0}, {1, 0, 0}), 5, hit));
    EXPECT_FALSE(physics().Raycast(Ray({0, 0, 0}, {0, 1, 0}), 100, hit)) << "from inside the box";
}

TEST_F(PhysicsTest, TriggerEnterAndExitOnceEachWithTheOtherTag) {
    auto& probe = Body<SphereCollider>("probe", {-5, 0, 0});
    probe.isTrigger = true;
    probe.gameObject().tag = "Vesicle";
    auto* probeLog = probe.gameObject().AddComponent<TriggerLog>();
    auto& wall = Body<BoxCollider>("wall", {0, 0, 0});
    wall.gameObject().tag = "Membrane";
    auto* wallLog = wall.gameObject().AddComponent<TriggerLog>();
    Awake();

    physics().UpdateTriggers();
    EXPECT_TRUE(probeLog->events.empty());
    // The sphere now reaches x = -0.3, past the wall's face at -0.5, so the contact begins.
    probe.transform().localPosition = {-0.8f, 0, 0};
    physics().UpdateTriggers();
    physics().UpdateTriggers();  // still overlapping: no second enter
    probe.transform().localPosition = {5, 0, 0};
    physics().UpdateTriggers();
    physics().UpdateTriggers();
    // The wall is not a trigger itself: one trigger in the pair is enough for both sides to be
    // told.
    EXPECT_EQ(probeLog->events, (std::vector<std::string>{"enter Membrane", "exit Membrane"}));
    EXPECT_EQ(wallLog->events, (std::vector<std::string>{"enter Vesicle", "exit Vesicle"}));
}

TEST_F(PhysicsTest, NoContactBetweenTwoSolidColliders) {
    auto& a = Body<SphereCollider>("a", {0, 0, 0});
    // The centres are 0.2 apart and the radii add up to 1, so the spheres do overlap; no event
    // comes because neither is a trigger.
    Body<SphereCollider>("b", {0.2f, 0, 0});
    auto* log = a.gameObject().AddComponent<TriggerLog>();
    Awake();
    physics().UpdateTriggers();
    EXPECT_TRUE(log->events.empty());
}

TEST_F(PhysicsTest, DisablingOrDestroyingASideEndsTheContact) {
    auto& trigger = Body<BoxCollider>("slot", {0, 0, 0});
    trigger.isTrigger = true;
    auto* slotLog = trigger.gameObject().AddComponent<TriggerLog>();
    auto& card = Body<SphereCollider>("card", {0.5f, 0, 0});
    card.gameObject().tag = "Card";
    auto* cardLog = card.gameObject().AddComponent<TriggerLog>();
    Awake();

    physics().UpdateTriggers();
    // Nothing moves here: the contact ends because a disabled collider no longer counts, and both
    // sides hear the exit.
    card.enabled = false;
    physics().UpdateTriggers();
    EXPECT_EQ(slotLog->events, (std::vector<std::string>{"enter Card", "exit Card"}));
    EXPECT_EQ(cardLog->events.size(), 2u);

    // Enabling it again at the same place starts a new contact, the third event in the log.
    card.enabled = true;
    physics().UpdateTriggers();
    ASSERT_EQ(slotLog->events.size(), 3u);
    engine().scenes().Destroy(card.gameObject());
    engine().scenes().EndFrame();  // removal: the slot hears the card leave, once
    // One more update after the removal must not report the exit a second time. From here on the
    // test reads just the slot's log, as the card's own log goes away with its object.
    physics().UpdateTriggers();
    EXPECT_EQ(slotLog->events, (std::vector<std::string>{"enter Card", "exit Card", "enter Card", "exit Card"}));
}

TEST_F(PhysicsTest, TurnedBoxesOverlapByTheirRealShape) {
    // Unit boxes, the second turned 45° about y: its corner reaches 0.707 from its centre.
    struct Case {
        glm::vec3 at;
        bool overlaps;
    } cases[] = {
        {{1.1f, 0, 0}, true},      // corner pokes into the face
        {{1.3f, 0, 0}, false},     // just clear of the face
        {{1.1f, 0, 1.1f}, false},  // diagonal: their bounding boxes touch, the boxes do not
        {{0.9f, 0, 0.5f}, true},
    };
    auto& fixed = Body<BoxCollider>("fixed", {0, 0, 0});
    fixed.isTrigger = true;
    auto& turned = Body<BoxCollider>("turned", {0, 0, 0});
    turned.transform().localRotation = Euler(0, 45, 0);
    // Along x the corner reaches back to 1.1 - 0.707 = 0.393, inside the half width of 0.5, but
    // from 1.3 only to 0.593. On the diagonal the centres are 1.556 apart, while the fixed corner
    // (0.707) and the turned face (0.5) cover 1.207.
    for (const Case& c : cases) {
        turned.transform().localPosition = c.at;
        EXPECT_EQ(fixed.Overlaps(turned), c.overlaps) << c.at.x << "," << c.at.z;
        // Overlap must not depend on which collider is asked.
        EXPECT_EQ(turned.Overlaps(fixed), c.overlaps);
    }
    auto& ball = Body<SphereCollider>("ball", {1.2f, 0, 1.2f});
    ball.radius = 0.5f;
    EXPECT_FALSE(fixed.Overlaps(ball));  // the box corner is 0.99 away
    // The corner at (0.5, 0.5) is now 0.3 × 1.414 = 0.42 from the centre, less than the radius of
    // 0.5.
    ball.transform().localPosition = {0.8f, 0, 0.8f};
    EXPECT_TRUE(fixed.Overlaps(ball));
}

}  // namespace
}  // namespace mv
