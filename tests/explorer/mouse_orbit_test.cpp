// The orbit camera in the real cell scene: free-look and orbit steps, limits, drags that
// start without a jump, input over widgets, the mode button and the hand-over restore.
#include "explorer/explorer_fixture.h"

#include "course/manager_cell.h"
#include "explorer/focus_organele.h"
#include "explorer/mouse_orbit.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/io/prefs.h"
#include "platform/ui/image.h"
#include "shell/pref_keys.h"

namespace moravel::testing {
namespace {

TEST(ClampAngle, WrapsOnceThenClamps) {
    struct Case {
        float angle, min, max, want;
    } cases[] = {
        {45, -90, 90, 45},    {-400, -90, 90, -40},    {400, -90, 90, 40},  {120, -90, 90, 90},
        {-120, -90, 90, -90}, {-720, -360, 360, -360}, {361, -360, 360, 1},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(MouseOrbit::ClampAngle(c.angle, c.min, c.max), c.want) << c.angle;
}

class OrbitCamera : public ExplorerTest {
protected:
    // Orbit mode around the mitochondrion, flight finished.
    void FocusMitochondrion() {
        TapObject("MITOCONDRIA");
        Seconds(1.2);
        ASSERT_FALSE(orbit().freeLook);
    }
    glm::vec2 Centre() { return {640.0f, 360.0f}; }
};

TEST_F(OrbitCamera, StartsInFreeLookFromTheRigPose) {
    Start();
    EXPECT_TRUE(orbit().freeLook);
    EXPECT_TRUE(orbit().PCBuild);
    glm::vec3 angles = orbit().transform().eulerAngles();
    EXPECT_NEAR(orbit().y, angles.x, 1e-3);
    EXPECT_NEAR(orbit().x, angles.y, 1e-3);
}

TEST_F(OrbitCamera, KeyboardZoomStaysWithinTheDistanceBounds) {
    Start();
    FocusMitochondrion();
    input().SetPointer(Centre());
    input().HoldKey("up");  // nearer
    Seconds(3);
    input().ReleaseKey("up");
    Frames(1);
    EXPECT_FLOAT_EQ(orbit().distance, MouseOrbit::kMinDistance);
    EXPECT_FLOAT_EQ(orbit().moveCameraSpeed, orbit().distance / 24.0f);
    input().HoldKey("down");  // away, growing by a 24th each frame
    Seconds(6);
    input().ReleaseKey("down");
    Frames(1);
    EXPECT_FLOAT_EQ(orbit().distance, MouseOrbit::kMaxDistance);
    EXPECT_FLOAT_EQ(orbit().moveCameraSpeed, orbit().distance / 24.0f);
    // The rig sits at that distance from the pivot along its view (shifted sideways, so that
    // the pivot shows clear of the panels).
    EXPECT_NEAR(
        glm::dot(orbit().target->transform.position() - orbit().transform().position(), orbit().transform().forward()),
        MouseOrbit::kMaxDistance, 0.05);
}

TEST_F(OrbitCamera, PitchStaysWithinNinetyDegreesAndYawIsFree) {
    Start();
    FocusMitochondrion();
    orbit().HideInfo();  // presses anywhere may turn the rig
    for (int i = 0; i < 4; ++i) Drag({900, 100}, {900, 700}, 6);
    EXPECT_LE(orbit().y, 90.0f);
    EXPECT_GE(orbit().y, -90.0f);
    EXPECT_FLOAT_EQ(orbit().y, -90.0f);
    for (int i = 0; i < 4; ++i) Drag({900, 700}, {900, 100}, 6);
    EXPECT_FLOAT_EQ(orbit().y, 90.0f);
    const float x0 = orbit().x;
    for (int i = 0; i < 6; ++i) Drag({700, 400}, {1270, 400}, 6);
    EXPECT_GT(orbit().x - x0, 360.0f);
}

TEST_F(OrbitCamera, AFreeLookDragStartsWithoutAJump) {
    Start();
    glm::quat before = orbit().transform().rotation();
    const float yaw0 = orbit().transform().eulerAngles().y;
    // The pointer travels far with the button up: nothing turns.
    input().SetPointer({100, 100});
    Frames(1);
    input().SetPointer({1200, 650});
    Frames(1);
    EXPECT_NEAR(glm::dot(before, orbit().transform().rotation()), 1.0f, 1e-6);
    // The frame the button goes down, the jump from the last position is not applied.
    input().SetPointer({700, 400});
    input().PressMouse();
    Frames(1);
    EXPECT_NEAR(glm::dot(before, orbit().transform().rotation()), 1.0f, 1e-6);
    // Then the drag turns the rig about its vertical axis, and only that.
    input().SetPointer({764, 400});
    Frames(1);
    input().ReleaseMouse();
    Frames(1);
    glm::vec3 e = orbit().transform().eulerAngles();
    EXPECT_NEAR(e.y - yaw0, -0.05f * 250.0f, 0.2f);
    EXPECT_NEAR(e.z, 0.0f, 1e-3);
}

TEST_F(OrbitCamera, NothingMovesWhileThePointerIsOverAWidget) {
    Start();
    FocusMitochondrion();
    const glm::vec3 pos = orbit().transform().position();
    const float x = orbit().x, y = orbit().y, d = orbit().distance;
    const glm::vec2 widget = ScreenPoint("ShowHelp");
    input().SetPointer(widget);
    Frames(1);
    input().HoldKey("up");
    input().PressMouse();
    for (int i = 0; i < 20; ++i) {
        input().SetPointer(widget + glm::vec2(0, static_cast<float>(i % 3)));
        Frames(1);
    }
    input().ReleaseKey("up");
    input().SetPointer(widget);
    Frames(1);
    EXPECT_FLOAT_EQ(orbit().x, x);
    EXPECT_FLOAT_EQ(orbit().y, y);
    EXPECT_FLOAT_EQ(orbit().distance, d);
    EXPECT_NEAR(glm::distance(orbit().transform().position(), pos), 0.0f, 1e-4);
}

TEST_F(OrbitCamera, APressLeftOfTheLimitFreezesTheRigUntilAPressFurtherRight) {
    Start();
    FocusMitochondrion();
    ASSERT_FLOAT_EQ(orbit().xLimit, 0.58f);
    const glm::vec3 pos = orbit().transform().position();
    Drag({660, 670}, {740, 670});  // viewport x 0.52: left of the limit, clear of every widget
    EXPECT_FALSE(orbit().canRotate);
    EXPECT_NEAR(glm::distance(orbit().transform().position(), pos), 0.0f, 1e-4);
    const float x = orbit().x;
    EXPECT_NE(x, 0.0f);
    Drag({1000, 300}, {1000, 300}, 1);  // further right: the rig jumps to the new orbit position
    EXPECT_TRUE(orbit().canRotate);
    EXPECT_GT(glm::distance(orbit().transform().position(), pos), 0.01f);
}

TEST_F(OrbitCamera, ModeButtonLeavesAndReturnsToTheLastOrganelle) {
    Start();
    // In free-look with nothing focused yet, the button does nothing.
    orbit().ChangeMovementMode();
    EXPECT_TRUE(orbit().freeLook);
    FocusMitochondrion();
    orbit().ChangeMovementMode();
    EXPECT_TRUE(orbit().freeLook);
    EXPECT_EQ(orbit().movementModeIcon->sprite, orbit().eyeSprite);
    EXPECT_FALSE(cell().objFocused);
    EXPECT_EQ(cell().lastObjFocused.get(), &Organelle("MITOCONDRIA"));
    EXPECT_FALSE(Object("moduleButtons").activeSelf());
    orbit().ChangeMovementMode();
    EXPECT_FALSE(orbit().freeLook);
    EXPECT_EQ(orbit().movementModeIcon->sprite, orbit().aimSprite);
    EXPECT_EQ(cell().objFocused.get(), &Organelle("MITOCONDRIA"));
    Seconds(1.1);
    EXPECT_NEAR(orbit().distance, orbit().FramedDistance(Organelle("MITOCONDRIA")), 1e-3);
    EXPECT_NEAR(glm::distance(orbit().target->transform.position(), Object("MITOCONDRIA").transform.position()), 0.0f,
                1e-3);
}

TEST_F(OrbitCamera, SpaceFreesTheCameraButKeepsTheOrbitIcon) {
    Start();
    FocusMitochondrion();
    orbit().movementModeIcon->sprite = orbit().aimSprite;
    input().HoldKey("space");
    Frames(1);
    input().ReleaseKey("space");
    Frames(1);
    EXPECT_TRUE(orbit().freeLook);
    EXPECT_FALSE(cell().objFocused);
    EXPECT_EQ(orbit().movementModeIcon->sprite, orbit().aimSprite);
}

// Leaving for the assessment scene stores the pose; coming back puts the camera where it was.
TEST_F(OrbitCamera, HandOverToTheAssessmentAndBackRestoresThePose) {
    Start();
    FocusMitochondrion();
    Drag({1000, 300}, {1100, 350});
    input().HoldKey("down");
    Frames(5);
    input().ReleaseKey("down");
    Frames(1);
    const glm::vec3 pos = orbit().transform().position();
    const glm::vec3 pivot = orbit().target->transform.position();
    const float x = orbit().x, y = orbit().y, d = orbit().distance, speed = orbit().moveCameraSpeed;
    const int selected = cell().selectedIndex;

    // What the controller writes when the assessment opens.
    auto& prefs = engine().prefs();
    prefs.SetFloat(keys::posX, pos.x);
    prefs.SetFloat(keys::posY, pos.y);
    prefs.SetFloat(keys::posZ, pos.z);
    glm::vec3 ang = orbit().transform().eulerAngles();
    prefs.SetFloat(keys::angX, ang.x);
    prefs.SetFloat(keys::angY, ang.y);
    prefs.SetFloat(keys::angZ, ang.z);
    prefs.SetFloat(keys::orbitX, x);
    prefs.SetFloat(keys::orbitY, y);
    prefs.SetInt(keys::fromAssessment, 1);
    prefs.SetInt(keys::selectedIndex, selected);
    prefs.SetFloat(keys::moveCameraSpeed, speed);
    prefs.SetFloat(keys::distance, d);
    prefs.SetString(keys::objFocused, "MITOCONDRIA");
    prefs.SetFloat(keys::targetPosX, pivot.x);
    prefs.SetFloat(keys::targetPosY, pivot.y);
    prefs.SetFloat(keys::targetPosZ, pivot.z);
    engine().scenes().LoadScene(3);
    Frames(2);
    engine().scenes().LoadScene(1);
    Frames(2);

    EXPECT_EQ(engine().prefs().GetInt(keys::fromAssessment, -1), 0);
    EXPECT_EQ(cell().selectedIndex, selected);
    EXPECT_EQ(cell().objFocused.get(), &Organelle("MITOCONDRIA"));
    EXPECT_NEAR(glm::distance(orbit().transform().position(), pos), 0.0f, 1e-3);
    EXPECT_NEAR(glm::distance(orbit().target->transform.position(), pivot), 0.0f, 1e-3);
    EXPECT_FLOAT_EQ(orbit().x, x);
    EXPECT_FLOAT_EQ(orbit().y, y);
    EXPECT_FLOAT_EQ(orbit().distance, d);
    EXPECT_TRUE(orbit().freeLook);  // the mode stays as at scene start
    EXPECT_TRUE(Object("moduleButtons").activeSelf());

    // Without the key, a new cell scene starts from its authored pose.
    engine().scenes().LoadScene(1);
    Frames(2);
    EXPECT_FALSE(cell().objFocused);
    EXPECT_GT(glm::distance(orbit().transform().position(), pos), 1.0f);
}

TEST_F(OrbitCamera, AnUnknownHandOverObjectLeavesTheFocusEmpty) {
    Start(0, false, [](mv::Engine& e) {
        e.prefs().SetInt(keys::fromAssessment, 1);
        e.prefs().SetString(keys::objFocused, "NO_SUCH_ORGANELLE");
        e.prefs().SetFloat(keys::distance, 5.0f);
    });
    EXPECT_FALSE(cell().objFocused);
    EXPECT_FLOAT_EQ(orbit().distance, 5.0f);
    EXPECT_EQ(engine().prefs().GetInt(keys::fromAssessment, -1), 0);
}

// Touch: one finger turns, two pinch; a finger landing or lifting never makes the view jump.
TEST_F(OrbitCamera, TouchFingerChangesDoNotJump) {
    Start(0, true);
    EXPECT_FALSE(orbit().PCBuild);
    input().BeginTouch(1, {800, 400});
    Frames(1);
    input().MoveTouch(1, {830, 400});
    Frames(1);
    glm::quat turned = orbit().transform().rotation();
    input().BeginTouch(2, {300, 300});  // a second finger lands far away
    Frames(1);
    input().EndTouch(2);  // and lifts
    Frames(1);
    input().MoveTouch(1, {830, 400});
    Frames(1);
    EXPECT_NEAR(std::abs(glm::dot(turned, orbit().transform().rotation())), 1.0f, 1e-5);
    input().EndTouch(1);
    Frames(1);
}

// A tap on a widget that hides it (a panel's close button) lifts the finger over the view:
// the jump from where a finger last touched the view must not turn the rig away.
TEST_F(OrbitCamera, AFingerLiftedOffAClosedWidgetDoesNotTurnTheView) {
    Start(0, true);
    input().BeginTouch(1, {1200, 150});  // an earlier touch on the view, far from the widget
    Frames(1);
    input().EndTouch(1);
    Frames(1);
    const glm::quat before = orbit().transform().rotation();
    const glm::vec2 widget = ScreenPoint("ShowHelp");
    input().BeginTouch(2, widget);
    Frames(1);
    Object("ShowHelp").SetActive(false);  // the widget goes, as a closed panel does
    input().EndTouch(2);
    Frames(1);
    EXPECT_NEAR(std::abs(glm::dot(before, orbit().transform().rotation())), 1.0f, 1e-5);
}

}  // namespace
}  // namespace moravel::testing
