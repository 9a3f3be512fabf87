// The side menu: one scrolling index of course entries, the modules and other scenes.
#include "course/manager_cell.h"
#include "explorer/mouse_orbit.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/io/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_list.h"
#include "platform/ui/toggle.h"
#include "scenes/cell/ui.h"
#include "scenes/practice_texts.h"
#include "scenes/ui_kit.h"
#include "shell/motion_setting.h"
#include "shell/text_size.h"
#include "shell/time_setting.h"

#include <algorithm>
#include <functional>

namespace moravel {

namespace {

using ui::Place;
using ui::Stretch;
namespace theme = ui::theme;

constexpr float kMenuWidth = 256.0f;  // 0.2 of the 1280-unit canvas: the view's shift
constexpr float kRowHeight = 104.0f;

// Height of a caption's lines at the learner's text size (generous, so nothing is clipped).
float CaptionHeight(mv::Engine& engine, const std::string& text, int fontSize, float width) {
    return ui::EstimatedTextHeight(text, ui::Drawn(engine, fontSize), width);
}

struct MenuList {
    CellUi& ui;
    mv::GameObject& content;
    float y = 0.0f;

    // A row as tall as its caption needs at the learner's text size; `captionRight` keeps
    // room at the row's right end for what the row shows there.
    mv::GameObject& Row(const std::string& name, const std::string& caption, std::function<void()> onClick,
                        glm::vec4 colour = theme::panel, float captionRight = 12) {
        constexpr int kCaptionSize = 22;
        const float width = kMenuWidth - 16;
        const float height =
            std::max(kRowHeight - 8, CaptionHeight(ui.engine, caption, kCaptionSize, width - 12 - captionRight) + 8);
        auto& button =
            ui::Button(ui.engine, &content, name, caption,
                       Place{{0.5f, 1.0f}, {0, -y - 4}, {width, height}, {0.5f, 1.0f}}, std::move(onClick), colour);
        if (auto* label = ui::CaptionOf(button.gameObject())) {
            label->fontSize = kCaptionSize;
            label->alignment = mv::TextAnchor::MiddleLeft;
            ui::Rect(label->gameObject(), Stretch{12, 4, captionRight, 4});
        }
        y += height + 8;
        return button.gameObject();
    }

    void Heading(const std::string& name, const std::string& text) {
        const float height = std::max(48.0f, CaptionHeight(ui.engine, text, theme::bodySize, kMenuWidth - 24));
        ui::Text(ui.engine, &content, name, text, Place{{0.5f, 1.0f}, {0, -y}, {kMenuWidth - 24, height}, {0.5f, 1.0f}},
                 theme::bodySize, theme::text);
        y += height + 4;
    }
};

void AddModuleRows(MenuList& list) {
    auto& cell = list.ui.cell;
    cell.modulesPercentage.resize(kModuleCount);
    cell.modulesCheck.resize(kModuleCount);
    for (int i = CERTIFICATION; i <= SUPPLEMENT; ++i) {
        std::string title = i < static_cast<int>(cell.moduleTitles.size()) ? cell.moduleTitles[i] : "";
        // Room on the right for the percentage ("100%") or the check mark, at the text size.
        const glm::vec2 mark{std::max(64.0f, 0.56f * 4 * static_cast<float>(ui::Drawn(list.ui.engine, 22)) + 4),
                             std::max(48.0f, 1.5f * static_cast<float>(ui::Drawn(list.ui.engine, theme::bodySize)))};
        const float right = i > SIGN ? 12.0f : mark.x + 8;
        auto& row = list.Row(
            "SelectedMenuItem(" + std::to_string(i) + ")", title,
            [&cell, i] {
                if (auto* orbit = cell.mouseOrbit.get()) orbit->SelectedMenuItem(i);
            },
            theme::panel, right);
        if (i > SIGN) continue;  // the final assessment and the supplement have no percentage
        std::string index = "[" + std::to_string(i) + "]";
        cell.modulesPercentage[i] = ui::Text(list.ui.engine, &row, "modulesPercentage" + index, "0%",
                                             Place{{1, 0.5f}, {-8, 0}, {mark.x, mark.y}, {1, 0.5f}}, 22, theme::text,
                                             mv::TextAnchor::MiddleRight)
                                        .ref<mv::Label>();
        auto& check = ui::Panel(list.ui.engine, &row, "modulesCheck" + index,
                                Place{{1, 0.5f}, {-8, 0}, {mark.x, mark.y}, {1, 0.5f}}, theme::fill);
        ui::Text(list.ui.engine, &check, "modulesCheck" + index + "Text", "\u2713",
                 Place{{0.5f, 0.5f}, {0, 0}, {mark.x, mark.y}}, theme::bodySize, theme::textOnDark,
                 mv::TextAnchor::MiddleCenter);
        check.SetActive(false);
        cell.modulesCheck[i] = check.ref();
    }
}

// One row per organelle of the model, named as its plate names it.
void AddOrganelleRows(MenuList& list) {
    auto& cell = list.ui.cell;
    for (int id = 1; id < static_cast<int>(list.ui.texts.organelleNames.size()); ++id) {
        const std::string& name = list.ui.texts.organelleNames[id];
        if (name.empty()) continue;
        list.Row("SelectedOrganelle(" + std::string(OrganelleName(static_cast<ORGANELA>(id))) + ")", name, [&cell, id] {
            if (auto* orbit = cell.mouseOrbit.get()) orbit->SelectedOrganelle(static_cast<ORGANELA>(id));
        });
    }
}

// Course-wide entries, above the long module list.
void AddCourseRows(MenuList& list) {
    auto& ui = list.ui;
    auto& cell = ui.cell;
    list.Row(
        "ActivityGate(4)", ui.texts["missions"], [&cell] { cell.ActivityGate(4); }, theme::primary);

    auto& peer = list.Row("btnPeer", ui.texts["peerReview"], {}, theme::primary, 100);
    cell.btnPeer = peer.GetComponent<mv::Button>()->ref<mv::Button>();
    cell.btnPeer->interactable = false;
    // The lock notice opens from a button of its own: a locked button takes no taps.
    ui::Button(
        ui.engine, &peer, "ShowPeerLocked(true)", "?", Place{{1, 0.5f}, {0, 0}, {96, 96}, {1, 0.5f}},
        [&cell] { cell.ShowPeerLocked(true); }, theme::panel);

    mv::Engine& engine = ui.engine;
    list.Row("ToggleRanking", ui.texts["ranking"], [&engine] {
        if (auto* panel = engine.scenes().FindIncludingInactive("rankingPanel")) panel->SetActive(!panel->activeSelf());
    });
}

// The true/false and text assessment, as pre-test and as final test.
void AddAvaliacaoRows(MenuList& list) {
    const PracticeTexts texts = PracticeTexts::Load(list.ui.context.contentDir, list.ui.language);
    mv::Engine* engine = &list.ui.engine;
    list.Row("OpenAvaliacao(true)", texts("avaliacao", "openPreTeste"), [engine, &cell = list.ui.cell] {
        cell.CloseMenu();
        OpenAvaliacao(*engine, true);
    });
    list.Row("OpenAvaliacao(false)", texts("avaliacao", "openFinal"), [engine, &cell = list.ui.cell] {
        cell.CloseMenu();
        OpenAvaliacao(*engine, false);
    });
}

// A check box rather than a button: the row shows whether the setting is on.
void AddSettingRow(MenuList& list, const std::string& name, const std::string& captionKey, bool on,
                   void (*set)(mv::Engine&, bool)) {
    auto& ui = list.ui;
    // As tall as its caption needs at the learner's text size (the caption starts after the box).
    // With larger text the caption takes the row's whole width and the box sits under it.
    const std::string caption = ui.texts[captionKey];
    const bool grown = ui::TextScale(ui.engine) > 1.0f;
    const float captionHeight = CaptionHeight(ui.engine, caption, 22, kMenuWidth - 16 - (grown ? 24 : 92));
    const float height = grown ? captionHeight + 8 + 72 : std::max(kRowHeight - 8, captionHeight + 8);
    auto& toggle = ui::Toggle(ui.engine, &list.content, name, caption,
                              Place{{0.5f, 1.0f}, {0, -list.y - 4}, {kMenuWidth - 16, height}, {0.5f, 1.0f}},
                              on);
    if (auto* label = ui::CaptionOf(toggle.gameObject())) {
        label->fontSize = 22;
        if (grown) ui::Rect(label->gameObject(), Stretch{12, 72, 12, 4});
    }
    if (grown)
        if (auto* box = ui.engine.scenes().FindIncludingInactive(name + "Box"))
            ui::Rect(*box, Place{{0, 0}, {8, 8}, {56, 56}, {0, 0}});
    toggle.onValueChanged.AddListener([engine = &ui.engine, set](bool value) { set(*engine, value); });
    list.y += height + 8;
}

// Other scenes and app settings, below the module list.
void AddAppRows(MenuList& list) {
    auto& ui = list.ui;
    auto& cell = ui.cell;
    list.y += 24.0f;  // a gap after the modules
    list.Row("OpenOrganeleQuiz", ui.texts["quiz"], [&cell] { cell.OpenOrganeleQuiz(); });
    list.Row("LoadOldVersion", ui.texts["oldVersion"], [&cell] { cell.LoadOldVersion(); });
    AddAvaliacaoRows(list);
    auto& language = list.Row("ChangeLanguage", ui.texts["languageCaption"], [&cell] { cell.ChangeLanguage(); });
    if (auto* label = ui::CaptionOf(language)) {
        label->gameObject().name = "lgTxt";
        cell.lgTxt = label->ref<mv::Label>();
    }
    AddSettingRow(list, "ReduceMotion", "reduceMotion", ReducedMotion(ui.engine), SetReducedMotion);
    AddSettingRow(list, "MoreTime", "moreTime", MoreTime(ui.engine), SetMoreTime);
    mv::Engine& engine = ui.engine;
    list.Row("ChangeTextSize", TextScaleCaption(ui.texts["textSize"], StoredTextScale(engine.prefs())),
             [&engine] { StepTextScale(engine); });
    list.Row("Quit", ui.texts["quit"], [&cell] { cell.Quit(); });
}

}  // namespace

void BuildSideMenu(CellUi& ui) {
    auto& cell = ui.cell;
    auto& menu = ui::Panel(ui.engine, &ui.canvas, "menuObj", Place{}, kSheet);
    auto* rect = menu.GetComponent<mv::RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {0, 1};
    rect->pivot = {0, 0.5f};
    rect->setOffsetMin({0, 0});
    rect->setOffsetMax({kMenuWidth, 0});
    cell.menuObj = menu.ref();

    // The close button, as tall as its caption needs at the learner's text size, above the list.
    const float closeHeight =
        std::max(96.0f, CaptionHeight(ui.engine, ui.texts["closeMenu"], theme::bodySize, kMenuWidth - 40) + 8);
    auto& full = ui::Object(ui.engine, &menu, "btnFullScreen");
    ui::Rect(full, Place{{0.5f, 1}, {0, -8}, {kMenuWidth - 16, closeHeight}, {0.5f, 1}});
    ui::Button(ui.engine, &full, "CloseMenu", ui.texts["closeMenu"],
               Place{{0.5f, 0.5f}, {0, 0}, {kMenuWidth - 16, closeHeight}}, [&cell] { cell.CloseMenu(); })
        .cancelControl = true;
    cell.btnFullScreen = full.ref();

    auto& scroll = ui::Object(ui.engine, &menu, "indexScroll");
    ui::Rect(scroll, Stretch{0, 0, 0, closeHeight + 16});
    auto* list = scroll.AddComponent<mv::ScrollList>();
    // An invisible hit area: a drag or the wheel over a heading or a gap scrolls the list too.
    scroll.AddComponent<mv::Image>()->color = glm::vec4(0.0f);
    auto& content = ui::Object(ui.engine, &scroll, "indexScrollContent");
    auto& contentRect = ui::Rect(content, Place{{0.5f, 1}, {0, 0}, {kMenuWidth, 100}, {0.5f, 1}});
    list->content = contentRect.ref<mv::RectTransform>();
    cell.indexScroll = scroll.ref();

    MenuList rows{ui, content};
    AddCourseRows(rows);
    rows.Heading("modulesHeading", ui.texts["modulesHeading"]);
    AddModuleRows(rows);
    AddAppRows(rows);
    rows.Heading("organellesHeading", ui.texts["organellesHeading"]);
    AddOrganelleRows(rows);
    contentRect.sizeDelta.y = rows.y + 8;
    menu.SetActive(false);
}

}  // namespace moravel
