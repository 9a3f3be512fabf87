// The fixing-game panels of the cell scene: one per study module inside the controller's
// fixing-games main panel, each with its statement panel, true and false buttons, progress
// bar and result panel, and the module's bank in the scene's language.
#include "activities/banks/bank_loaders.h"
#include "activities/banks/bank_paths.h"
#include "activities/fixing/fixing_game_manager.h"
#include "course/manager_cell.h"
#include "platform/engine.h"
#include "platform/ui/bar.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "scenes/cell/ui.h"
#include "scenes/practice_texts.h"
#include "scenes/ui_kit.h"

namespace moravel {

namespace {

using ui::Place;
using ui::Stretch;
namespace theme = ui::theme;

void BuildPanel(CellUi& ui, mv::GameObject& main, const PracticeTexts& texts, int module) {
    using activities::FixingGameManager;
    const std::string n = "[" + std::to_string(module) + "]";
    auto& root = ui::Panel(ui.engine, &main, "fixingGamesPanels" + n, Stretch{0, 0, 0, 96}, kSheet);
    auto* game = root.AddComponent<FixingGameManager>();
    game->managerCell = ui.cell.ref<ManagerCell>();
    game->moduleId = module;
    game->bankName = FixingBankPath(ui.context.contentDir, ui.language, module);
    game->bancoPerguntas = ReadBankFile(game->bankName).value_or(std::string());

    game->progressBar =
        ui::Bar(ui.engine, &root, "progressBar" + n, Place{{0.5f, 1}, {0, -16}, {920, 20}, {0.5f, 1}}).ref<mv::Bar>();
    game->progressBar->setSize(0.0f);
    auto& statement =
        ui::Panel(ui.engine, &root, "PanelObj" + n, Place{{0.5f, 1}, {0, -56}, {920, 300}, {0.5f, 1}}, theme::field);
    auto& question = ui::Text(ui.engine, &statement, "perguntaTxt" + n, "", Place{{0.5f, 0.5f}, {0, 0}, {880, 280}},
                              theme::bodySize, theme::text, mv::TextAnchor::MiddleLeft);
    question.wrap = true;
    game->perguntaTxt = question.ref<mv::Label>();
    game->PanelObj = statement.ref();

    FixingGameManager* g = game;
    auto& yes = ui::Button(ui.engine, &root, "SelectTrueFalse(true)" + n, texts("fixing", "true"),
                           Place{{0.5f, 0}, {-170, 24}, {300, 96}, {0.5f, 0}}, [g] { g->SelectTrueFalse(true); });
    auto& no = ui::Button(ui.engine, &root, "SelectTrueFalse(false)" + n, texts("fixing", "false"),
                          Place{{0.5f, 0}, {170, 24}, {300, 96}, {0.5f, 0}}, [g] { g->SelectTrueFalse(false); });
    game->truefalseBtn = {yes.ref<mv::Button>(), no.ref<mv::Button>()};

    // The result waits off to the right and slides in after the last statement.
    auto& result = ui::Panel(ui.engine, &root, "resultPanel" + n,
                             Place{{0.5f, 0.5f}, {FixingGameManager::kOffscreen, 0}, {920, 400}}, theme::field);
    ui::Text(ui.engine, &result, "resultTitle" + n, texts("fixing", "grade"),
             Place{{0.5f, 1}, {0, -24}, {860, 56}, {0.5f, 1}}, theme::titleSize, theme::text,
             mv::TextAnchor::MiddleCenter);
    game->resultTxt =
        ui::Text(ui.engine, &result, "resultTxt" + n, texts("fixing", "sending"),
                 Place{{0.5f, 0.5f}, {0, 20}, {860, 96}}, theme::titleSize, theme::text, mv::TextAnchor::MiddleCenter)
            .ref<mv::Label>();
    game->resultPanel = result.ref();
    ui::Button(ui.engine, &result, "OpenContent" + n, texts("fixing", "content"),
               Place{{0.5f, 0}, {0, 24}, {420, 96}, {0.5f, 0}}, [g] { g->OpenContent(); });
    root.SetActive(false);
    ui.cell.fixingGamesPanels[module] = game->ref<FixingGamesPanel>();
}

}  // namespace

void BuildFixingGames(CellUi& ui) {
    mv::GameObject* main = ui.cell.fixingGamesMainPanel.get();
    if (!main) return;
    const PracticeTexts texts = PracticeTexts::Load(ui.context.contentDir, ui.language);
    ui.cell.fixingGamesPanels.assign(kModuleCount, {});
    for (int module = kFirstStudyModule; module <= kLastStudyModule; ++module) BuildPanel(ui, *main, texts, module);
}

}  // namespace moravel
