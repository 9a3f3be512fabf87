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

void BuildMissions(CellUi& ui) {
    auto& cell = ui.cell;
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
    // As wide as the list is in the narrowest panel: the ranking positions its rows itself.
    ui::Rect(row, Place{{0.5f, 1}, {0, 0}, {kRankingRowWidth, 56}, {0.5f, 1}});
    auto* line = row.AddComponent<RankingLine>();
    auto& bg = ui::Panel(engine, &row, name + "Bg", Stretch{}, theme::highlight);
    bg.GetComponent<mv::Image>()->raycastTarget = false;
    line->bg = bg.GetComponent<mv::Image>()->ref<mv::Image>();
    bg.SetActive(false);
    int size = heading ? 28 : 26;
    auto label = [&](const std::string& field, const std::string& text, float x, float w, mv::TextAnchor a) {
        auto& l = ui::Text(engine, &row, name + field, text, Place{{0, 0.5f}, {x, 0}, {w, 52}, {0, 0.5f}}, size,
                           theme::text, a);
        l.bold = heading;
        return l.ref<mv::Label>();
    };
    line->numero = label("Numero", heading ? "#" : "", 8, 72, mv::TextAnchor::MiddleLeft);
    line->nome = label("Nome", "Name", 88, 380, mv::TextAnchor::MiddleLeft);
    line->pontos = label("Pontos", "Points", 476, 156, mv::TextAnchor::MiddleRight);
    return row;
}

void BuildRanking(CellUi& ui) {
    auto& panel = ui::Panel(ui.engine, &ui.canvas, "rankingPanel", Place{{0.5f, 0.5f}, {0, 0}, {760, 640}}, kSheet);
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
    ranking->rankingParent = parent.ref();
    ranking->baseURL = ui.context.settings.serverURL;
}

void BuildReloadAndLoading(CellUi& ui) {
    auto& holder = ui::Object(ui.engine, &ui.canvas, "reloadScene");
    ui::Rect(holder, Stretch{});
    auto* reload = holder.AddComponent<ReloadScene>();
    auto& panel = Modal(ui, "reloadPanel", ui.texts["reload"], {760, 300}, "CloseReloadPanel", {});
    panel.transform.SetParent(&holder, false);
    if (auto* close = ui.engine.scenes().FindIncludingInactive("CloseReloadPanel"))
        close->GetComponent<mv::Button>()->onClick.AddListener([&panel] { panel.SetActive(false); });
    ui::Button(ui.engine, &panel, "Reload", ui.texts["reloadButton"], Place{{0.5f, 0}, {0, 24}, {320, 96}, {0.5f, 0}},
               [reload] { reload->Reload(); });
    reload->panel = panel.ref();

    auto& loading = ui::Panel(ui.engine, &ui.canvas, "loadingTxt", Stretch{}, glm::vec4(0.07f, 0.09f, 0.20f, 0.92f));
    const glm::vec2 words =
        ui::TextScale(ui.engine) > 1.0f
            ? ui::FittedButtonSize(ui.engine, ui.texts["loading"], theme::titleSize, {600, 80}, 680, 0)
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
