// The explorer's controls on the canvas: the camera mode button, the ruler and half
// buttons, help and credits, and the plate that names the focused organelle (with the
// sibling-app banner).
#include "course/manager_cell.h"
#include "explorer/go_to_url.h"
#include "explorer/mouse_orbit.h"
#include "explorer/sprite_caption.h"
#include "platform/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_list.h"
#include "scenes/explorer/parts.h"
#include "scenes/ui_kit.h"

#include <algorithm>
#include <utility>

namespace moravel {

namespace {

using ui::Place;
namespace theme = ui::theme;

constexpr float kColumnX = 16.0f;
// 88-unit targets (44 pt) 8 units apart: the five rows fit between the top row and the
// course strip at 16:9, where 96-unit rows would run into the strip.
constexpr float kButton = 88.0f;
constexpr float kStep = kButton + 8.0f;
constexpr float kColumnTop = -120.0f;  // 8 units under the top row
constexpr float kPlateWidth = 440.0f;
constexpr float kPlateTextHeight = 290.0f;
constexpr int kPlateTextSize = 22;
// Portrait: the plate spans the canvas above the module buttons' two rows, below the column.
constexpr float kPortraitPlateWidth = 688.0f, kPortraitPlateHeight = 368.0f, kPortraitPlateBottom = 312.0f;

// Icons of the explorer's buttons; each button also says its state in words.
const char* const kEye = "pictures/explorer/eye.png";
const char* const kAim = "pictures/explorer/aim.png";
const char* const kRulerOff = "pictures/explorer/ruler_off.png";
const char* const kRulerOn = "pictures/explorer/ruler_on.png";
const char* const kWhole = "pictures/explorer/whole.png";
const char* const kHalf = "pictures/explorer/half.png";

// A left-column button: its icon above, its caption below saying the same state in words.
// The button's own image keeps the state's sprite (the controller swaps it) but is drawn
// clear; a face and a white icon that mirrors that sprite are drawn in its place.
mv::Image& IconButton(ExplorerBuild& b, mv::GameObject& parent, const std::string& name, int row,
                      std::function<void()> onClick, const std::string& sprite,
                      std::vector<std::pair<std::string, std::string>> captions) {
    auto& button = ui::Button(b.engine, &parent, name, "", Place{{0, 1}, {0, -row * kStep}, {152, kButton}, {0, 1}},
                              std::move(onClick), theme::primary);
    auto& object = button.gameObject();
    auto* state = object.GetComponent<mv::Image>();
    state->sprite = sprite;
    state->color.a = 0.0f;
    auto& face = ui::Object(b.engine, &object, name + "Face");
    ui::Rect(face, ui::Stretch{});
    auto* faceImage = face.AddComponent<mv::Image>();
    faceImage->color = theme::primary;
    faceImage->raycastTarget = false;
    button.targetGraphic = faceImage->ref<mv::Graphic>();
    auto& iconObject = ui::Object(b.engine, &object, name + "Picture");
    ui::Rect(iconObject, Place{{0.5f, 1}, {0, -4}, {40, 40}, {0.5f, 1}});
    auto* icon = iconObject.AddComponent<mv::Image>();
    icon->sprite = sprite;
    icon->color = theme::textOnDark;
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    auto& caption =
        ui::Text(b.engine, &object, name + "Text", captions.front().second,
                 Place{{0.5f, 0}, {0, 4}, {146, 40}, {0.5f, 0}}, 24, theme::textOnDark, mv::TextAnchor::MiddleCenter);
    auto* follow = object.AddComponent<SpriteCaption>();
    follow->image = state->ref<mv::Image>();
    follow->label = caption.ref<mv::Label>();
    follow->icon = icon->ref<mv::Image>();
    follow->captions = std::move(captions);
    return *state;
}

}  // namespace

mv::GameObject& BuildExplorerButtons(ExplorerBuild& b) {
    MouseOrbit& orbit = b.orbit;
    const int l = b.language;
    auto& column = ui::Object(b.engine, &b.canvas, "btnAim");
    ui::Rect(column, Place{{0, 1}, {kColumnX, kColumnTop}, {152, 5 * kStep}, {0, 1}});

    auto& help = ui::Button(b.engine, &column, "ShowHelp", b.content.Caption(l, "help"),
                            Place{{0, 1}, {0, 0}, {152, kButton}, {0, 1}}, [&orbit] { orbit.ShowHelp(); });
    auto& credits = ui::Button(b.engine, &column, "ShowCredits", b.content.Caption(l, "credits"),
                               Place{{0, 1}, {0, -kStep}, {152, kButton}, {0, 1}}, [&orbit] { orbit.ShowCredits(); });
    for (auto* button : {&help, &credits})
        if (auto* caption = ui::CaptionOf(button->gameObject())) caption->fontSize = 26;

    auto& aim = ui::Object(b.engine, &column, "modeButton");
    ui::Rect(aim, Place{{0, 1}, {0, -2 * kStep}, {152, kButton}, {0, 1}});
    orbit.eyeSprite = kEye;
    orbit.aimSprite = kAim;
    orbit.movementModeIcon =
        IconButton(b, aim, "ChangeMovementMode", 0, [&orbit] { orbit.ChangeMovementMode(); }, kEye,
                   {{kEye, b.content.Caption(l, "freeView")}, {kAim, b.content.Caption(l, "orbitView")}})
            .ref<mv::Image>();

    orbit.rulerBtnSprite = {kRulerOff, kRulerOn};
    orbit.rulerBtnIcon =
        IconButton(b, column, "rulerBtnIcon", 3, [&orbit] { orbit.ToggleMeasures(); }, kRulerOff,
                   {{kRulerOff, b.content.Caption(l, "ruler")}, {kRulerOn, "\u2713 " + b.content.Caption(l, "ruler")}})
            .ref<mv::Image>();
    orbit.halfBtnSprite = {kWhole, kHalf};
    orbit.halfBtnIcon =
        IconButton(b, column, "halfBtnIcon", 4, [&orbit] { orbit.ShowOtherModel(); }, kWhole,
                   {{kWhole, b.content.Caption(l, "halfModel")}, {kHalf, b.content.Caption(l, "wholeModel")}})
            .ref<mv::Image>();
    orbit.rulerBtnIcon->gameObject().SetActive(false);
    orbit.halfBtnIcon->gameObject().SetActive(false);
    // The whole column steps aside while the side menu is open (the controller hides btnAim).
    return column;
}

void BuildOrganellePlate(ExplorerBuild& b) {
    MouseOrbit& orbit = b.orbit;
    const int l = b.language;
    const float inner = kPlateWidth - 32;
    auto& plate = ui::Panel(b.engine, &b.canvas, "infoPanel",
                            Place{{0, 1}, {kColumnX + 168, -128}, {kPlateWidth, 470}, {0, 1}}, theme::plate);
    const float portraitInner = kPortraitPlateWidth - 32;
    ui::Portrait(plate,
                 Place{{0.5f, 0}, {0, kPortraitPlateBottom}, {kPortraitPlateWidth, kPortraitPlateHeight}, {0.5f, 0}});
    auto& title = ui::Text(b.engine, &plate, "infoTitle", "", Place{{0, 1}, {16, -8}, {inner, 48}, {0, 1}}, 30,
                           theme::textOnDark);
    ui::Portrait(title.gameObject(), Place{{0, 1}, {16, -8}, {portraitInner, 48}, {0, 1}});
    orbit.infoTitle = title.ref<mv::Label>();
    orbit.infoTitle->bold = true;
    // Description, measure and facts scroll between the title and the banner.
    auto& scroll = ui::Object(b.engine, &plate, "infoScroll");
    ui::Rect(scroll, Place{{0, 1}, {16, -60}, {inner, kPlateTextHeight}, {0, 1}});
    ui::Portrait(scroll, Place{{0, 1}, {16, -60}, {portraitInner, 216}, {0, 1}});
    auto* list = scroll.AddComponent<mv::ScrollList>();
    scroll.AddComponent<mv::Image>()->color = glm::vec4(0.0f);  // takes drags and the wheel
    auto& text = ui::Text(b.engine, &scroll, "infoText", "", Place{{0, 1}, {0, 0}, {inner, kPlateTextHeight}, {0, 1}},
                          kPlateTextSize, theme::textOnDark, mv::TextAnchor::UpperLeft);
    ui::Portrait(text.gameObject(), Place{{0, 1}, {0, 0}, {portraitInner, kPlateTextHeight}, {0, 1}});
    text.wrap = true;
    text.raycastTarget = false;
    list->content = text.gameObject().GetComponent<mv::RectTransform>()->ref<mv::RectTransform>();
    orbit.infoText = text.ref<mv::Label>();
    orbit.infoScroll = list->ref<mv::ScrollList>();

    // The sibling-app banner; it opens the store page only while the plate is open.
    const auto& banner = b.content.credits[l]["banners"]["Talvex"];
    auto& ad =
        ui::Panel(b.engine, &plate, "GoToURL", Place{{0.5f, 0}, {0, 12}, {inner, 100}, {0.5f, 0}}, theme::primary);
    ui::Portrait(ad, Place{{0.5f, 0}, {0, 12}, {portraitInner, 72}, {0.5f, 0}});
    auto* link = ad.AddComponent<GoToURL>();
    link->URL = b.context.settings.talvexGooglePlay;
    auto* caption = &ui::Text(b.engine, &ad, "GoToURLText",
                              banner.value("title", std::string("Talvex")) + " " + banner.value("text", std::string()),
                              Place{{0.5f, 0.5f}, {0, 0}, {inner - 24, 92}}, 22, theme::textOnDark);
    ui::Portrait(caption->gameObject(), Place{{0.5f, 0.5f}, {0, 0}, {portraitInner - 24, 68}});
    caption->raycastTarget = false;
    plate.SetActive(false);
    orbit.infoPanel = plate.ref();

    const auto& names = b.content.organelles[l];
    orbit.organelleInfo.assign(kOrganelleCount, {});
    for (int id = 1; id < kOrganelleCount; ++id) {
        auto it = names.find(OrganelleName(static_cast<ORGANELA>(id)));
        if (it == names.end() || !it->is_object()) continue;
        OrganelleInfo& info = orbit.organelleInfo[id];
        info.name = it->value("name", std::string());
        info.description = it->value("description", std::string());
        info.measure = it->value("measure", std::string());
        static constexpr std::pair<const char*, const char*> kFacts[] = {
            {"number", "factNumber"}, {"abundant", "factAbundant"}, {"parts", "factParts"}};
        for (const auto& [key, caption] : kFacts) {
            const std::string fact = it->value(key, std::string());
            if (fact.empty()) continue;
            info.facts += (info.facts.empty() ? "" : "\n") + ("<b>" + b.content.Caption(l, caption) + "</b> ") + fact;
        }
        info.textHeight =
            std::max(kPlateTextHeight,
                     EstimatedHeight(info.description + "\n" + info.measure + "\n\n" + info.facts, kPlateTextSize, inner));
    }
}

}  // namespace moravel
