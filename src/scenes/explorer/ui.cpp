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
#include <sstream>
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

// The column's width and its rows' heights at the learner's text size: at the authored size
// 152 units and 88-unit rows; larger text widens the column up to kColumnMaxWidth, then wraps
// the captions onto more lines and makes their rows taller.
constexpr float kColumnWidth = 152.0f, kColumnMaxWidth = 300.0f;
constexpr int kTextButtonSize = 26, kIconCaptionSize = 24;
constexpr float kIcon = 40.0f;

bool Grown(mv::Engine& engine) { return ui::TextScale(engine) > 1.0f; }

float ColumnWidth(ExplorerBuild& b, const std::vector<std::string>& texts, const std::vector<std::string>& captions) {
    if (!Grown(b.engine)) return kColumnWidth;
    float w = kColumnWidth;
    for (const auto& t : texts)
        w = std::max(w, ui::FittedButtonSize(b.engine, t, kTextButtonSize, {kColumnWidth, kButton}, kColumnMaxWidth).x);
    for (const auto& c : captions)
        w = std::max(w, ui::FittedButtonSize(b.engine, c, kIconCaptionSize, {kColumnWidth, kButton}, kColumnMaxWidth,
                                             6.0f)
                            .x);
    return w;
}

// Height of an icon button whose captions take their lines under the icon.
float IconRowHeight(ExplorerBuild& b, float width, const std::vector<std::pair<std::string, std::string>>& captions) {
    if (!Grown(b.engine)) return kButton;
    float caption = 40.0f;
    for (const auto& [sprite, words] : captions)
        caption = std::max(caption, ui::EstimatedTextSize(words, ui::Drawn(b.engine, kIconCaptionSize), width - 6).y);
    return std::max(kButton, 4 + kIcon + caption + 4);
}

// A left-column button: its icon above, its caption below saying the same state in words.
// The button's own image keeps the state's sprite (the controller swaps it) but is drawn
// clear; a face and a white icon that mirrors that sprite are drawn in its place.
mv::Image& IconButton(ExplorerBuild& b, mv::GameObject& parent, const std::string& name, const Place& place,
                      std::function<void()> onClick, const std::string& sprite,
                      std::vector<std::pair<std::string, std::string>> captions) {
    auto& button = ui::Button(b.engine, &parent, name, "", place, std::move(onClick), theme::primary);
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
    ui::Rect(iconObject, Place{{0.5f, 1}, {0, -4}, {kIcon, kIcon}, {0.5f, 1}});
    auto* icon = iconObject.AddComponent<mv::Image>();
    icon->sprite = sprite;
    icon->color = theme::textOnDark;
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    auto& caption = ui::Text(b.engine, &object, name + "Text", captions.front().second,
                             Place{{0.5f, 0}, {0, 4}, {place.size.x - 6, place.size.y - kIcon - 8}, {0.5f, 0}},
                             kIconCaptionSize, theme::textOnDark, mv::TextAnchor::MiddleCenter);
    auto* follow = object.AddComponent<SpriteCaption>();
    follow->image = state->ref<mv::Image>();
    follow->label = caption.ref<mv::Label>();
    follow->icon = icon->ref<mv::Image>();
    follow->captions = std::move(captions);
    return *state;
}

// The plate's title size: as authored, or with larger text the largest down to the body's
// size at which the longest word of every organelle's name keeps to one line `width` wide.
int TitleSize(ExplorerBuild& b, const nlohmann::json& names, float width) {
    constexpr int kTitleSize = 30;
    if (!Grown(b.engine)) return kTitleSize;
    std::vector<std::string> words;
    for (const auto& entry : names)
        if (entry.is_object()) {
            std::istringstream split(entry.value("name", std::string()));
            for (std::string word; split >> word;) words.push_back(word);
        }
    for (int size = kTitleSize; size > kPlateTextSize; --size) {
        const int drawn = ui::Drawn(b.engine, size);
        if (std::all_of(words.begin(), words.end(), [&](const std::string& word) {
                return ui::EstimatedTextSize(word, drawn, 100000, true).x <= width;
            }))
            return size;
    }
    return kPlateTextSize;
}

}  // namespace

mv::GameObject& BuildExplorerButtons(ExplorerBuild& b) {
    MouseOrbit& orbit = b.orbit;
    const int l = b.language;
    const std::vector<std::pair<std::string, std::string>> mode = {{kEye, b.content.Caption(l, "freeView")},
                                                                   {kAim, b.content.Caption(l, "orbitView")}},
                                                          ruler = {{kRulerOff, b.content.Caption(l, "ruler")},
                                                                   {kRulerOn, "\u2713 " + b.content.Caption(l, "ruler")}},
                                                          half = {{kWhole, b.content.Caption(l, "halfModel")},
                                                                  {kHalf, b.content.Caption(l, "wholeModel")}};
    std::vector<std::string> iconCaptions;
    for (const auto* set : {&mode, &ruler, &half})
        for (const auto& c : *set) iconCaptions.push_back(c.second);
    const std::string helpCaption = b.content.Caption(l, "help"), creditsCaption = b.content.Caption(l, "credits");
    const float width = ColumnWidth(b, {helpCaption, creditsCaption}, iconCaptions);

    auto& column = ui::Object(b.engine, &b.canvas, "btnAim");
    auto& columnRect = ui::Rect(column, Place{{0, 1}, {kColumnX, kColumnTop}, {width, 5 * kStep}, {0, 1}});
    // With larger text the rows may outgrow the room beside the top row and the course strip:
    // they then scroll in the column (the cell view's layout sets the column's height).
    mv::GameObject* rows = &column;
    if (Grown(b.engine)) {
        auto* list = column.AddComponent<mv::ScrollList>();
        column.AddComponent<mv::Image>()->color = glm::vec4(0.0f);  // takes drags and the wheel
        rows = &ui::Object(b.engine, &column, "btnAimRows");
        list->content = ui::Rect(*rows, Place{{0, 1}, {0, 0}, {width, 5 * kStep}, {0, 1}}).ref<mv::RectTransform>();
    }
    float y = 0.0f;
    auto next = [&](float height) {
        Place p{{0, 1}, {0, -y}, {width, height}, {0, 1}};
        y += height + 8.0f;
        return p;
    };
    auto textRow = [&](const std::string& name, const std::string& caption, std::function<void()> onClick) {
        const float h = Grown(b.engine) ? ui::FittedButtonSize(b.engine, caption, kTextButtonSize, {width, kButton}, width).y
                                        : kButton;
        auto& button = ui::Button(b.engine, rows, name, caption, next(h), std::move(onClick));
        if (auto* label = ui::CaptionOf(button.gameObject())) label->fontSize = kTextButtonSize;
    };
    textRow("ShowHelp", helpCaption, [&orbit] { orbit.ShowHelp(); });
    textRow("ShowCredits", creditsCaption, [&orbit] { orbit.ShowCredits(); });

    const float modeHeight = IconRowHeight(b, width, mode);
    auto& aim = ui::Object(b.engine, rows, "modeButton");
    ui::Rect(aim, next(modeHeight));
    orbit.eyeSprite = kEye;
    orbit.aimSprite = kAim;
    orbit.movementModeIcon = IconButton(b, aim, "ChangeMovementMode", Place{{0, 1}, {0, 0}, {width, modeHeight}, {0, 1}},
                                        [&orbit] { orbit.ChangeMovementMode(); }, kEye, mode)
                                 .ref<mv::Image>();

    orbit.rulerBtnSprite = {kRulerOff, kRulerOn};
    orbit.rulerBtnIcon = IconButton(b, *rows, "rulerBtnIcon", next(IconRowHeight(b, width, ruler)),
                                    [&orbit] { orbit.ToggleMeasures(); }, kRulerOff, ruler)
                             .ref<mv::Image>();
    orbit.halfBtnSprite = {kWhole, kHalf};
    orbit.halfBtnIcon = IconButton(b, *rows, "halfBtnIcon", next(IconRowHeight(b, width, half)),
                                   [&orbit] { orbit.ShowOtherModel(); }, kWhole, half)
                            .ref<mv::Image>();
    orbit.rulerBtnIcon->gameObject().SetActive(false);
    orbit.halfBtnIcon->gameObject().SetActive(false);
    if (rows != &column) rows->GetComponent<mv::RectTransform>()->sizeDelta.y = y - 8.0f;
    columnRect.sizeDelta.y = std::max(5 * kStep, y);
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
    // With larger text the banner goes in the list after the facts, so that the window of
    // the plate is all text.
    const bool grown = Grown(b.engine);
    const int body = ui::Drawn(b.engine, kPlateTextSize);
    const float bannerHeight = std::max(100.0f, ui::EstimatedTextSize(bannerText, body, inner - 24).y + 8);
    const float portraitBanner = std::max(72.0f, ui::EstimatedTextSize(bannerText, body, portraitInner - 24).y + 8);
    const float bannerInStack = grown ? bannerHeight + 8 : 0.0f;
    const auto& names = b.content.organelles[l];
    const int titleSize = TitleSize(b, names, narrow);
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
        const float own = grown ? ui::EstimatedTextSize(info.name, ui::Drawn(b.engine, titleSize), narrow, true).y
                                : ui::EstimatedTextHeight(info.name, ui::Drawn(b.engine, titleSize), narrow, true);
        titleHeight = std::max(titleHeight, own);
        // With larger text each name takes only its own lines, for more of the text in view.
        if (grown) info.titleHeight = own;
    }
    for (auto& info : orbit.organelleInfo)
        if (!info.name.empty())
            info.textHeight =
                (grown ? info.titleHeight : titleHeight) + 4 +
                ui::EstimatedTextHeight(info.description + "\n" + info.measure + "\n\n" + info.facts, body, narrow) +
                bannerInStack;

    auto& plate = ui::Panel(b.engine, &b.canvas, "infoPanel",
                            Place{{0, 1}, {kColumnX + 168, -128}, {kPlateWidth, 470}, {0, 1}}, theme::plate);
    ui::Portrait(plate,
                 Place{{0.5f, 0}, {0, kPortraitPlateBottom}, {kPortraitPlateWidth, kPortraitPlateHeight}, {0.5f, 0}});
    auto& scroll = ui::Object(b.engine, &plate, "infoScroll");
    ui::Rect(scroll, Stretch{16, grown ? 12 : 12 + bannerHeight + 8, 16, 8});
    ui::Portrait(scroll, Stretch{16, grown ? 12 : 12 + portraitBanner + 8, 16, 8});
    auto* list = scroll.AddComponent<mv::ScrollList>();
    scroll.AddComponent<mv::Image>()->color = glm::vec4(0.0f);  // takes drags and the wheel
    // As wide as the list in either orientation; ShowInfo makes it as tall as its contents.
    auto& stack = ui::Object(b.engine, &scroll, "infoStack");
    auto& stackRect = ui::Rect(stack, Place{{0.5f, 1}, {0, 0}, {0, 330}, {0.5f, 1}});
    stackRect.anchorMin = {0, 1};
    stackRect.anchorMax = {1, 1};
    list->content = stackRect.ref<mv::RectTransform>();
    orbit.infoScroll = list->ref<mv::ScrollList>();

    auto& title = ui::Text(b.engine, &stack, "infoTitle", "", Place{}, titleSize, theme::textOnDark);
    ui::Rect(title.gameObject(), Place{{0.5f, 1}, {0, 0}, {0, titleHeight}, {0.5f, 1}}).anchorMin = {0, 1};
    title.gameObject().GetComponent<mv::RectTransform>()->anchorMax = {1, 1};
    title.wrap = true;
    title.bold = true;
    // Its box is as tall as the longest name needs; a short name starts at its top, in view.
    if (Grown(b.engine)) title.alignment = mv::TextAnchor::UpperLeft;
    orbit.infoTitle = title.ref<mv::Label>();
    // Description, measure and facts between the title and the banner.
    auto& text = ui::Text(b.engine, &stack, "infoText", "", Place{}, kPlateTextSize, theme::textOnDark,
                          mv::TextAnchor::UpperLeft);
    ui::Rect(text.gameObject(), Stretch{0, bannerInStack, 0, titleHeight + 4});
    text.wrap = true;
    text.raycastTarget = false;
    orbit.infoText = text.ref<mv::Label>();

    // The sibling-app banner at the plate's foot (with larger text, at the foot of the list);
    // it opens the store page only while the plate is open.
    auto& ad = ui::Panel(b.engine, grown ? &stack : &plate, "GoToURL",
                         Place{{0.5f, 0}, {0, grown ? 0.0f : 12.0f}, {0, bannerHeight}, {0.5f, 0}}, theme::primary);
    auto* adRect = ad.GetComponent<mv::RectTransform>();
    adRect->anchorMin = {0, 0};
    adRect->anchorMax = {1, 0};
    adRect->sizeDelta.x = grown ? 0.0f : -32.0f;
    if (!grown) ui::Portrait(ad, Place{{0.5f, 0}, {0, 12}, {portraitInner, portraitBanner}, {0.5f, 0}});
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
