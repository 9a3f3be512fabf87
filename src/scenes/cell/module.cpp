// The selected module: its title and bar under the top row, and the module buttons on the
// right edge with the module's check icons and grades on them. Both stay clear of the screen
// centre, where the focused organelle sits and takes taps, and of the free orbit area.
#include "course/manager_cell.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/ui/bar.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_list.h"
#include "scenes/cell/ui.h"
#include "scenes/ui_kit.h"

#include <algorithm>
#include <functional>

namespace moravel {

namespace {

using ui::Place;
using ui::Stretch;
namespace theme = ui::theme;

constexpr float kButtonWidth = 200.0f, kButtonHeight = 112.0f;
// With larger text a button is as tall as its caption, and never under a 96-unit target.
constexpr float kGrownButtonHeight = 96.0f;
// The group's width with larger text, when the buttons stack in one scrolling column.
constexpr float kGrownGroupWidth = 416.0f;

// The check mark's side in the top right corner of a button: as large as its glyph at the
// learner's text size.
float MarkSize(CellUi& ui) {
    if (ui::TextScale(ui.engine) <= 1.0f) return 40.0f;
    return std::max(40.0f, ui::EstimatedTextSize("\u2713", ui::Drawn(ui.engine, 28), 1000).y + 8);
}

}  // namespace

// The open menu moves the box 126 units right of its rest place, so the box sits at local
// x 0 inside an anchor object that holds the rest place.
void BuildModuleDetail(CellUi& ui) {
    auto& cell = ui.cell;
    constexpr float width = 396.0f, inner = width - 24.0f;
    float height = 84.0f;
    const bool grown = ui::TextScale(ui.engine) > 1.0f;
    if (grown)  // the longest title with its percentage, wrapped as narrow as the box gets
        for (const auto& title : cell.moduleTitles)
            height = std::max(height, 40 + ui::EstimatedTextSize(title + ": 100%", ui::Drawn(ui.engine, 24), inner - 24).y);
    auto& anchor = ui::Object(ui.engine, &ui.canvas, "moduleProgressAnchor");
    ui::Rect(anchor, Place{{0.5f, 1.0f}, {202, -124}, {width, height}, {0.5f, 1.0f}});
    // Portrait: under the entries' row, right of the explorer's column.
    constexpr float portraitWidth = 520.0f;
    ui::Portrait(anchor, Place{{0, 1.0f}, {184, -224}, {portraitWidth, height}, {0, 1.0f}});
    auto& box = ui::Panel(ui.engine, &anchor, "moduleProgressRect",
                          Place{{0.5f, 1.0f}, {0, 0}, {width, height}, {0.5f, 1.0f}}, theme::plate);
    ui::Portrait(box, Place{{0.5f, 1.0f}, {0, 0}, {portraitWidth, height}, {0.5f, 1.0f}});
    if (grown) {  // as wide as its anchor, which the cell view's layout places
        ui::Rect(box, Stretch{});
        ui::Portrait(box, Stretch{});
    }
    cell.moduleProgressRect = box.GetComponent<mv::RectTransform>()->ref<mv::RectTransform>();
    auto& title = ui::Text(ui.engine, &box, "progressBarModuleText", "",
                           Place{{0.5f, 1.0f}, {0, -6}, {inner, height - 40}, {0.5f, 1.0f}}, 24, theme::textOnDark);
    ui::Portrait(title.gameObject(), Stretch{12, 34, 12, 6});
    if (grown) ui::Rect(title.gameObject(), Stretch{12, 34, 12, 6});
    cell.progressBarModuleText = title.ref<mv::Label>();
    auto& bar = ui::Bar(ui.engine, &box, "progressBarModule", Place{{0.5f, 0.0f}, {0, 12}, {inner, 14}, {0.5f, 0.0f}},
                        glm::vec4(0.30f, 0.80f, 0.45f, 1.0f));
    ui::Portrait(bar.gameObject(), Place{{0.5f, 0.0f}, {0, 12}, {portraitWidth - 24, 14}, {0.5f, 0.0f}});
    if (grown) {
        ui::Rect(bar.gameObject(), Stretch{12, 12, 12, 0});
        auto* rect = bar.gameObject().GetComponent<mv::RectTransform>();
        rect->anchorMax.y = 0;
        rect->pivot = {0.5f, 0};
        rect->sizeDelta.y = 14;
        rect->setAnchoredPosition({0, 12});
        ui::Portrait(bar.gameObject(), Stretch{12, 12, 12, height - 26});
    }
    cell.progressBarModule = bar.ref<mv::Bar>();
    box.SetActive(false);  // until a module is chosen
}

namespace {

struct Entry {
    const char* name;
    const char* caption;
    std::function<void()> call;
};

// One module button with its check icon and, for the graded entries, the plate with the best
// grade; `caption` and `grade` are the heights they take (the caption's insets follow them).
mv::Button& ModuleButton(CellUi& ui, mv::GameObject& parent, int k, const Entry& e, const Place& place,
                         float gradeHeight) {
    auto& cell = ui.cell;
    auto& button = ui::Button(ui.engine, &parent, e.name, ui.texts[e.caption], place, e.call);
    const float mark = MarkSize(ui);
    auto* caption = ui::CaptionOf(button.gameObject());
    caption->fontSize = 22;
    caption->alignment = mv::TextAnchor::UpperLeft;
    ui::Rect(caption->gameObject(), Stretch{10, k >= 2 ? gradeHeight + 6 : 6.0f, mark + 6, 8});
    if (k == 1) {
        cell.btnChallenge = button.gameObject().ref();
        ui.engine.scenes().AddAlias("btnChallenge", button.gameObject());
    }

    // The entry's check icon: a mark, not only a colour.
    std::string n = "[" + std::to_string(k) + "]";
    auto& check = ui::Panel(ui.engine, &button.gameObject(), "moduleCheckIcons" + n,
                            Place{{1, 1}, {-6, -6}, {mark, mark}, {1, 1}}, theme::fill);
    ui::Text(ui.engine, &check, "moduleCheckIcons" + n + "Text", "\u2713", Place{{0.5f, 0.5f}, {0, 0}, {mark, mark}}, 28,
             theme::textOnDark, mv::TextAnchor::MiddleCenter);
    check.SetActive(false);
    cell.moduleCheckIcons[k] = check.ref();
    if (k < 2) return button;

    // The graded entries carry their best grade on a light plate at the bottom.
    int g = k - 2;
    std::string gi = "[" + std::to_string(g) + "]";
    auto& plate = ui::Panel(ui.engine, &button.gameObject(), "gradePanels" + gi, Stretch{6, 6, 6, 0}, theme::panel);
    auto* plateRect = plate.GetComponent<mv::RectTransform>();
    plateRect->anchorMax.y = 0;
    plateRect->pivot = {0.5f, 0};
    plateRect->sizeDelta.y = gradeHeight;
    plateRect->setAnchoredPosition({0, 6});
    plate.GetComponent<mv::Image>()->raycastTarget = false;
    cell.gradeTxts[g] = ui::Text(ui.engine, &plate, "gradeTxts" + gi, "", Place{}, 24, theme::text,
                                 mv::TextAnchor::MiddleCenter)
                            .ref<mv::Label>();
    ui::Rect(cell.gradeTxts[g]->gameObject(), Stretch{6, 0, 6, 0});
    plate.SetActive(false);
    cell.gradePanels[g] = plate.ref();
    return button;
}

}  // namespace

mv::GameObject& BuildModuleButtons(CellUi& ui) {
    auto& cell = ui.cell;
    const Entry entries[] = {
        {"OpenContent", "content", [&cell] { cell.OpenContent(); }},
        {"ActivityGate(1)", "challenge", [&cell] { cell.ActivityGate(1); }},
        {"ActivityGate(2)", "fixingGames", [&cell] { cell.ActivityGate(2); }},
        {"ActivityGate(3)", "assessment", [&cell] { cell.ActivityGate(3); }},
    };
    if (ui::TextScale(ui.engine) > 1.0f) {
        // Larger text: one column of buttons as tall as their captions and grades, in a list
        // that scrolls where the room runs out (the cell view's layout sets its place).
        auto& group = ui::Panel(ui.engine, &ui.canvas, "moduleButtons",
                                Place{{1, 0.5f}, {-16, -8}, {kGrownGroupWidth, 400}, {1, 0.5f}}, theme::plate);
        auto* list = group.AddComponent<mv::ScrollList>();
        auto& rows = ui::Object(ui.engine, &group, "moduleButtonsRows");
        auto& rowsRect = ui::Rect(rows, Stretch{});
        rowsRect.anchorMin.y = 1;
        rowsRect.pivot = {0.5f, 1};
        list->content = rowsRect.ref<mv::RectTransform>();
        const float width = kGrownGroupWidth - 16;
        const float grade = std::max(34.0f, ui::EstimatedTextSize("100", ui::Drawn(ui.engine, 24), width).y + 4);
        float y = 8.0f;
        for (int k = 0; k < 4; ++k) {
            const float caption =
                ui::EstimatedTextSize(ui.texts[entries[k].caption], ui::Drawn(ui.engine, 22), width - MarkSize(ui) - 16).y;
            const float height = std::max(kGrownButtonHeight, 14 + std::max(caption, MarkSize(ui)) + (k >= 2 ? grade + 6 : 0.0f));
            auto& button = ModuleButton(ui, rows, k, entries[k], Place{{0.5f, 1}, {0, -y}, {width, height}, {0.5f, 1}}, grade);
            auto* rect = button.gameObject().GetComponent<mv::RectTransform>();
            rect->anchorMin.x = 0;
            rect->anchorMax.x = 1;
            rect->sizeDelta.x = -16;
            y += height + 8;
        }
        rowsRect.sizeDelta = {0, y};
        group.SetActive(false);
        return group;
    }
    auto& group = ui::Panel(ui.engine, &ui.canvas, "moduleButtons",
                            Place{{1, 0.5f}, {-16, -8}, {kButtonWidth + 16, 4 * (kButtonHeight + 8) + 8}, {1, 0.5f}},
                            theme::plate);
    // Portrait: two rows of two along the bottom, over the course strip, clear of the
    // organelle in the middle of the view.
    constexpr float portraitWidth = (688.0f - 24.0f) / 2, portraitHeight = 88.0f;
    ui::Portrait(group, Place{{0.5f, 0}, {0, 104}, {688, 2 * (portraitHeight + 8) + 8}, {0.5f, 0}});
    for (int k = 0; k < 4; ++k) {
        auto& button = ModuleButton(
            ui, group, k, entries[k],
            Place{{0.5f, 1}, {0, -8.0f - k * (kButtonHeight + 8)}, {kButtonWidth, kButtonHeight}, {0.5f, 1}}, 34);
        ui::Portrait(button.gameObject(),
                     Place{{0, 1},
                           {8 + (k % 2) * (portraitWidth + 8), -8 - (k / 2) * (portraitHeight + 8)},
                           {portraitWidth, portraitHeight},
                           {0, 1}});
    }
    group.SetActive(false);
    return group;
}

}  // namespace moravel
