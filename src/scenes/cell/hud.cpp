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

void BuildCourseBar(CellUi& ui) {
    auto& cell = ui.cell;
    auto& strip = ui::Panel(ui.engine, &ui.canvas, "courseProgressRect", Place{}, theme::plate);
    EdgeStrip(strip, 0.0f, {2.0f, 8.0f}, {-2.0f, 96.0f});
    cell.courseProgressRect = strip.GetComponent<mv::RectTransform>()->ref<mv::RectTransform>();

    auto& text = ui::Text(ui.engine, &strip, "progressBarText", ui.texts["progressLoggedOut"], Place{}, kStatusSize,
                          theme::textOnDark);
    ui::Rect(text.gameObject(), Stretch{16, 34, 16, 4});
    cell.progressBarText = text.ref<mv::Label>();

    auto& bar = ui::Bar(ui.engine, &strip, "progressBar", Place{}, glm::vec4(0.30f, 0.80f, 0.45f, 1.0f));
    ui::Rect(bar.gameObject(), Stretch{16, 10, 16, 62});
    cell.progressBar = bar.ref<mv::Bar>();
}

void BuildLanguageButtons(CellUi& ui) {
    auto& cell = ui.cell;
    static const char* tags[3] = {"EN", "PT", "ES"};
    for (int i = 0; i < 3; ++i) {
        auto& button = ui::Button(ui.engine, &ui.canvas, "SelectLanguage(" + std::to_string(i) + ")", tags[i],
                                  Place{{1, 1}, {-16.0f - (2 - i) * 104.0f, -16}, {96, 96}, {1, 1}},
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
    auto& btnMenu = ui::Object(ui.engine, &ui.canvas, "btnMenu");
    ui::Rect(btnMenu, Place{{0, 1}, {16, -16}, {112, 96}, {0, 1}});
    ui::Button(ui.engine, &btnMenu, "OpenMenu", ui.texts["menu"], Place{{0.5f, 0.5f}, {0, 0}, {112, 96}},
               [&cell] { cell.OpenMenu(); });
    cell.btnMenu = btnMenu.ref();

    // The entries share one full-canvas container so the side menu can hide them all at once
    // and give back whichever set the login state shows.
    auto& entries = ui::Object(ui.engine, &ui.canvas, "accountEntries");
    ui::Rect(entries, Stretch{});
    cell.accountEntries = entries.ref();

    auto& loginEntry = ui::Object(ui.engine, &entries, "loginPanelObjs[0]");
    ui::Rect(loginEntry, Place{{0, 1}, {144, -16}, {220, 96}, {0, 1}});
    ui::Portrait(loginEntry, Place{{0, 1}, {184, -120}, {220, 96}, {0, 1}});
    ui::Button(ui.engine, &loginEntry, "OpenLoginPanel", ui.texts["login"], Place{{0.5f, 0.5f}, {0, 0}, {220, 96}},
               [&cell] { cell.OpenLoginPanel(); });
    auto& signUpEntry = ui::Object(ui.engine, &entries, "loginPanelObjs[1]");
    ui::Rect(signUpEntry, Place{{0, 1}, {376, -16}, {260, 96}, {0, 1}});
    ui::Portrait(signUpEntry, Place{{0, 1}, {416, -120}, {260, 96}, {0, 1}});
    ui::Button(
        ui.engine, &signUpEntry, "SignUpEntry", ui.texts["createAccount"], Place{{0.5f, 0.5f}, {0, 0}, {260, 96}},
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

void BuildHud(CellUi& ui) {
    BuildCourseBar(ui);
    BuildLanguageButtons(ui);
    BuildAccountEntries(ui);
}

}  // namespace moravel
