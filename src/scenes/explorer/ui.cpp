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
using ui::Stretch;
namespace theme = ui::theme;

constexpr float kColumnX = 16.0f;
// 88-unit targets (44 pt) 8 units apart: the five rows fit between the top row and the
// course strip at 16:9, where 96-unit rows would run into the strip.
constexpr float kButton = 88.0f;
constexpr float kStep = kButton + 8.0f;
constexpr float kColumnTop = -120.0f;  // 8 units under the top row
constexpr float kPlateWidth = 440.0f;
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
    const float portraitInner = kPortraitPlateWidth - 32;
    const float narrow = std::min(inner, portraitInner);
    const auto& banner = b.content.credits[l]["banners"]["Talvex"];
    const std::string bannerText =
        banner.value("title", std::string("Talvex")) + " " + banner.value("text", std::string());
    // The title and the text stack in a list that scrolls above the banner; each is as tall
    // as it needs at the learner's text size, on the narrower of the plate's two widths.
    constexpr int kTitleSize = 30;
    const int body = ui::Drawn(b.engine, kPlateTextSize);
    const float bannerHeight = std::max(100.0f, ui::EstimatedTextHeight(bannerText, body, inner - 24) + 8);
    const float portraitBanner = std::max(72.0f, ui::EstimatedTextHeight(bannerText, body, portraitInner - 24) + 8);
    const auto& names = b.content.organelles[l];
    orbit.organelleInfo.assign(kOrganelleCount, {});
    float titleHeight = 48.0f;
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
        titleHeight =
            std::max(titleHeight, ui::EstimatedTextHeight(info.name, ui::Drawn(b.engine, kTitleSize), narrow, true));
    }
    for (auto& info : orbit.organelleInfo)
        if (!info.name.empty())
            info.textHeight =
                titleHeight + 4 +
                ui::EstimatedTextHeight(info.description + "\n" + info.measure + "\n\n" + info.facts, body, narrow);

    auto& plate = ui::Panel(b.engine, &b.canvas, "infoPanel",
                            Place{{0, 1}, {kColumnX + 168, -128}, {kPlateWidth, 470}, {0, 1}}, theme::plate);
    ui::Portrait(plate,
                 Place{{0.5f, 0}, {0, kPortraitPlateBottom}, {kPortraitPlateWidth, kPortraitPlateHeight}, {0.5f, 0}});
    auto& scroll = ui::Object(b.engine, &plate, "infoScroll");
    ui::Rect(scroll, Stretch{16, 12 + bannerHeight + 8, 16, 8});
    ui::Portrait(scroll, Stretch{16, 12 + portraitBanner + 8, 16, 8});
    auto* list = scroll.AddComponent<mv::ScrollList>();
    scroll.AddComponent<mv::Image>()->color = glm::vec4(0.0f);  // takes drags and the wheel
    // As wide as the list in either orientation; ShowInfo makes it as tall as its contents.
    auto& stack = ui::Object(b.engine, &scroll, "infoStack");
    auto& stackRect = ui::Rect(stack, Place{{0.5f, 1}, {0, 0}, {0, 330}, {0.5f, 1}});
    stackRect.anchorMin = {0, 1};
    stackRect.anchorMax = {1, 1};
    list->content = stackRect.ref<mv::RectTransform>();
    orbit.infoScroll = list->ref<mv::ScrollList>();

    auto& title = ui::Text(b.engine, &stack, "infoTitle", "", Place{}, kTitleSize, theme::textOnDark);
    ui::Rect(title.gameObject(), Place{{0.5f, 1}, {0, 0}, {0, titleHeight}, {0.5f, 1}}).anchorMin = {0, 1};
    title.gameObject().GetComponent<mv::RectTransform>()->anchorMax = {1, 1};
    title.wrap = true;
    title.bold = true;
    orbit.infoTitle = title.ref<mv::Label>();
    // Description, measure and facts between the title and the banner.
    auto& text = ui::Text(b.engine, &stack, "infoText", "", Place{}, kPlateTextSize, theme::textOnDark,
                          mv::TextAnchor::UpperLeft);
    ui::Rect(text.gameObject(), Stretch{0, 0, 0, titleHeight + 4});
    text.wrap = true;
    text.raycastTarget = false;
    orbit.infoText = text.ref<mv::Label>();

    // The sibling-app banner at the plate's foot; it opens the store page only while the
    // plate is open.
    auto& ad =
        ui::Panel(b.engine, &plate, "GoToURL", Place{{0.5f, 0}, {0, 12}, {0, bannerHeight}, {0.5f, 0}}, theme::primary);
    auto* adRect = ad.GetComponent<mv::RectTransform>();
    adRect->anchorMin = {0, 0};
    adRect->anchorMax = {1, 0};
    adRect->sizeDelta.x = -32;
    ui::Portrait(ad, Place{{0.5f, 0}, {0, 12}, {portraitInner, portraitBanner}, {0.5f, 0}});
    auto* link = ad.AddComponent<GoToURL>();
    link->URL = b.context.settings.talvexGooglePlay;
    auto* caption = &ui::Text(b.engine, &ad, "GoToURLText", bannerText, Place{}, kPlateTextSize, theme::textOnDark);
    ui::Rect(caption->gameObject(), Stretch{12, 4, 12, 4});
    caption->wrap = true;
    caption->raycastTarget = false;
    plate.SetActive(false);
    orbit.infoPanel = plate.ref();
}

}  // namespace moravel
