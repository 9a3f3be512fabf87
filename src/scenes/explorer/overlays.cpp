// The help and credits screens shown over the cell: an input-blocking panel, then the
// screen itself, composed from the content files as live text (nothing baked into pictures).
#include "explorer/mouse_orbit.h"
#include "platform/engine.h"
#include "platform/io/device.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_list.h"
#include "scenes/explorer/help.h"
#include "scenes/explorer/parts.h"
#include "scenes/ui_kit.h"

namespace moravel {

namespace {

using ui::Place;
using ui::Stretch;
namespace theme = ui::theme;

mv::Label& Wrapped(ExplorerBuild& b, mv::GameObject& parent, const std::string& name, const std::string& text,
                   const Place& place, int size, glm::vec4 colour = theme::text) {
    auto& label = ui::Text(b.engine, &parent, name, text, place, size, colour, mv::TextAnchor::UpperLeft);
    label.wrap = true;
    label.raycastTarget = false;
    return label;
}

std::string Str(const nlohmann::json& j, const char* key) {
    return j.is_object() ? j.value(key, std::string()) : std::string();
}

// Placements of one help item's cell, title band and text for a layout slot.
struct HelpCellPlaces {
    mv::RectTransform::Placement cell, title, text;
};

HelpCellPlaces PlacesOf(const HelpSlot& slot) {
    HelpCellPlaces p;
    const float column = 1.0f / static_cast<float>(slot.columns);
    // The gap is shared out so the outer cells line up with the area's edges.
    const float left = help::kGap * static_cast<float>(slot.column) / static_cast<float>(slot.columns);
    const float right =
        help::kGap * static_cast<float>(slot.columns - 1 - slot.column) / static_cast<float>(slot.columns);
    p.cell.anchorMin = {column * static_cast<float>(slot.column), 1.0f - slot.bottom};
    p.cell.anchorMax = {column * static_cast<float>(slot.column + 1), 1.0f - slot.top};
    p.cell.sizeDelta = {-(left + right), -help::kGap};
    p.cell.anchoredPosition = glm::vec2(left, help::kGap) + p.cell.sizeDelta * 0.5f;
    const float pad = help::kPadding;
    // A band across the top of the cell, as tall as the title's lines.
    p.title.anchorMin = {0.0f, 1.0f};
    p.title.anchorMax = {1.0f, 1.0f};
    p.title.pivot = {0.5f, 1.0f};
    p.title.sizeDelta = {-2 * pad, slot.titleHeight};
    p.title.anchoredPosition = {0.0f, -pad};
    p.text.anchorMin = glm::vec2(0.0f);
    p.text.anchorMax = glm::vec2(1.0f);
    p.text.sizeDelta = {-2 * pad, -(2 * pad + slot.titleHeight)};
    p.text.anchoredPosition = {0.0f, -slot.titleHeight * 0.5f};
    return p;
}

void PlaceBoth(mv::GameObject& object, const mv::RectTransform::Placement& landscape,
               const mv::RectTransform::Placement& portrait) {
    auto* rect = object.GetComponent<mv::RectTransform>();
    if (!rect) rect = object.AddComponent<mv::RectTransform>();
    rect->anchorMin = landscape.anchorMin;
    rect->anchorMax = landscape.anchorMax;
    rect->pivot = landscape.pivot;
    rect->sizeDelta = landscape.sizeDelta;
    rect->setAnchoredPosition(landscape.anchoredPosition);
    rect->SetPortraitPlacement(portrait);
}

// Help at a larger text size: the title and how to close the screen each take a row as tall
// as they need, and the items follow one under the other in a list that scrolls (a drag
// scrolls it, a tap still closes the screen).
void StackGrownHelp(ExplorerBuild& b, mv::GameObject& panel, mv::Label& title, mv::Label& close, mv::GameObject& area,
                    const std::vector<HelpText>& texts) {
    const float inset = help::kPanelInset, pad = help::kPadding;
    // The width words get in each orientation: the canvas less the panel's and the area's insets.
    const glm::vec2 width = glm::vec2(1280.0f, 720.0f) - 2 * inset - help::kAreaLeft - help::kAreaRight;
    auto height = [&](const std::string& text, int size, float w, bool bold = false) {
        return ui::EstimatedTextSize(text, ui::Drawn(b.engine, size), w, bold).y;
    };
    auto both = [](mv::GameObject& object, const ui::Place& landscape, const ui::Place& portrait) {
        ui::Rect(object, landscape);
        ui::Portrait(object, portrait);
    };
    const glm::vec2 titleHeight{height(title.text, theme::titleSize, width.x), height(title.text, theme::titleSize, width.y)};
    const glm::vec2 closeHeight{height(close.text, 24, width.x), height(close.text, 24, width.y)};
    both(title.gameObject(), Place{{0, 1}, {16, -2}, {width.x, titleHeight.x}, {0, 1}},
         Place{{0, 1}, {16, -2}, {width.y, titleHeight.y}, {0, 1}});
    close.alignment = mv::TextAnchor::MiddleLeft;
    both(close.gameObject(), Place{{0, 1}, {16, -2 - titleHeight.x - 4}, {width.x, closeHeight.x}, {0, 1}},
         Place{{0, 1}, {16, -2 - titleHeight.y - 4}, {width.y, closeHeight.y}, {0, 1}});
    const glm::vec2 top = 2.0f + titleHeight + 4.0f + closeHeight + 8.0f;
    ui::Rect(area, Stretch{help::kAreaLeft, help::kAreaBottom, help::kAreaRight, top.x});
    ui::Portrait(area, Stretch{help::kAreaLeft, help::kAreaBottom, help::kAreaRight, top.y});
    auto* list = area.AddComponent<mv::ScrollList>();
    area.AddComponent<mv::Image>()->color = glm::vec4(0.0f);  // takes the drags and the wheel
    auto& rows = ui::Object(b.engine, &area, "helpRows");
    auto& rowsRect = ui::Rect(rows, Stretch{});
    rowsRect.anchorMin.y = 1;
    rowsRect.pivot = {0.5f, 1};
    list->content = rowsRect.ref<mv::RectTransform>();
    glm::vec2 y{0.0f};
    const glm::vec2 words = width - 2 * pad;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string n = "helpItem[" + std::to_string(i) + "]";
        const glm::vec2 heading{height(texts[i].title, help::kTitleSize, words.x, true),
                                height(texts[i].title, help::kTitleSize, words.y, true)};
        const glm::vec2 text{height(texts[i].text, help::kTextSize, words.x),
                             height(texts[i].text, help::kTextSize, words.y)};
        const glm::vec2 cellHeight = heading + text + 3 * pad;
        auto& cell = ui::Object(b.engine, &rows, n);
        both(cell, Place{{0, 1}, {0, -y.x}, {width.x, cellHeight.x}, {0, 1}},
             Place{{0, 1}, {0, -y.y}, {width.y, cellHeight.y}, {0, 1}});
        auto* face = cell.AddComponent<mv::Image>();
        face->color = theme::field;
        face->raycastTarget = false;
        auto& label = Wrapped(b, cell, n + "Title", texts[i].title, Place{}, help::kTitleSize);
        label.bold = true;
        both(label.gameObject(), Place{{0, 1}, {pad, -pad}, {words.x, heading.x}, {0, 1}},
             Place{{0, 1}, {pad, -pad}, {words.y, heading.y}, {0, 1}});
        auto& body = Wrapped(b, cell, n + "Text", texts[i].text, Place{}, help::kTextSize);
        both(body.gameObject(), Place{{0, 1}, {pad, -2 * pad - heading.x}, {words.x, text.x}, {0, 1}},
             Place{{0, 1}, {pad, -2 * pad - heading.y}, {words.y, text.y}, {0, 1}});
        y += cellHeight + help::kGap;
    }
    rowsRect.sizeDelta = {0, y.x};
    rowsRect.SetPortraitPlacement({{0, 1}, {1, 1}, {0.5f, 1}, {0, y.y}, {0, 0}});
}

void BuildHelp(ExplorerBuild& b) {
    const auto& help = b.content.help[b.language];
    const bool desktop = b.engine.device().deviceClass == mv::DeviceClass::Desktop;
    const float inset = help::kPanelInset;
    auto& panel = ui::Panel(b.engine, &b.canvas, "helpPanel", Stretch{inset, inset, inset, inset},
                            glm::vec4(glm::vec3(theme::panel), 1.0f));  // opaque: nothing behind shows through
    panel.GetComponent<mv::Image>()->raycastTarget = false;
    // The title and how to close the screen share the top row, so the cells get the rest; in
    // portrait they take a row each.
    const HelpShape wide = HelpShapeFor(false), tall = HelpShapeFor(true);
    auto& title = ui::Text(b.engine, &panel, "helpTitle", Str(help, "title"),
                           Place{{0, 1}, {16, -2}, {560, 52}, {0, 1}}, theme::titleSize);
    ui::Portrait(title.gameObject(), Place{{0, 1}, {16, -2}, {680, 52}, {0, 1}});
    auto& close = ui::Text(b.engine, &panel, "helpClose", Str(help, desktop ? "close_desktop" : "close_touch"),
                           Place{{1, 1}, {-16, -2}, {640, 52}, {1, 1}}, 24, theme::text, mv::TextAnchor::MiddleRight);
    close.wrap = true;
    ui::Portrait(close.gameObject(), Place{{0, 1}, {16, -56}, {680, 52}, {0, 1}});
    auto& area = ui::Object(b.engine, &panel, "helpCells");
    ui::Rect(area, Stretch{help::kAreaLeft, help::kAreaBottom, help::kAreaRight, wide.areaTop});
    ui::Portrait(area, Stretch{help::kAreaLeft, help::kAreaBottom, help::kAreaRight, tall.areaTop});

    const auto& items = help.contains("items") ? help["items"] : nlohmann::json::array();
    std::vector<HelpText> texts;
    for (const auto& item : items) texts.push_back({Str(item, "title"), Str(item, desktop ? "desktop" : "touch")});
    if (ui::TextScale(b.engine) > 1.0f) {
        StackGrownHelp(b, panel, title, close, area, texts);
        panel.SetActive(false);
        b.orbit.helpPanel = panel.ref();
        return;
    }
    const std::vector<HelpSlot> slots = HelpLayout(texts, wide), portraitSlots = HelpLayout(texts, tall);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const HelpCellPlaces l = PlacesOf(slots[i]), p = PlacesOf(portraitSlots[i]);
        const std::string n = "helpItem[" + std::to_string(i) + "]";
        auto& cell = ui::Object(b.engine, &area, n);
        PlaceBoth(cell, l.cell, p.cell);
        auto* face = cell.AddComponent<mv::Image>();
        face->color = theme::field;
        face->raycastTarget = false;
        auto& heading = Wrapped(b, cell, n + "Title", texts[i].title, ui::Place{}, help::kTitleSize);
        heading.bold = true;
        PlaceBoth(heading.gameObject(), l.title, p.title);
        auto& text = Wrapped(b, cell, n + "Text", texts[i].text, ui::Place{}, help::kTextSize);
        PlaceBoth(text.gameObject(), l.text, p.text);
    }
    panel.SetActive(false);
    b.orbit.helpPanel = panel.ref();
}

void BuildCredits(ExplorerBuild& b) {
    const auto& credits = b.content.credits[b.language];
    // The screen darkens the cell beside a full-height column of text.
    auto& shade = ui::Panel(b.engine, &b.canvas, "creditsPanel", Stretch{}, glm::vec4(0, 0, 0, 0.6f));
    shade.GetComponent<mv::Image>()->raycastTarget = false;
    auto& column =
        ui::Panel(b.engine, &shade, "creditsColumn", Place{{0, 0.5f}, {0, 0}, {1240, 720}, {0, 0.5f}}, theme::panel);
    ui::Portrait(column, Stretch{});  // the whole canvas: every line, the closing hint too, on the column
    // Wide, so that the team, sources and libraries take few lines; in portrait the narrower
    // column is taller.
    const float w = 1200.0f, pw = 720.0f - 40;
    float y = -12.0f, py = -12.0f;
    // Where the lines outgrow the screen (a longer translation, a larger text size) they
    // scroll in the column: a drag scrolls them, a tap still closes the screen.
    auto* list = column.AddComponent<mv::ScrollList>();
    auto* lines = &ui::Object(b.engine, &column, "creditsRows");
    auto* linesRect = &ui::Rect(*lines, Stretch{});
    linesRect->anchorMin.y = 1;
    linesRect->pivot = {0.5f, 1};
    list->content = linesRect->ref<mv::RectTransform>();
    column.GetComponent<mv::Image>()->raycastTarget = true;  // takes the drags and the wheel
    auto add = [&](const std::string& name, const std::string& text, int size, bool bold) {
        if (text.empty()) return;
        const int drawn = ui::Drawn(b.engine, size);
        const float h = ui::EstimatedTextHeight(text, drawn, w, bold) * 0.9f;
        const float ph = ui::EstimatedTextHeight(text, drawn, pw, bold) * 0.9f;
        auto& label = Wrapped(b, *lines, name, text, Place{{0, 1}, {20, y}, {w, h}, {0, 1}}, size);
        ui::Portrait(label.gameObject(), Place{{0, 1}, {20, py}, {pw, ph}, {0, 1}});
        label.bold = bold;
        y -= h + 4.0f;
        py -= ph + 4.0f;
    };
    add("creditsTitle", Str(credits, "title"), theme::titleSize, true);
    const auto& team = credits.value("team", nlohmann::json::object());
    std::string roles;
    for (const auto& r : team.value("roles", nlohmann::json::array()))
        roles += (roles.empty() ? "" : "; ") + Str(r, "role") + ": " + Str(r, "names");
    add("creditsTeamHeading", Str(team, "heading"), 24, true);
    add("creditsTeam", Str(team, "note") + "\n" + roles + ".", 22, false);
    const auto& sources = credits.value("sources", nlohmann::json::object());
    add("creditsSourcesHeading", Str(sources, "heading"), 24, true);
    add("creditsSources", Str(sources, "text"), 22, false);
    const auto& libraries = credits.value("libraries", nlohmann::json::object());
    std::string libs;
    for (const auto& item : libraries.value("items", nlohmann::json::array()))
        libs += Str(item, "name") + " (" + Str(item, "licence") + ")  ";
    add("creditsLibrariesHeading", Str(libraries, "heading"), 24, true);
    add("creditsLibraries", libs, 22, false);
    add("creditsClose", b.content.Caption(b.language, "creditsClose"), 22, false);
    linesRect->sizeDelta = {0, -y + 8};
    linesRect->SetPortraitPlacement({{0, 1}, {1, 1}, {0.5f, 1}, {0, -py + 8}, {0, 0}});
    shade.SetActive(false);
    b.orbit.creditsPanel = shade.ref();
}

}  // namespace

void BuildOverlays(ExplorerBuild& b) {
    // Takes every press while an overlay is up, so nothing under it reacts.
    auto& block = ui::Panel(b.engine, &b.canvas, "panelBlock", Stretch{}, glm::vec4(0, 0, 0, 0.0f));
    block.SetActive(false);
    b.orbit.panelBlock = block.ref();
    BuildHelp(b);
    BuildCredits(b);
}

}  // namespace moravel
