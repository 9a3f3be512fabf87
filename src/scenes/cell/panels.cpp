// Panels opened from the cell scene: the activity main panels, missions, the peer-review
// notice, the ranking, the reload panel and the loading overlay.
#include "course/manager_cell.h"
#include "course/ranking_line.h"
#include "course/ranking_manager.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_list.h"
#include "scenes/cell/ui.h"
#include "scenes/ui_kit.h"
#include "shell/reload_scene.h"

#include <algorithm>

namespace moravel {

namespace {

using ui::Place;
using ui::Stretch;
namespace theme = ui::theme;

// Top of a modal's body: under the close button, 8 units apart.
constexpr float kBodyTop = -116.0f;
// Widest a centred panel gets on a portrait canvas (720 units, 16 each side).
constexpr float kPortraitWidth = 688.0f;
constexpr float kRankingRowWidth = kPortraitWidth - 48;

// A centred modal panel with its title and a close button calling `close`. On a portrait
// canvas it narrows to the canvas (and takes `portraitSize` when given).
mv::GameObject& Modal(CellUi& ui, const std::string& name, const std::string& title, glm::vec2 size,
                      const std::string& closeName, std::function<void()> close, glm::vec2 portraitSize = {}) {
    auto& panel = ui::Panel(ui.engine, &ui.canvas, name, Place{{0.5f, 0.5f}, {0, 0}, size}, kSheet);
    if (portraitSize == glm::vec2(0.0f)) portraitSize = {std::min(size.x, kPortraitWidth), size.y};
    ui::Portrait(panel, Place{{0.5f, 0.5f}, {0, 0}, portraitSize});
    if (ui::TextScale(ui.engine) > 1.0f) {
        SheetHeading(ui, panel, {name + "Title", title, closeName, std::move(close)},
                     {size.x - 48, portraitSize.x - 48});
        panel.SetActive(false);
        return panel;
    }
    auto& heading = ui::Text(ui.engine, &panel, name + "Title", title,
                             Place{{0, 1}, {24, -12}, {size.x - 208, 72}, {0, 1}}, theme::titleSize, theme::text);
    ui::Portrait(heading.gameObject(), Place{{0, 1}, {24, -12}, {portraitSize.x - 208, 72}, {0, 1}});
    ui::Button(ui.engine, &panel, closeName, ui.texts["close"], Place{{1, 1}, {-12, -12}, {160, 96}, {1, 1}},
               std::move(close), theme::primary)
        .cancelControl = true;
    panel.SetActive(false);
    return panel;
}

mv::Label& Body(CellUi& ui, mv::GameObject& parent, const std::string& name, const std::string& text,
                const Place& place) {
    auto& label =
        ui::Text(ui.engine, &parent, name, text, place, theme::bodySize, theme::text, mv::TextAnchor::UpperLeft);
    label.wrap = true;
    return label;
}

void BuildActivityMainPanels(CellUi& ui) {
    auto& cell = ui.cell;
    // The content panels of the explorer go inside this one, under its close button.
    auto& content = ui::Panel(ui.engine, &ui.canvas, "contentMainPanel", Stretch{}, glm::vec4(0, 0, 0, 0.6f));
    // Left of the language buttons, which keep the top right corner.
    // Wide enough for its caption on one line at the learner's text size.
    const std::string close = ui.texts["close"];
    const float closeWidth = std::max(
        140.0f,
        0.62f * static_cast<float>(close.size()) * static_cast<float>(ui::Drawn(ui.engine, theme::bodySize)) + 32);
    ui::Button(ui.engine, &content, "CloseContent", close, Place{{1, 1}, {-336, -16}, {closeWidth, 96}, {1, 1}},
               [&cell] { cell.CloseContent(); })
        .cancelControl = true;
    content.SetActive(false);
    cell.contentMainPanel = content.ref();

    // The challenges and fixing games of the study modules go inside these panels.
    auto& challenge = Modal(ui, "challengeMainPanel", ui.texts["challenge"], {1000, 620}, "CloseChallenge",
                            [&cell] { cell.CloseChallenge(); });
    cell.challengeMainPanel = challenge.ref();
    auto& fixing = Modal(ui, "fixingGamesMainPanel", ui.texts["fixingGames"], {1000, 620}, "CloseFixingGames",
                         [&cell] { cell.CloseFixingGames(); });
    cell.fixingGamesMainPanel = fixing.ref();
}

// The missions at a larger text size: the three mission buttons, then the chosen mission's
// information under them, in the sheet's list.
void BuildGrownMissions(CellUi& ui) {
    auto& cell = ui.cell;
    auto& panel = ui::Panel(ui.engine, &ui.canvas, "panelMissions", Place{}, kSheet);
    auto& rows = SheetRows(ui, panel,
                           {"panelMissionsTitle", ui.texts["missionsTitle"], "OpenPanelMissions(false)",
                            [&cell] { cell.OpenPanelMissions(false); }});
    cell.panelMissions = panel.ref();
    cell.missionInfo.resize(4);  // by mission id; 0 is no mission
    const glm::vec2 widths = SheetWidths();
    auto fit = [&](const std::string& text, int size, float width, float inset = 24) {
        return ui::FittedButtonSize(ui.engine, text, size, {0, 96}, width, inset).y;
    };
    // Each row in both orientations: `y` from the top of the rows, as tall as its text needs.
    glm::vec2 y{8.0f};
    auto row = [&](mv::GameObject& object, glm::vec2 height, glm::vec2 x = glm::vec2(24.0f),
                   glm::vec2 width = SheetWidths()) {
        ui::Rect(object, Place{{0, 1}, {x.x, -y.x}, {width.x, height.x}, {0, 1}});
        ui::Portrait(object, Place{{0, 1}, {x.y, -y.y}, {width.y, height.y}, {0, 1}});
        y += height + 8.0f;
    };
    for (int id = 1; id <= 3; ++id) {
        const std::string n = std::to_string(id), caption = ui.texts["mission" + n];
        auto& show = ui::Button(
            ui.engine, &rows, "ShowMission(" + n + ")", caption, Place{}, [&cell, id] { cell.ShowMission(id); },
            theme::panel);
        row(show.gameObject(), {fit(caption, theme::bodySize, widths.x), fit(caption, theme::bodySize, widths.y)});
    }
    // The three informations take the same place; the tallest sets the list's height.
    const glm::vec2 infoTop = y;
    glm::vec2 bottom = y;
    for (int id = 1; id <= 3; ++id) {
        const std::string n = std::to_string(id), text = ui.texts["mission" + n + "Info"];
        // Inside the information: its text, then the start button, 16 units in.
        const glm::vec2 inner = widths - 32.0f;
        const glm::vec2 textHeight{ui::EstimatedTextSize(text, ui::Drawn(ui.engine, theme::bodySize), inner.x).y,
                                   ui::EstimatedTextSize(text, ui::Drawn(ui.engine, theme::bodySize), inner.y).y};
        const std::string start = ui.texts["startMission"];
        const glm::vec2 button = ui::FittedButtonSize(ui.engine, start, theme::bodySize, {240, 96}, inner.y);
        const glm::vec2 height = textHeight + button.y + 48.0f;
        y = infoTop;
        auto& info = ui::Panel(ui.engine, &rows, "missionInfo[" + n + "]", Place{}, theme::field);
        row(info, height);
        auto& body = Body(ui, info, "missionInfo[" + n + "]Text", text,
                          Place{{0, 1}, {16, -16}, {inner.x, textHeight.x}, {0, 1}});
        ui::Portrait(body.gameObject(), Place{{0, 1}, {16, -16}, {inner.y, textHeight.y}, {0, 1}});
        ui::Button(ui.engine, &info, "GoToLevel(" + std::to_string(6 + id) + ")", start,
                   Place{{0, 0}, {16, 16}, button, {0, 0}}, [&cell, id] { cell.GoToLevel(6 + id); });
        info.SetActive(false);
        cell.missionInfo[id] = info.ref();
        bottom = glm::max(bottom, y);
    }
    SetSheetRowsHeight(rows, bottom.x, bottom.y);
    panel.SetActive(false);
}

void BuildMissions(CellUi& ui) {
    auto& cell = ui.cell;
    if (ui::TextScale(ui.engine) > 1.0f) {
        BuildGrownMissions(ui);
        return;
    }
    // Portrait: the three mission buttons above the chosen mission's information.
    constexpr float portraitInfoHeight = 476.0f;
    auto& panel = Modal(ui, "panelMissions", ui.texts["missionsTitle"], {1120, 600}, "OpenPanelMissions(false)",
                        [&cell] { cell.OpenPanelMissions(false); },
                        {kPortraitWidth, 100 + 3 * 112 + 8 + portraitInfoHeight + 24});
    cell.panelMissions = panel.ref();
    cell.missionInfo.resize(4);  // by mission id; 0 is no mission
    for (int id = 1; id <= 3; ++id) {
        std::string n = std::to_string(id);
        auto& show = ui::Button(
            ui.engine, &panel, "ShowMission(" + n + ")", ui.texts["mission" + n],
            Place{{0, 1}, {24, -100.0f - (id - 1) * 112.0f}, {440, 100}, {0, 1}}, [&cell, id] { cell.ShowMission(id); },
            theme::panel);
        ui::Portrait(show.gameObject(),
                     Place{{0, 1}, {24, kBodyTop - (id - 1) * 112.0f}, {kPortraitWidth - 48, 100}, {0, 1}});
        auto& info = ui::Panel(ui.engine, &panel, "missionInfo[" + n + "]",
                               Place{{1, 1}, {-24, kBodyTop}, {616, 476}, {1, 1}}, theme::field);
        ui::Portrait(info, Place{{0.5f, 0}, {0, 24}, {kPortraitWidth - 48, portraitInfoHeight}, {0.5f, 0}});
        Body(ui, info, "missionInfo[" + n + "]Text", ui.texts["mission" + n + "Info"],
             Place{{0.5f, 1}, {0, -16}, {580, 320}, {0.5f, 1}});
        ui::Button(ui.engine, &info, "GoToLevel(" + std::to_string(6 + id) + ")", ui.texts["startMission"],
                   Place{{0.5f, 0}, {0, 16}, {240, 96}, {0.5f, 0}}, [&cell, id] { cell.GoToLevel(6 + id); });
        info.SetActive(false);
        cell.missionInfo[id] = info.ref();
    }
}

void BuildPeerLocked(CellUi& ui) {
    auto& cell = ui.cell;
    if (ui::TextScale(ui.engine) > 1.0f) {
        // A sheet whose list holds the notice.
        auto& panel = ui::Panel(ui.engine, &ui.canvas, "panelPeerLocked", Place{}, kSheet);
        auto& rows = SheetRows(ui, panel,
                               {"panelPeerLockedTitle", ui.texts["peerReview"], "ShowPeerLocked(false)",
                                [&cell] { cell.ShowPeerLocked(false); }});
        const std::string& text = ui.texts["peerLocked"];
        const glm::vec2 widths = SheetWidths();
        const glm::vec2 height{ui::EstimatedTextSize(text, ui::Drawn(ui.engine, theme::bodySize), widths.x).y,
                               ui::EstimatedTextSize(text, ui::Drawn(ui.engine, theme::bodySize), widths.y).y};
        auto& body = Body(ui, rows, "panelPeerLockedText", text, Place{{0, 1}, {24, -8}, {widths.x, height.x}, {0, 1}});
        ui::Portrait(body.gameObject(), Place{{0, 1}, {24, -8}, {widths.y, height.y}, {0, 1}});
        SetSheetRowsHeight(rows, height.x + 16, height.y + 16);
        panel.SetActive(false);
        cell.panelPeerLocked = panel.ref();
        return;
    }
    auto& panel = Modal(ui, "panelPeerLocked", ui.texts["peerReview"], {760, 360}, "ShowPeerLocked(false)",
                        [&cell] { cell.ShowPeerLocked(false); });
    auto& body = Body(ui, panel, "panelPeerLockedText", ui.texts["peerLocked"],
                      Place{{0.5f, 1}, {0, kBodyTop}, {700, 224}, {0.5f, 1}});
    ui::Portrait(body.gameObject(), Place{{0.5f, 1}, {0, kBodyTop}, {kPortraitWidth - 48, 224}, {0.5f, 1}});
    cell.panelPeerLocked = panel.ref();
}

// A ranking row template: position, name and points on a highlight that only the
// learner's own row shows.
mv::GameObject& RankingRow(mv::Engine& engine, mv::GameObject* parent, const std::string& name, bool heading) {
    auto& row = ui::Object(engine, parent, name);
    // At a larger text size the columns keep the number and the points whole and the name
    // takes two lines.
    const bool grown = ui::TextScale(engine) > 1.0f;
    const int size = heading ? 28 : 26;
    auto room = [&](const char* text) {
        return ui::EstimatedTextSize(text, ui::Drawn(engine, 28), 100000, true) + glm::vec2(8);
    };
    const float height = grown ? 2 * room("#").y : 56, numberWidth = grown ? std::max(72.0f, room("000").x) : 72,
                pointsWidth = grown ? std::max(156.0f, room("Points").x) : 156;
    // As wide as the list is in the narrowest panel: the ranking positions its rows itself.
    ui::Rect(row, Place{{0.5f, 1}, {0, 0}, {kRankingRowWidth, height}, {0.5f, 1}});
    auto* ranking = row.AddComponent<RankingLine>();
    auto& bg = ui::Panel(engine, &row, name + "Bg", Stretch{}, theme::highlight);
    bg.GetComponent<mv::Image>()->raycastTarget = false;
    ranking->bg = bg.GetComponent<mv::Image>()->ref<mv::Image>();
    bg.SetActive(false);
    auto label = [&](const std::string& field, const std::string& text, float x, float w, mv::TextAnchor a) {
        auto& l = ui::Text(engine, &row, name + field, text, Place{{0, 0.5f}, {x, 0}, {w, height - 4}, {0, 0.5f}}, size,
                           theme::text, a);
        l.bold = heading;
        return l.ref<mv::Label>();
    };
    const float nameX = 8 + numberWidth + 8, pointsX = kRankingRowWidth - 8 - pointsWidth;
    ranking->numero = label("Numero", heading ? "#" : "", 8, numberWidth, mv::TextAnchor::MiddleLeft);
    ranking->nome = label("Nome", "Name", nameX, pointsX - 8 - nameX, mv::TextAnchor::MiddleLeft);
    ranking->pontos = label("Pontos", "Points", pointsX, pointsWidth, mv::TextAnchor::MiddleRight);
    return row;
}

// The authored ranking panel: its title, close button and the list of rows under them.
mv::GameObject& BuildRankingFrame(CellUi& ui, mv::GameObject& panel) {
    ui::Portrait(panel, Place{{0.5f, 0.5f}, {0, 0}, {kPortraitWidth, 900}});
    auto& title = ui::Text(ui.engine, &panel, "rankingPanelTitle", ui.texts["ranking"],
                           Place{{0, 1}, {24, -12}, {560, 72}, {0, 1}}, theme::titleSize, theme::text);
    ui::Portrait(title.gameObject(), Place{{0, 1}, {24, -12}, {kPortraitWidth - 208, 72}, {0, 1}});
    ui::Button(ui.engine, &panel, "CloseRanking", ui.texts["close"], Place{{1, 1}, {-12, -12}, {160, 96}, {1, 1}},
               [&panel] { panel.SetActive(false); })
        .cancelControl = true;
    auto& scroll = ui::Object(ui.engine, &panel, "rankingScroll");
    ui::Rect(scroll, Stretch{24, 16, 24, 120});
    auto* list = scroll.AddComponent<mv::ScrollList>();
    auto& parent = ui::Object(ui.engine, &scroll, "rankingParent");
    list->content =
        ui::Rect(parent, Place{{0.5f, 1}, {0, 0}, {kRankingRowWidth, 56}, {0.5f, 1}}).ref<mv::RectTransform>();

    return parent;
}

void BuildRanking(CellUi& ui) {
    auto& panel = ui::Panel(ui.engine, &ui.canvas, "rankingPanel", Place{{0.5f, 0.5f}, {0, 0}, {760, 640}}, kSheet);
    mv::GameObject* rows = nullptr;
    if (ui::TextScale(ui.engine) > 1.0f)  // a sheet whose list holds the ranking's rows
        rows = &SheetRows(ui, panel, {"rankingPanelTitle", ui.texts["ranking"], "CloseRanking", [&panel] {
                                          panel.SetActive(false);
                                      }});
    else rows = &BuildRankingFrame(ui, panel);
    auto& scenes = ui.engine.scenes();
    scenes.RegisterTemplate("RankingTitleLine", [](mv::Engine& e, mv::GameObject* p) -> mv::GameObject& {
        return RankingRow(e, p, "rankingTitle", true);
    });
    scenes.RegisterTemplate("RankingLine", [](mv::Engine& e, mv::GameObject* p) -> mv::GameObject& {
        return RankingRow(e, p, "rankingRow", false);
    });
    panel.SetActive(false);
    // The manager lives outside the hidden panel, so that it starts (and downloads) with
    // the scene and keeps the list current while the panel is closed.
    auto* ranking = ui::Object(ui.engine, &ui.canvas, "rankingManager").AddComponent<RankingManager>();
    ranking->titleLine = "RankingTitleLine";
    ranking->rankingLine = "RankingLine";
    ranking->rankingParent = rows->ref();
    ranking->baseURL = ui.context.settings.serverURL;
}

void BuildReloadAndLoading(CellUi& ui) {
    auto& holder = ui::Object(ui.engine, &ui.canvas, "reloadScene");
    ui::Rect(holder, Stretch{});
    auto* reload = holder.AddComponent<ReloadScene>();
    if (ui::TextScale(ui.engine) > 1.0f) {  // a sheet: the message as its title, the button under it
        auto& panel = ui::Panel(ui.engine, &holder, "reloadPanel", Place{}, kSheet);
        auto& rows = SheetRows(ui, panel, {"reloadPanelTitle", ui.texts["reload"], "CloseReloadPanel", [&panel] {
                                               panel.SetActive(false);
                                           }});
        const glm::vec2 size =
            ui::FittedButtonSize(ui.engine, ui.texts["reloadButton"], theme::bodySize, {320, 96}, SheetWidths().y);
        ui::Button(ui.engine, &rows, "Reload", ui.texts["reloadButton"], Place{{0, 1}, {24, -8}, size, {0, 1}},
                   [reload] { reload->Reload(); });
        SetSheetRowsHeight(rows, size.y + 16, size.y + 16);
        panel.SetActive(false);
        reload->panel = panel.ref();
    } else {
        auto& panel = Modal(ui, "reloadPanel", ui.texts["reload"], {760, 300}, "CloseReloadPanel", {});
        panel.transform.SetParent(&holder, false);
        // The message is the title: two lines of room beside the close button.
        if (auto* title = ui.engine.scenes().FindIncludingInactive("reloadPanelTitle")) {
            ui::Rect(*title, Place{{0, 1}, {24, -12}, {760 - 208, 100}, {0, 1}});
            ui::Portrait(*title, Place{{0, 1}, {24, -12}, {std::min(760.0f, kPortraitWidth) - 208, 100}, {0, 1}});
        }
        if (auto* close = ui.engine.scenes().FindIncludingInactive("CloseReloadPanel"))
            close->GetComponent<mv::Button>()->onClick.AddListener([&panel] { panel.SetActive(false); });
        ui::Button(ui.engine, &panel, "Reload", ui.texts["reloadButton"],
                   Place{{0.5f, 0}, {0, 24}, {320, 96}, {0.5f, 0}}, [reload] { reload->Reload(); });
        reload->panel = panel.ref();
    }

    auto& loading = ui::Panel(ui.engine, &ui.canvas, "loadingTxt", Stretch{}, glm::vec4(0.07f, 0.09f, 0.20f, 0.92f));
    const glm::vec2 words = ui::TextScale(ui.engine) > 1.0f ? ui::FittedButtonSize(ui.engine, ui.texts["loading"],
                                                                                   theme::titleSize, {600, 80}, 680, 0)
                                                            : glm::vec2(600, 80);
    ui::Text(ui.engine, &loading, "loadingTxtText", ui.texts["loading"], Place{{0.5f, 0.5f}, {0, 0}, words},
             theme::titleSize, theme::textOnDark, mv::TextAnchor::MiddleCenter);
    loading.SetActive(false);
    ui.cell.loadingTxt = loading.ref();
}

}  // namespace

void BuildActivityPanels(CellUi& ui) {
    BuildActivityMainPanels(ui);
    BuildMissions(ui);
    BuildPeerLocked(ui);
    BuildRanking(ui);
    BuildReloadAndLoading(ui);
}

}  // namespace moravel
