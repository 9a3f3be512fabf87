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
#include "scenes/text_fit.h"
#include "scenes/ui_kit.h"

#include <algorithm>
#include <optional>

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

// The logged-in box at a larger text size: the captions at the label size, each button as
// wide as its caption up to kLoggedButtonMax (then on more lines), and the logged-in text in
// the room left of them, in a list that scrolls the lines of a long name and the class. In
// landscape the three sit side by side (the cell view's layout gives the box its place); upright
// the text and Logout share the first row and the professor area takes a second.
constexpr int kLoggedCaptionSize = 22, kLoggedTextSize = 18;
constexpr float kLoggedButtonMax = 460.0f;
constexpr float kPortraitBoxWidth = 720.0f - 32;

void GrowLoggedInBox(CellUi& ui, mv::GameObject& box, mv::GameObject& viewport, mv::GameObject& content,
                     mv::Label& logged, mv::Button& logout, mv::GameObject& parent, mv::GameObject& professor,
                     mv::Button& open) {
    for (mv::Button* button : {&logout, &open})
        if (auto* caption = ui::CaptionOf(button->gameObject())) caption->fontSize = kLoggedCaptionSize;
    logged.fontSize = kLoggedTextSize;
    logged.alignment = mv::TextAnchor::UpperLeft;
    ui::Rect(logged.gameObject(), Stretch{});
    ui::Portrait(logged.gameObject(), Stretch{});
    const LoggedInBoxSizes sizes = MeasureLoggedInBox(ui);
    const glm::vec2 out = sizes.logout, prof = sizes.professor;
    const float row = sizes.row, first = sizes.firstRow;
    auto* rect = box.GetComponent<mv::RectTransform>();
    const float width = rect->sizeDelta.x;  // the box runs to the canvas's right margin
    const float textWidth = width - 12 - 8 - out.x - 8 - prof.x - 4;
    ui::Rect(viewport, Place{{0, 0.5f}, {12, 0}, {textWidth, row - 8}, {0, 0.5f}});
    ui::Rect(content, Place{{0, 1}, {0, 0}, {textWidth, sizes.text}, {0, 1}});
    ui::Rect(logout.gameObject(), Place{{0, 0.5f}, {12 + textWidth + 8, 0}, out, {0, 0.5f}});
    ui::Rect(parent, Place{{0, 1}, {0, 0}, {width, row}, {0, 1}});
    ui::Rect(professor, Place{{0, 0.5f}, {width - 4 - prof.x, 0}, prof, {0, 0.5f}});
    ui::Rect(open.gameObject(), Place{{0.5f, 0.5f}, {0, 0}, prof});
    rect->sizeDelta.y = row;

    const float portraitText = kPortraitBoxWidth - 12 - 8 - out.x - 4;
    ui::Portrait(viewport, Place{{0, 1}, {12, -4}, {portraitText, first - 8}, {0, 1}});
    ui::Portrait(content, Place{{0, 1}, {0, 0}, {portraitText, sizes.text}, {0, 1}});
    ui::Portrait(logout.gameObject(), Place{{0, 1}, {kPortraitBoxWidth - 4 - out.x, -(first - out.y) / 2}, out, {0, 1}});
    ui::Portrait(parent, Place{{0, 1}, {0, 0}, {kPortraitBoxWidth, sizes.portraitHeight}, {0, 1}});
    ui::Portrait(professor, Place{{0, 1}, {kPortraitBoxWidth - 4 - prof.x, -(first + 8)}, prof, {0, 1}});
    ui::Portrait(open.gameObject(), Place{{0.5f, 0.5f}, {0, 0}, prof});
    ui::Portrait(box, Place{{0, 1}, {16, -120}, {kPortraitBoxWidth, sizes.portraitHeight}, {0, 1}});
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
    // With larger text the box runs from the login entry's place to the canvas's right margin.
    const float boxWidth = grown ? 1280.0f - 16 - (16 + menuSize.x + 16) : 812.0f;
    auto& box = ui::Panel(ui.engine, &entries, "logoutPanelObjs[0]", Place{{0, 1}, {144, -16}, {boxWidth, 96}, {0, 1}},
                          theme::plate);
    ui::Portrait(box, Place{{0, 1}, {184, -120}, {520, 96}, {0, 1}});
    mv::GameObject* textParent = &box;
    std::optional<ui::ScrollArea> textList;
    if (grown) {
        textList.emplace(ui::Scroll(ui.engine, box, "loggedScroll", Stretch{}, {0, 0}));
        textParent = &textList->content;
    }
    auto& logged = ui::Text(ui.engine, textParent, "loggedTxt", "", Place{{0, 0.5f}, {12, 0}, {340, 92}, {0, 0.5f}}, 22,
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
    if (textList)
        GrowLoggedInBox(ui, box, textList->viewport, textList->content, logged, logout, parent, professor, open);
    professor.SetActive(false);
    parent.transform.localPosition.y = -4000.0f;
    cell.professorButton = professor.ref();
    box.SetActive(false);
    cell.logoutPanelObjs = {box.ref()};
}

}  // namespace

LoggedInBoxSizes MeasureLoggedInBox(CellUi& ui) {
    LoggedInBoxSizes s;
    s.logout = ui::FittedButtonSize(ui.engine, ui.texts["logout"], kLoggedCaptionSize, {196, 96}, kLoggedButtonMax);
    s.professor =
        ui::FittedButtonSize(ui.engine, ui.texts["professorArea"], kLoggedCaptionSize, {244, 96}, kLoggedButtonMax);
    // Room for a long name and class wrapped in the narrowest text room (the list scrolls them).
    s.text = 10 * 1.2f * static_cast<float>(ui::Drawn(ui.engine, kLoggedTextSize)) + 8;
    s.row = std::max({96.0f, s.logout.y, s.professor.y});
    s.firstRow = std::max(96.0f, s.logout.y);
    s.portraitHeight = s.firstRow + 8 + s.professor.y + 4;
    return s;
}

float CourseStripHeight(CellUi& ui, float width) { return 38.0f + StatusHeight(ui, width - 32); }

void BuildHud(CellUi& ui) {
    BuildCourseBar(ui);
    BuildLanguageButtons(ui);
    BuildAccountEntries(ui);
}

}  // namespace moravel
