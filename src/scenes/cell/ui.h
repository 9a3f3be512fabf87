// The pieces of the cell scene's course shell, each built onto the controller's fields:
// the heads-up display (bars, module detail, language, account entries), the side menu,
// the account panels, and the activity, missions, peer-review and ranking panels.
#pragma once

#include "scenes/cell/texts.h"
#include "scenes/scene_table.h"

#include <glm/glm.hpp>

#include <functional>
#include <string>

namespace mv {
class Engine;
class GameObject;
}  // namespace mv

namespace moravel {

class ManagerCell;

// Opaque sheet of the menu and the modal panels: nothing behind may show through the text.
inline constexpr glm::vec4 kSheet{0.97f, 0.97f, 0.98f, 1.0f};

// The width of the challenge and fixing-games main panels, landscape and portrait: the
// activities inside lay themselves out for these.
inline constexpr float kActivityPanelWidths[2] = {1000.0f, 720.0f};

struct CellUi {
    mv::Engine& engine;
    const SceneContext& context;
    ManagerCell& cell;
    const CellSceneTexts& texts;
    mv::GameObject& canvas;
    int language;
};

void BuildHud(CellUi& ui);
// The course strip's height when it is `width` units wide (it runs 8 units above the bottom edge).
float CourseStripHeight(CellUi& ui, float width);
// The logged-in box at a larger text size: its buttons' sizes, its height in landscape (one
// row) and upright (the text and Logout, then the professor area), its first row's, and the
// height of its text's list content.
struct LoggedInBoxSizes {
    glm::vec2 logout{0.0f}, professor{0.0f};
    float row = 0, firstRow = 0, portraitHeight = 0, text = 0;
};
LoggedInBoxSizes MeasureLoggedInBox(CellUi& ui);
void BuildSideMenu(CellUi& ui);
// The selected module's title and bar.
void BuildModuleDetail(CellUi& ui);
// The buttons shown beside a focused organelle: content and the three gated activities,
// with the module's check icons and grades.
mv::GameObject& BuildModuleButtons(CellUi& ui);
void BuildActivityPanels(CellUi& ui);
void BuildAccountPanels(CellUi& ui);
// The fixing games of the study modules, inside the fixing-games main panel.
void BuildFixingGames(CellUi& ui);
// The challenges of the study modules, inside the challenge main panel.
void BuildChallenges(CellUi& ui);
// The true/false and text assessment's panel, and its opening as pre-test or final test.
void BuildAvaliacao(CellUi& ui);
void OpenAvaliacao(mv::Engine& engine, bool preTeste);
// The peer review screen, opened by the menu's peer review button.
void BuildPeerReview(CellUi& ui);
// A panel as a sheet at a larger text size: over the canvas but a margin, its title and close
// button along the top, and a list under them that scrolls the panel's rows; `footer` units
// (`portraitFooter` on a portrait canvas) stay free at its foot for controls kept in view.
// Returns the rows' object: rows go in from its top, 24 units in from its sides and
// SheetWidths (landscape, portrait) wide; SetSheetRowsHeight gives it their height.
struct SheetHeader {
    std::string titleName, title, closeName;
    std::function<void()> close;
};
mv::GameObject& SheetRows(CellUi& ui, mv::GameObject& panel, const SheetHeader& header, float footer = 0,
                          float portraitFooter = 0);
glm::vec2 SheetWidths();
// The title and close button along the top of `panel` at a larger text size, for rows
// `widths` (landscape, portrait) wide, 24 units in from its sides; returns the height they
// take from the panel's top in each orientation.
glm::vec2 SheetHeading(CellUi& ui, mv::GameObject& panel, const SheetHeader& header, glm::vec2 widths);
void SetSheetRowsHeight(mv::GameObject& rows, float landscape, float portrait);
// At a larger text size, once everything is built: places the top row, the explorer's
// column, the plate and the module box and buttons around what their texts made them take.
void ArrangeForTextSize(CellUi& ui);

}  // namespace moravel
