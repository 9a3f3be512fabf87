// The learner record survives scene changes; a later copy removes itself.
#include "course/manager.h"
#include "app/scenario_fixture.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/io/prefs.h"

namespace moravel::testing {
namespace {

class ManagerTest : public ScenarioTest {};

TEST_F(ManagerTest, SurvivesSceneChangesAndDuplicatesRemoveThemselves) {
    App app(Options(), std::make_unique<mv::HeadlessBackend>());
    auto& engine = app.engine();
    engine.Frame();
    Manager* first = Manager::instance.get();
    ASSERT_NE(first, nullptr);
    first->idUsuario = "42";
    first->loggedIn = true;
    first->progressoModulos[MEMBRANES].progresso[CONTENT] = 1.0;

    // Each load gets two frames before the checks, so a copy of the manager brought in by the new
    // scene has had time to remove itself. A lingering copy would raise the tag count to 2, and a
    // copy that took over would change the instance pointer.
    for (int scene : {1, 5, 0, 6}) {
        engine.scenes().LoadScene(scene);
        engine.Frame();
        engine.Frame();
        EXPECT_EQ(Manager::instance.get(), first) << "after loading " << scene;
        EXPECT_EQ(engine.scenes().FindGameObjectsWithTag("Manager").size(), 1u) << "after loading " << scene;
    }
    EXPECT_EQ(first->idUsuario, "42");
    EXPECT_TRUE(first->loggedIn);
    EXPECT_EQ(first->progressoModulos[MEMBRANES].progresso[CONTENT], 1.0);
}

TEST_F(ManagerTest, WebLoginWithoutCellSceneOnlyStoresTheEmail) {
    App app(Options(), std::make_unique<mv::HeadlessBackend>());
    auto& engine = app.engine();
    engine.Frame();
    // The call comes right after the first frame, and the preference must hold the address as soon
    // as it returns; no further frame is run for it.
    Manager::instance->WebLogin("ana@example.org");
    EXPECT_EQ(engine.prefs().GetString("useremail"), "ana@example.org");
}

}  // namespace
}  // namespace moravel::testing
