// The scenario runner's commands on the real app: names that are aliases, component fields,
// taps that must reach their object, and scrolling by drag or wheel.
#include "app/scenario_aim.h"
#include "app/scenario_fixture.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/engine/test_engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"

#include <sstream>

namespace moravel::testing {
namespace {

// Adds nothing to the fixture; it gives these tests a group name of their own.
class ScenarioCommands : public ScenarioTest {};

// The value a "NAME: VALUE" line printed, or "" when there is none.
std::string Printed(const std::string& output, const std::string& name, int nth = 0) {
    // nth counts from 0 and goes down only on lines that start with the name, because the name is
    // tested first. With nth 1 the second such line is returned; with fewer lines the result is
    // "".
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line))
        if (line.rfind(name + ": ", 0) == 0 && nth-- == 0) return line.substr(name.size() + 2);
    return "";
}

// The intro's start-up objects send their requests while the first scene is built, before
// any script line runs: `http` shows them too.
TEST_F(ScenarioCommands, HttpShowsTheRequestsOfTheFirstScene) {
    // The restart builds the first scene again, so the second http has a request of its own to
    // show.
    auto result = Run("http\nrestart\nhttp\n");
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_TRUE(HasLines(result.output, {"GET " + closedURL_ + "\n", "GET " + closedURL_ + "\n"}));
}

// The click uses the field's name, and the POST that follows shows that it reached the login
// operation. Printing both names must then give the same state.
TEST_F(ScenarioCommands, TheFieldAndTheOperationNameTheSameControl) {
    auto result =
        Run("wait 2.7\n"
            "click OpenLoginPanel\n"
            "type loginEmail ana@example.com\n"
            "type loginPassword segredo\n"
            "http\n"
            "click loginRequestButton\n"
            "http\n"
            "print loginRequestButton\n"
            "print Login\n"
            "active langButtons[2]\n"
            "print btnChallenge\n"
            "print ActivityGate(1)\n");
    EXPECT_EQ(result.status, 0) << result.output;
    // The listing shows the password as *** and not as it was typed. An index, as in
    // langButtons[2], or an argument, as in ActivityGate(1), picks one control among several.
    EXPECT_TRUE(HasLines(result.output,
                         {"POST " + closedURL_ +
                              "Moravel/webservices/checarLogin_v3.php "
                              "email=ana@example.com&senha=***&codigoTurma=\n",
                          "loginRequestButton: interactable\n", "Login: interactable\n", "langButtons[2]: active\n",
                          "btnChallenge: not interactable\n", "ActivityGate(1): not interactable\n"}));
}

TEST_F(ScenarioCommands, ComponentFieldsPrintAndAnUnknownFieldFails) {
    auto result =
        Run("wait 2.7\n"
            "print mouseOrbit.distance\n"
            "tap MITOCONDRIA\n"
            "wait 1.2\n"
            "print mouseOrbit.distance\n"
            "expect mouseOrbit.x 0\n"
            "print mouseOrbit.zoom\n"
            "print nobody.distance\n");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(Printed(result.output, "mouseOrbit.distance"), "10");
    std::string flown = Printed(result.output, "mouseOrbit.distance", 1);
    // Stops here on an empty text, for which std::stof would throw.
    ASSERT_FALSE(flown.empty()) << result.output;
    EXPECT_LT(std::stof(flown), 10.0f);  // the camera flew in to the organelle
    EXPECT_TRUE(HasLines(result.output, {"expect failed: mouseOrbit.x: got \"180\"\n",
                                         "line 7: mouseOrbit has no readable field zoom (it has distance, x, y)\n",
                                         "nobody.distance: missing\n"}));
}

// The help panel lies over the scene when the tap comes. The tap must fail without reaching what
// covers the object: the panel is still active afterwards.
TEST_F(ScenarioCommands, ATapOnACoveredObjectNamesWhatCoversIt) {
    auto result =
        Run("wait 2.7\n"
            "click ShowHelp\n"
            "tap MITOCONDRIA\n"
            "active helpPanel\n");
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(HasLines(result.output, {"line 3: MITOCONDRIA is covered by panelBlock\n", "helpPanel: active\n"}));
}

// Runs one script with touch off and on. A positive distance moves down the list, so the position
// falls from 1, the top; -2000 asks for more than the way back and must end at exactly 1.
TEST_F(ScenarioCommands, ScrollMovesTheListByWheelOrDrag) {
    for (bool touch : {false, true}) {
        AppOptions options = Options();
        options.touch = touch;
        auto result =
            Run("wait 2.7\n"
                "click OpenMenu\n"
                "print indexScroll.verticalNormalizedPosition\n"
                "scroll indexScroll 300\n"
                "print indexScroll.verticalNormalizedPosition\n"
                "scroll SelectedMenuItem(3) -2000\n"  // a row inside the list scrolls it too
                "print indexScroll.verticalNormalizedPosition\n"
                "scroll OpenMenu 10\n"
                "scroll indexScroll far\n",
                options);
        // The last two script lines are wrong on purpose, one naming a control outside any list
        // and one giving no number, so the run has to report failure.
        EXPECT_EQ(result.status, 1) << "touch " << touch;
        const std::string field = "indexScroll.verticalNormalizedPosition";
        EXPECT_EQ(Printed(result.output, field, 0), "1") << result.output;
        std::string down = Printed(result.output, field, 1);
        ASSERT_FALSE(down.empty()) << result.output;
        // Just a bound, so the wheel and the drag need not move the list equally far.
        EXPECT_LT(std::stof(down), 0.95f) << "touch " << touch;
        EXPECT_EQ(Printed(result.output, field, 2), "1") << "back at the top, touch " << touch;
        EXPECT_TRUE(HasLines(result.output, {"line 8: not in a scroll view: OpenMenu\n",
                                             "line 9: scroll wants NAME DY, got indexScroll far\n"}));
    }
}

// A hand-made scene: a target box seen by the camera, first with a small box over its
// middle, then behind a wall.
TEST(ScenarioAim, FindsAnUncoveredPointOrNamesTheCover) {
    // The camera stands at z -10 and the target's front face at z -2. The small cover at z -4 lies
    // between them and hides the middle, leaving the target's edges in view.
    mv::test::TestEngine t;
    mv::GameObject* target = nullptr;
    t.Build(1, [&](mv::Engine& e) {
        auto& camera = e.scenes().CreateObject("Camera");
        camera.tag = "MainCamera";
        camera.transform.localPosition = {0, 0, -10};
        camera.AddComponent<mv::Camera>();
        target = &e.scenes().CreateObject("Target");
        target->AddComponent<mv::BoxCollider>()->size = glm::vec3(4.0f);
        auto& cover = e.scenes().CreateObject("Cover");
        cover.transform.localPosition = {0, 0, -4};
        cover.AddComponent<mv::BoxCollider>()->size = glm::vec3(1.0f);
    });
    auto* camera = mv::Camera::main(t.engine());
    ASSERT_TRUE(camera && target);
    // The target's centre on the screen, where the cover is in the way.
    glm::vec2 middle(camera->WorldToScreenPoint(glm::vec3(0.0f)));

    Aim aim = AimAt(t.engine(), *target);
    ASSERT_TRUE(aim.point) << aim.failure;
    EXPECT_GT(glm::distance(*aim.point, middle), 1.0f);  // not the covered middle
    // A ray through the chosen point checks the aim by other means: the first collider it meets
    // must be the target's own.
    mv::RaycastHit hit;
    ASSERT_TRUE(t.engine().physics().Raycast(camera->ScreenPointToRay({aim.point->x, aim.point->y, 0}), 1000, hit));
    EXPECT_EQ(&hit.collider->gameObject(), target);

    // At z -6 the wall is nearer to the camera than the cover. With 40 units each way it hides the
    // whole target, which is 4 wide, so no point is left to aim at.
    auto& wall = t.scenes().CreateObject("Wall");
    wall.transform.localPosition = {0, 0, -6};
    wall.AddComponent<mv::BoxCollider>()->size = glm::vec3(40.0f, 40.0f, 1.0f);
    // A frame runs so that the new wall is in place before aiming again.
    t.Frames(1);
    aim = AimAt(t.engine(), *target);
    EXPECT_FALSE(aim.point);
    // Both Cover and Wall now stand before the target; the message names the one nearest to the
    // camera.
    EXPECT_EQ(aim.failure, "Target is covered by Wall");
}

}  // namespace
}  // namespace moravel::testing
