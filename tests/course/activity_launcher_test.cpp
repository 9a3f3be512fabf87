// The activity launcher opens an in-scene activity through its panel interface, and the
// activity reports back through ActivityHost alone.
#include "explorer/explorer_fixture.h"

#include "course/activity_panels.h"
#include "course/manager.h"
#include "course/manager_cell.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/io/prefs.h"
#include "platform/ui/label.h"
#include "shell/pref_keys.h"

namespace moravel::testing {
namespace {

// A fixing-games panel as activity code writes one: it knows the host, not the controller.
class GradeOnStart : public FixingGamesPanel {
public:
    mv::Ref<ActivityHost> host;
    double grade = 0;
    int started = 0;
    void StartFixingGame() override {
        ++started;
        ActivityHost* h = host.get();
        if (!h || !h->Learner()) return;
        int module = h->SelectedModule();
        auto& entry = h->Learner()->progressoModulos[module].progresso[FIXING_GAMES];
        entry = std::max(entry, grade);
        h->updateModuleProgress(module);
        h->UpdateAllProgress();
    }
};

class ActivityLauncherTest : public ExplorerTest {};

TEST_F(ActivityLauncherTest, OpensThePanelOfTheSelectedModuleAndTakesItsGrade) {
    Start();
    auto& object = engine().scenes().CreateObject("fixingGamesPanels[11]");
    auto* panel = object.AddComponent<GradeOnStart>();
    panel->host = cell().ref<ManagerCell>();
    panel->grade = 85.0;
    cell().fixingGamesPanels.resize(kModuleCount);
    cell().fixingGamesPanels[MITOCHONDIA] = panel->ref<GradeOnStart>();
    cell().selectedIndex = MITOCHONDIA;

    cell().OpenFixingGames();  // nobody logged in: the login panel instead
    EXPECT_EQ(panel->started, 0);
    EXPECT_TRUE(cell().loginPanel->activeSelf());

    Manager::instance->loggedIn = true;
    Manager::instance->nomeUsuario = "Ana";
    cell().OpenFixingGames();
    EXPECT_EQ(panel->started, 1);
    EXPECT_TRUE(object.activeSelf());
    EXPECT_DOUBLE_EQ(Manager::instance->progressoModulos[MITOCHONDIA].progresso[FIXING_GAMES], 85.0);
    EXPECT_EQ(cell().gradeTxts[0]->text, "85.00");
    // One achieved entry of 59, plus the certification module.
    EXPECT_EQ(cell().progressBarText->text, "Ana - progress : 3.4%");

    cell().CloseFixingGames();
    EXPECT_FALSE(object.activeSelf());
    EXPECT_FALSE(cell().fixingGamesMainPanel->activeSelf());
}

}  // namespace
}  // namespace moravel::testing
