// The fixing-game panels of the cell scene: one per study module inside the controller's
// fixing-games main panel, each with its statement panel, true and false buttons, progress
// bar and result panel, and the module's bank in the scene's language. At a larger text size
// the statement grows to hold the bank's longest, and the panel scrolls when it no longer
// fits; the result scrolls its own texts.
#include "activities/banks/bank_loaders.h"
#include "activities/banks/bank_paths.h"
#include "activities/fixing/fixing_game_manager.h"
#include "course/manager_cell.h"
#include "platform/engine.h"
#include "platform/ui/bar.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "scenes/cell/ui.h"
#include "scenes/practice_texts.h"
#include "scenes/text_fit.h"
#include "scenes/ui_kit.h"

#include <algorithm>

namespace moravel {

namespace {

using ui::Place;
using ui::Stretch;
namespace theme = ui::theme;

constexpr float kGap = 16.0f;

// The statements as the game numbers them, for the box to hold the longest.
std::vector<std::string> Statements(const std::string& bank) {
    std::vector<QuestionGame> records(activities::FixingGameManager::kRecords);
    const BankLoad load = LoadFixingBank(bank, records);
    std::vector<std::string> out;
    for (int i = 0; i < load.nQuestions; ++i) out.push_back(std::to_string(i + 1) + ". " + records[i].question);
    return out;
}

void BuildResult(CellUi& ui, mv::GameObject& root, activities::FixingGameManager& game, const PracticeTexts& texts,
                 const std::string& n, float rootHeight) {
    using activities::FixingGameManager;
    auto& result = ui::Panel(ui.engine, &root, "resultPanel" + n, Place{}, theme::field);
    auto area = ui::Scroll(ui.engine, result, "resultScroll" + n, Stretch{}, {920, 400});
    auto& title = ui::Text(ui.engine, &area.content, "resultTitle" + n, texts("fixing", "grade"), Place{},
                           theme::titleSize, theme::text, mv::TextAnchor::MiddleCenter);
    auto& grade = ui::Text(ui.engine, &area.content, "resultTxt" + n, texts("fixing", "sending"), Place{},
                           theme::titleSize, theme::text, mv::TextAnchor::MiddleCenter);
    game.resultTxt = grade.ref<mv::Label>();
    game.resultPanel = result.ref();
    FixingGameManager* g = &game;
    auto& content = ui::Button(ui.engine, &area.content, "OpenContent" + n, texts("fixing", "content"), Place{},
                               [g] { g->OpenContent(); });
    ui::Place at[5][2];
    for (int o = 0; o < 2; ++o) {
        const float width = std::min(920.0f, kActivityPanelWidths[o] - 48), inner = width - 60;
        const float titleHeight = ui::FitHeight(ui.engine, {texts("fixing", "grade")}, theme::titleSize, inner, 56, o == 0);
        // The grade line shows the sending notice, then the grade.
        const float gradeHeight =
            ui::FitHeight(ui.engine, {texts("fixing", "sending"), "100"}, theme::titleSize, inner, 96, o == 0);
        const glm::vec2 button = ui::ButtonSize(ui.engine, {texts("fixing", "content")}, {420, 96}, inner);
        // As authored: the title at the top, the grade in the middle, the button at the foot.
        const float height = std::max(400.0f, 24 + titleHeight + 52 + gradeHeight + 52 + button.y + 24);
        at[0][o] = {{0.5f, 0.5f}, {FixingGameManager::kOffscreen, 0}, {width, std::min(height, rootHeight - 32)}};
        at[1][o] = {{0.5f, 1}, {0, 0}, {width, height}, {0.5f, 1}};
        at[2][o] = {{0.5f, 1}, {0, -24}, {inner, titleHeight}, {0.5f, 1}};
        at[3][o] = {{0.5f, 1}, {0, -(24 + titleHeight + 52)}, {inner, gradeHeight}, {0.5f, 1}};
        at[4][o] = {{0.5f, 0}, {0, 24}, button, {0.5f, 0}};
    }
    mv::GameObject* objects[5] = {&result, &area.content, &title.gameObject(), &grade.gameObject(),
                                  &content.gameObject()};
    for (int i = 0; i < 5; ++i) ui::Put(*objects[i], {at[i][0], at[i][1]});
}

void BuildPanel(CellUi& ui, mv::GameObject& main, const PracticeTexts& texts, int module) {
    using activities::FixingGameManager;
    const std::string n = "[" + std::to_string(module) + "]";
    const float head = ui::HeadHeight(ui.engine, main);
    auto& root = ui::Panel(ui.engine, &main, "fixingGamesPanels" + n, Stretch{0, 0, 0, head}, kSheet);
    auto* game = root.AddComponent<FixingGameManager>();
    game->managerCell = ui.cell.ref<ManagerCell>();
    game->moduleId = module;
    game->bankName = FixingBankPath(ui.context.contentDir, ui.language, module);
    game->bancoPerguntas = ReadBankFile(game->bankName).value_or(std::string());
    const std::vector<std::string> statements = Statements(game->bancoPerguntas);
    const std::vector<std::string> answers = {texts("fixing", "true"), texts("fixing", "false")};

    // The bar, the statement and the buttons, top down; at the authored size they fill the
    // panel exactly, larger they scroll.
    auto area = ui::Scroll(ui.engine, root, "fixingScroll" + n, Stretch{}, {1000, 524});
    auto& bar = ui::Bar(ui.engine, &area.content, "progressBar" + n, Place{});
    game->progressBar = bar.ref<mv::Bar>();
    game->progressBar->setSize(0.0f);
    auto& statement = ui::Panel(ui.engine, &area.content, "PanelObj" + n, Place{}, theme::field);
    // Centred in its box as authored; a box grown for the longest statement reads from its top.
    auto& question = ui::Text(ui.engine, &statement, "perguntaTxt" + n, "", Place{}, theme::bodySize, theme::text,
                              ui::TextScale(ui.engine) > 1.0f ? mv::TextAnchor::UpperLeft : mv::TextAnchor::MiddleLeft);
    question.wrap = true;
    game->perguntaTxt = question.ref<mv::Label>();
    game->PanelObj = statement.ref();
    FixingGameManager* g = game;
    auto& yes = ui::Button(ui.engine, &area.content, "SelectTrueFalse(true)" + n, answers[0], Place{},
                           [g] { g->SelectTrueFalse(true); });
    auto& no = ui::Button(ui.engine, &area.content, "SelectTrueFalse(false)" + n, answers[1], Place{},
                          [g] { g->SelectTrueFalse(false); });
    game->truefalseBtn = {yes.ref<mv::Button>(), no.ref<mv::Button>()};

    ui::Place at[6][2];
    float height[2];
    for (int o = 0; o < 2; ++o) {
        const float width = std::min(920.0f, kActivityPanelWidths[o] - 48), textWidth = width - 40;
        const float textHeight = ui::FitHeight(ui.engine, statements, theme::bodySize, textWidth, 280, o == 0);
        const float top = 56 + textHeight + 20 + 48;  // the buttons' top
        const glm::vec2 button = ui::ButtonSize(ui.engine, answers, {300, 96}, width);
        const bool row = 2 * button.x + 40 <= width;
        at[0][o] = {{0.5f, 1}, {0, -16}, {width, 20}, {0.5f, 1}};
        at[1][o] = {{0.5f, 1}, {0, -56}, {width, textHeight + 20}, {0.5f, 1}};
        at[2][o] = {{0.5f, 0.5f}, {0, 0}, {textWidth, textHeight}};
        if (row) {
            at[3][o] = {{0.5f, 1}, {-20 - button.x / 2, -top}, button, {0.5f, 1}};
            at[4][o] = {{0.5f, 1}, {20 + button.x / 2, -top}, button, {0.5f, 1}};
            height[o] = top + button.y + 24;
        } else {
            at[3][o] = {{0.5f, 1}, {0, -top}, button, {0.5f, 1}};
            at[4][o] = {{0.5f, 1}, {0, -(top + button.y + kGap)}, button, {0.5f, 1}};
            height[o] = top + 2 * button.y + kGap + 24;
        }
        at[5][o] = {{0.5f, 1}, {0, 0}, {kActivityPanelWidths[o], height[o]}, {0.5f, 1}};
    }
    mv::GameObject* objects[6] = {&bar.gameObject(),     &statement,        &question.gameObject(),
                                  &yes.gameObject(),     &no.gameObject(),  &area.content};
    for (int i = 0; i < 6; ++i) ui::Put(*objects[i], {at[i][0], at[i][1]});

    // The result waits off to the right and slides in after the last statement.
    BuildResult(ui, root, *game, texts, n, 620 - head);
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
