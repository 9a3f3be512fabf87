// Build indices 1, 5 and 6: the cell scene of each language. The learner record, the
// controller and its course shell (bars, menu, account, activity, missions and ranking
// panels), then the explorer's cell, camera and content panels, wired to the controller.
#include "course/manager_cell.h"
#include "explorer/mouse_orbit.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/ui/rect_transform.h"
#include "scenes/cell/texts.h"
#include "scenes/cell/ui.h"
#include "scenes/explorer/cell_explorer.h"
#include "scenes/scene_parts.h"
#include "scenes/scene_table.h"
#include "scenes/ui_kit.h"

namespace moravel {

namespace {

// Canvas children draw in order: the explorer's buttons came after the shell, so the side
// menu and the shell's panels move back to the end to draw (and take taps) above them.
void RaiseShellPanels(mv::Engine& engine, mv::GameObject& canvas, ManagerCell& cell) {
    const mv::Ref<mv::GameObject> panels[] = {
        cell.menuObj,       cell.contentMainPanel, cell.challengeMainPanel, cell.fixingGamesMainPanel,
        cell.panelMissions, cell.panelPeerLocked};
    auto raise = [&canvas](mv::GameObject* object) {
        if (!object || object->transform.parent() != &canvas) return;
        object->transform.SetParent(nullptr, false);
        object->transform.SetParent(&canvas, false);
    };
    for (auto& panel : panels) raise(panel.get());
    for (const char* name : {"avaliacaoPanel", "rankingPanel", "reloadScene", "loadingTxt"})
        raise(engine.scenes().FindIncludingInactive(name));
    for (auto& panel : {cell.loginPanel, cell.panelTerm, cell.connectingToServerTxt}) raise(panel.get());
}

}  // namespace

void BuildCellScene(mv::Engine& engine, const SceneContext& context, int language) {
    AddLearnerRecord(engine);
    CellSceneTexts texts = CellSceneTexts::Load(context.contentDir, language);

    auto& controller = engine.scenes().CreateObject("ManagerCell");
    controller.tag = "ManagerCell";
    auto& cell = *controller.AddComponent<ManagerCell>();
    cell.settings = context.settings;
    cell.moduleTitles = texts.moduleTitles;
    cell.moduleTitles.resize(kModuleCount);

    auto& canvas = ui::Root(engine, "CellCanvas");
    CellUi ui{engine, context, cell, texts, canvas, language};
    BuildHud(ui);
    BuildModuleDetail(ui);
    auto& moduleButtons = BuildModuleButtons(ui);
    BuildSideMenu(ui);
    BuildActivityPanels(ui);
    BuildFixingGames(ui);
    BuildChallenges(ui);
    BuildAvaliacao(ui);
    BuildAccountPanels(ui);

    // The explorer finds the shell's panels (the content main panel, the menu) on the
    // controller and hands back what the controller and the menu call.
    CellExplorer explorer = BuildCellExplorer(engine, context, language, cell);
    cell.mouseOrbit = explorer.mouseOrbit;
    if (auto* orbit = cell.mouseOrbit.get()) engine.scenes().AddAlias("mouseOrbit", orbit->gameObject());
    cell.contentPanels = explorer.contentPanels;
    cell.btnAim = explorer.btnAim;
    if (auto* orbit = cell.mouseOrbit.get()) {
        orbit->moduleButtons = moduleButtons.ref();
        // What sits over the 3D view besides the plate and the module buttons.
        for (const char* name :
             {"btnMenu", "loginPanelObjs[0]", "loginPanelObjs[1]", "logoutPanelObjs[0]", "SelectLanguage(0)",
              "SelectLanguage(2)", "courseProgressRect", "moduleProgressRect", "btnAim"})
            if (auto* object = engine.scenes().FindIncludingInactive(name))
                if (auto* rect = object->GetComponent<mv::RectTransform>())
                    orbit->viewCovers.push_back(rect->ref<mv::RectTransform>());
    }
    BuildPeerReview(ui);
    ArrangeForTextSize(ui);
    RaiseShellPanels(engine, canvas, cell);
}

}  // namespace moravel
