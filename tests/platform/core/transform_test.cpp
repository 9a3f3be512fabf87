/*
 * Checks the rotation conventions and the transform hierarchy built on them. Axes are left-handed
 * with z forward and y up, and Euler angles are in degrees. The transform tests set local values
 * on objects in a test engine's scene, then compare the world pose that results through the
 * parents, or the local values that result from setting a world pose. No frames are run: the
 * results can be read right after the change.
 */
#include "platform/core/object.h"

#include "platform/core/scene_manager.h"
#include "platform/engine/test_engine.h"

#include <gtest/gtest.h>

namespace mv {
namespace {

constexpr float kEps = 1e-4f;

void ExpectNear(glm::vec3 got, glm::vec3 want, float eps = kEps) {
    EXPECT_NEAR(got.x, want.x, eps) << "x";
    EXPECT_NEAR(got.y, want.y, eps) << "y";
    EXPECT_NEAR(got.z, want.z, eps) << "z";
}

// Same rotation (q and −q are one rotation).
void ExpectSameRotation(glm::quat a, glm::quat b) {
    // The absolute dot product of unit quaternions is the cosine of half the angle between them,
    // which makes the sign irrelevant. It is flat near 1, so a tolerance of 1e-5 still admits
    // about half a degree.
    EXPECT_NEAR(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f, 1e-5f);
}

TEST(Euler, SingleAxesTurnLeftHandedAxesAsExpected) {
    ExpectNear(Euler(0, 90, 0) * glm::vec3(0, 0, 1), {1, 0, 0});   // yaw right: forward → right
    ExpectNear(Euler(90, 0, 0) * glm::vec3(0, 0, 1), {0, -1, 0});  // pitch 90: looks down
    ExpectNear(Euler(0, 0, 90) * glm::vec3(1, 0, 0), {0, 1, 0});   // roll: right → up
}

TEST(Euler, RotatesAboutZThenXThenY) {
    // Right under x then y: (1,0,0) → (1,0,0) → (0,0,−1). In y-then-x order it would end up.
    ExpectNear(Euler(90, 90, 0) * glm::vec3(1, 0, 0), {0, 0, -1});
    // Up under z then x: (0,1,0) → (−1,0,0) → (−1,0,0); x-first would give (0,0,1) → …
    ExpectNear(Euler(90, 0, 90) * glm::vec3(0, 1, 0), {-1, 0, 0});
}

TEST(Euler, AnglesRoundTripInto0To360) {
    struct Case {
        glm::vec3 in, out;
    };
    // Inputs outside the range come back wrapped, such as -30 as 330 and 400 as 40. The x angles
    // stay within 90 degrees of level, because past that the same rotation has a second set of
    // angles and the input need not come back.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},           {{10, 20, 30}, {10, 20, 30}},
        {{45, 270, 180}, {45, 270, 180}}, {{-30, -90, -10}, {330, 270, 350}},
        {{300, 400, 720}, {300, 40, 0}},  {{89, 10, 5}, {89, 10, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
        glm::vec3 got = EulerAngles(Euler(c.in));
        ExpectNear(got, c.out, 2e-3f);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(got[i], 0.0f);
            EXPECT_LT(got[i], 360.0f);
        }
    }
}

TEST(Euler, GimbalLockStillGivesTheSameRotation) {
    // At a pitch of 90 or -90 degrees yaw and roll turn about the same axis, so many angle pairs
    // describe one rotation. Only the rotations can be compared, not the angles.
    for (glm::vec3 in : {glm::vec3(90, 30, 20), glm::vec3(-90, 10, 70)}) {
        glm::vec3 out = EulerAngles(Euler(in));
        ExpectSameRotation(Euler(out), Euler(in));
    }
}

class TransformTest : public testing::Test {
protected:
    test::TestEngine t;
    SceneManager& scenes = t.scenes();
};

TEST_F(TransformTest, ChildWorldPoseComposesParentTranslationRotationScale) {
    GameObject& parent = scenes.CreateObject("parent");
    parent.transform.localPosition = {1, 2, 3};
    parent.transform.localRotation = Euler(0, 90, 0);
    parent.transform.localScale = glm::vec3(2);
    GameObject& child = parent.CreateChild("child");
    child.transform.localPosition = {1, 0, 0};

    ExpectNear(child.transform.position(), {1, 2, 1});  // (1,2,3) + R·(2,0,0) = (1,2,3) + (0,0,−2)
    ExpectNear(child.transform.forward(), {1, 0, 0});
    // Undoes translation, rotation and the scale of 2, which gives back the child's local
    // position.
    ExpectNear(parent.transform.InverseTransformPoint(child.transform.position()), {1, 0, 0});
    ExpectNear(child.transform.lossyScale(), glm::vec3(2));

    child.transform.setPosition({5, 5, 5});
    ExpectNear(child.transform.position(), {5, 5, 5});
    child.transform.setRotation(Euler(0, 0, 0));
    ExpectSameRotation(child.transform.rotation(), glm::quat(1, 0, 0, 0));
    // With the parent turned by 90 degrees, no rotation in the world means -90 degrees locally.
    ExpectSameRotation(child.transform.localRotation, Euler(0, -90, 0));
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalValues) {
    GameObject& parent = scenes.CreateObject("parent");
    parent.transform.localPosition = {10, 0, 0};
    parent.transform.localRotation = Euler(0, 180, 0);
    parent.transform.localScale = glm::vec3(2);
    GameObject& a = scenes.CreateObject("a");
    a.transform.localPosition = {1, 1, 1};
    GameObject& b = scenes.CreateObject("b");
    b.transform.localPosition = {1, 1, 1};

    // Keeping the world pose means rewriting the local values: under a parent scaled by 2, the
    // local scale has to become one half for the world scale to stay 1.
    a.transform.SetParent(&parent, true);
    ExpectNear(a.transform.position(), {1, 1, 1});
    ExpectSameRotation(a.transform.rotation(), glm::quat(1, 0, 0, 0));
    ExpectNear(a.transform.lossyScale(), glm::vec3(1));

    b.transform.SetParent(&parent, false);
    ExpectNear(b.transform.localPosition, {1, 1, 1});
    // The local (1,1,1) is doubled to (2,2,2), turned half round y to (-2,2,-2) and moved by the
    // parent's 10 along x.
    ExpectNear(b.transform.position(), {8, 2, -2});

    // Both objects left the list of roots when they got a parent, and detaching one puts it back.
    EXPECT_EQ(scenes.roots().size(), 1u);
    a.transform.SetParent(nullptr, true);
    ExpectNear(a.transform.position(), {1, 1, 1});
    EXPECT_EQ(scenes.roots().size(), 2u);
}

TEST_F(TransformTest, SetParentRefusesCycles) {
    GameObject& a = scenes.CreateObject("a");
    GameObject& b = a.CreateChild("b");
    // Detached first, so that putting the old parent under its former child is no cycle.
    b.transform.SetParent(nullptr);
    a.transform.SetParent(&b);
    EXPECT_EQ(a.transform.parent(), &b);
    b.transform.SetParent(&a);  // b is now a's parent: refused
    EXPECT_EQ(b.transform.parent(), nullptr);
    EXPECT_EQ(a.transform.parent(), &b);
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTargetWithUpKeptUp) {
    GameObject& eye = scenes.CreateObject("eye");
    eye.transform.localPosition = {0, 0, -5};
    eye.transform.LookAt({0, 0, 0});
    // The target lies straight along +z, which is forward for an unrotated object.
    ExpectSameRotation(eye.transform.rotation(), glm::quat(1, 0, 0, 0));

    eye.transform.LookAt({10, 0, -5});
    ExpectNear(eye.transform.forward(), {1, 0, 0});
    ExpectNear(eye.transform.up(), {0, 1, 0});
    ExpectNear(eye.transform.eulerAngles(), {0, 90, 0}, 1e-3f);

    eye.transform.LookAt({0, 5, -5});  // straight up: roll undefined, but no NaN
    ExpectNear(eye.transform.forward(), {0, 1, 0});
    glm::quat q = eye.transform.rotation();
    EXPECT_FALSE(std::isnan(q.w));
}

TEST_F(TransformTest, RotateAroundMovesAndTurns) {
    GameObject& o = scenes.CreateObject("o");
    o.transform.localPosition = {1, 0, 0};
    o.transform.RotateAround({0, 0, 0}, {0, 1, 0}, 90);
    // A positive turn about y carries right to backward and forward to right, so the offset
    // (1,0,0) becomes (0,0,-1). The object's own rotation turns by the same angle.
    ExpectNear(o.transform.position(), {0, 0, -1});
    ExpectNear(o.transform.forward(), {1, 0, 0});
}

TEST_F(TransformTest, FindFollowsPathsIncludingInactiveChildren) {
    GameObject& root = scenes.CreateObject("root");
    GameObject& a = root.CreateChild("a");
    GameObject& b = a.CreateChild("b");
    a.SetActive(false);
    EXPECT_EQ(root.transform.Find("a/b"), &b);
    EXPECT_EQ(root.transform.Find("a"), &a);
    // A name is matched against direct children only; a deeper object needs its full path.
    EXPECT_EQ(root.transform.Find("b"), nullptr);
    EXPECT_EQ(root.transform.Find("a/c"), nullptr);
    EXPECT_EQ(root.transform.Find(""), nullptr);
    EXPECT_FALSE(b.activeInHierarchy());
    // Deactivating the parent leaves the child's own flag alone; only its state in the hierarchy
    // changes.
    EXPECT_TRUE(b.activeSelf());
}

}  // namespace
}  // namespace mv
