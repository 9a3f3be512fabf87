// The cell scene's heads-up display: course bar, language buttons, the account entry points
// and the logged-in box.
#include "course/manager_cell.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/ui/bar.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "scenes/cell/ui.h"
#include "scenes/ui_kit.h"

namespace moravel {

namespace {

using ui::Place;
using ui::Stretch;
namespace theme = ui::theme;

constexpr int kStatusSize = 28;

// A rectangle stretched along the bottom or top edge of its parent.
void EdgeStrip(mv::GameObject& object, float bottomAnchor, glm::vec2 offsetMin, glm::vec2 offsetMax) {
    auto* rect = object.GetComponent<mv::RectTransform>();
    rect->anchorMin = {0.0f, bottomAnchor};
    rect->anchorMax = {1.0f, bottomAnchor};
    rect->pivot = {0.5f, bottomAnchor};
    rect->setOffsetMin(offsetMin);
    rect->setOffsetMax(offsetMax);
}

// The status line's height on a strip `width` units wide: the status texts known when the
// scene is built, at the learner's text size (one line of 50 units at the authored size).
float StatusHeight(CellUi& ui, float width) {
    float h = 50.0f;
    if (ui::TextScale(ui.engine) <= 1.0f) return h;
    for (const char* key : {"progressLoggedOut", "connecting"})
        h = std::max(h, ui::EstimatedTextSize(ui.texts[key], ui::Drawn(ui.engine, kStatusSize), width).y + 4);
    return h;
}

void BuildCourseBar(CellUi& ui) {
    auto& cell = ui.cell;
    auto& strip = ui::Panel(ui.engine, &ui.canvas, "courseProgressRect", Place{}, theme::plate);
    // The status line above the bar: 4 units over it, 34 under it for the bar.
    EdgeStrip(strip, 0.0f, {2.0f, 8.0f}, {-2.0f, 8.0f + CourseStripHeight(ui, 1276)});
    strip.GetComponent<mv::RectTransform>()->SetPortraitPlacement(
        {{0, 0}, {1, 0}, {0.5f, 0}, {-4.0f, CourseStripHeight(ui, 716)}, {0, 8}});
    cell.courseProgressRect = strip.GetComponent<mv::RectTransform>()->ref<mv::RectTransform>();

    auto& text = ui::Text(ui.engine, &strip, "progressBarText", ui.texts["progressLoggedOut"], Place{}, kStatusSize,
                          theme::textOnDark);
    ui::Rect(text.gameObject(), Stretch{16, 34, 16, 4});
    cell.progressBarText = text.ref<mv::Label>();

    auto& bar = ui::Bar(ui.engine, &strip, "progressBar", Place{}, glm::vec4(0.30f, 0.80f, 0.45f, 1.0f));
    // 16 units tall along the strip's foot, however tall the status line above it.
    ui::Rect(bar.gameObject(), Stretch{16, 10, 16, 0});
    auto* barRect = bar.gameObject().GetComponent<mv::RectTransform>();
    barRect->anchorMax.y = 0;
    barRect->pivot = {0.5f, 0};
    barRect->sizeDelta.y = 16;
    barRect->setAnchoredPosition({0, 10});
    cell.progressBar = bar.ref<mv::Bar>();
}

void BuildLanguageButtons(CellUi& ui) {
    auto& cell = ui.cell;
    static const char* tags[3] = {"EN", "PT", "ES"};
    glm::vec2 size{96.0f};
    if (ui::TextScale(ui.engine) > 1.0f)
        for (const char* tag : tags) size = ui::FittedButtonSize(ui.engine, tag, theme::bodySize, size, 400);
    for (int i = 0; i < 3; ++i) {
        auto& button = ui::Button(ui.engine, &ui.canvas, "SelectLanguage(" + std::to_string(i) + ")", tags[i],
                                  Place{{1, 1}, {-16.0f - (2 - i) * (size.x + 8), -16}, size, {1, 1}},
                                  [&cell, i] { cell.SelectLanguage(i); });
        auto* image = button.gameObject().GetComponent<mv::Image>();
        cell.langButtons.push_back(image->ref<mv::Image>());
        ui.engine.scenes().AddAlias("langButtons[" + std::to_string(i) + "]", button.gameObject());
        cell.langTextures.push_back("pictures/shell/lang_normal.png");
        cell.langSelectedTextures.push_back("pictures/shell/lang_selected.png");
    }
}

// Top left: the menu button, then either the two entry points shown while nobody is logged
// in or the logged-in box with logout and the professor area. On a portrait canvas the row
// is 720 units wide: the entries go to a second row, right of the explorer's column, and the
// professor area takes the gap between the menu and the language buttons.
void BuildAccountEntries(CellUi& ui) {
    auto& cell = ui.cell;
    // At a larger text size each entry is as wide as its caption, up to a portrait canvas's row
    // (the cell view's layout then moves to another row what no longer fits beside the others).
    const bool grown = ui::TextScale(ui.engine) > 1.0f;
    auto fitted = [&](const char* key, glm::vec2 authored) {
        return grown ? ui::FittedButtonSize(ui.engine, ui.texts[key], theme::bodySize, authored, 720 - 32) : authored;
    };
    const glm::vec2 menuSize = fitted("menu", {112, 96}), loginSize = fitted("login", {220, 96}),
                    signUpSize = fitted("createAccount", {260, 96});
    auto& btnMenu = ui::Object(ui.engine, &ui.canvas, "btnMenu");
    ui::Rect(btnMenu, Place{{0, 1}, {16, -16}, menuSize, {0, 1}});
    ui::Button(ui.engine, &btnMenu, "OpenMenu", ui.texts["menu"], Place{{0.5f, 0.5f}, {0, 0}, menuSize},
               [&cell] { cell.OpenMenu(); });
    cell.btnMenu = btnMenu.ref();

    // The entries share one full-canvas container so the side menu can hide them all at once
    // and give back whichever set the login state shows.
    auto& entries = ui::Object(ui.engine, &ui.canvas, "accountEntries");
    ui::Rect(entries, Stretch{});
    cell.accountEntries = entries.ref();

    auto& loginEntry = ui::Object(ui.engine, &entries, "loginPanelObjs[0]");
    ui::Rect(loginEntry, Place{{0, 1}, {144, -16}, loginSize, {0, 1}});
    ui::Portrait(loginEntry, Place{{0, 1}, {184, -120}, loginSize, {0, 1}});
    ui::Button(ui.engine, &loginEntry, "OpenLoginPanel", ui.texts["login"], Place{{0.5f, 0.5f}, {0, 0}, loginSize},
               [&cell] { cell.OpenLoginPanel(); });
    auto& signUpEntry = ui::Object(ui.engine, &entries, "loginPanelObjs[1]");
    ui::Rect(signUpEntry, Place{{0, 1}, {376, -16}, signUpSize, {0, 1}});
    ui::Portrait(signUpEntry, Place{{0, 1}, {416, -120}, signUpSize, {0, 1}});
    ui::Button(
        ui.engine, &signUpEntry, "SignUpEntry", ui.texts["createAccount"], Place{{0.5f, 0.5f}, {0, 0}, signUpSize},
        [&cell] {
            cell.OpenLoginPanel();
            cell.ShowSignUpPanel();
        },
        theme::panel);
    cell.loginPanelObjs = {loginEntry.ref(), signUpEntry.ref()};

    // Shown in the place of the two entry points once a user is logged in.
    auto& box = ui::Panel(ui.engine, &entries, "logoutPanelObjs[0]", Place{{0, 1}, {144, -16}, {812, 96}, {0, 1}},
                          theme::plate);
    ui::Portrait(box, Place{{0, 1}, {184, -120}, {520, 96}, {0, 1}});
    auto& logged = ui::Text(ui.engine, &box, "loggedTxt", "", Place{{0, 0.5f}, {12, 0}, {340, 92}, {0, 0.5f}}, 22,
                            theme::textOnDark, mv::TextAnchor::MiddleLeft);
    ui::Portrait(logged.gameObject(), Place{{0, 0.5f}, {12, 0}, {300, 92}, {0, 0.5f}});
    cell.loggedTxt = logged.ref<mv::Label>();
    auto& logout = ui::Button(
        ui.engine, &box, "Logout", ui.texts["logout"], Place{{0, 0.5f}, {360, 0}, {196, 96}, {0, 0.5f}},
        [&cell] { cell.Logout(); }, theme::panel);
    ui::Portrait(logout.gameObject(), Place{{0, 0.5f}, {320, 0}, {196, 96}, {0, 0.5f}});
    // The professor area's container sits out of sight until a login brings it home.
    auto& parent = ui::Object(ui.engine, &box, "professorButtonParent");
    ui::Rect(parent, Place{{0, 1}, {0, 0}, {812, 96}, {0, 1}});  // local (0, 0, 0) is home
    auto& professor = ui::Object(ui.engine, &parent, "professorButton");
    ui::Rect(professor, Place{{0, 0.5f}, {564, 0}, {244, 96}, {0, 0.5f}});
    ui::Portrait(professor, Place{{0, 0.5f}, {-40, 104}, {232, 96}, {0, 0.5f}});
    auto& open = ui::Button(ui.engine, &professor, "OpenProfessorPanel", ui.texts["professorArea"],
                            Place{{0.5f, 0.5f}, {0, 0}, {244, 96}}, [&cell] { cell.OpenProfessorPanel(); });
    ui::Portrait(open.gameObject(), Place{{0.5f, 0.5f}, {0, 0}, {232, 96}});
    professor.SetActive(false);
    parent.transform.localPosition.y = -4000.0f;
    cell.professorButton = professor.ref();
    box.SetActive(false);
    cell.logoutPanelObjs = {box.ref()};
}

}  // namespace

float CourseStripHeight(CellUi& ui, float width) { return 38.0f + StatusHeight(ui, width - 32); }

void BuildHud(CellUi& ui) {
    BuildCourseBar(ui);
    BuildLanguageButtons(ui);
    BuildAccountEntries(ui);
}

}  // namespace moravel
