// The help and credits screens shown over the cell: an input-blocking panel, then the
// screen itself, composed from the content files as live text (nothing baked into pictures).
#include "explorer/mouse_orbit.h"
#include "platform/engine.h"
#include "platform/io/device.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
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

void BuildHelp(ExplorerBuild& b) {
    const auto& help = b.content.help[b.language];
    const bool desktop = b.engine.device().deviceClass == mv::DeviceClass::Desktop;
    const float inset = help::kPanelInset;
    auto& panel = ui::Panel(b.engine, &b.canvas, "helpPanel", Stretch{inset, inset, inset, inset},
                            glm::vec4(glm::vec3(theme::panel), 1.0f));  // opaque: nothing behind shows through
    panel.GetComponent<mv::Image>()->raycastTarget = false;
    // The title and how to close the screen share the top row, so the cells get the rest.
    ui::Text(b.engine, &panel, "helpTitle", Str(help, "title"), Place{{0, 1}, {16, -2}, {560, 52}, {0, 1}},
             theme::titleSize);
    ui::Text(b.engine, &panel, "helpClose", Str(help, desktop ? "close_desktop" : "close_touch"),
             Place{{1, 1}, {-16, -2}, {640, 52}, {1, 1}}, 24, theme::text, mv::TextAnchor::MiddleRight)
        .wrap = true;
    auto& area = ui::Object(b.engine, &panel, "helpCells");
    ui::Rect(area, Stretch{help::kAreaLeft, help::kAreaBottom, help::kAreaRight, help::kAreaTop});

    const auto& items = help.contains("items") ? help["items"] : nlohmann::json::array();
    std::vector<HelpText> texts;
    for (const auto& item : items) texts.push_back({Str(item, "title"), Str(item, desktop ? "desktop" : "touch")});
    const std::vector<HelpSlot> slots = HelpLayout(texts);
    const float column = 1.0f / help::kColumns;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const HelpSlot& slot = slots[i];
        const std::string n = "helpItem[" + std::to_string(i) + "]";
        auto& cell = ui::Object(b.engine, &area, n);
        auto* rect = cell.AddComponent<mv::RectTransform>();
        rect->anchorMin = {column * slot.column, 1.0f - slot.bottom};
        rect->anchorMax = {column * (slot.column + 1), 1.0f - slot.top};
        // The gap is shared out so the outer cells line up with the area's edges.
        const float left = help::kGap * slot.column / help::kColumns;
        const float right = help::kGap * (help::kColumns - 1 - slot.column) / help::kColumns;
        rect->setOffsetMin({left, help::kGap});
        rect->setOffsetMax({-right, 0.0f});
        auto* face = cell.AddComponent<mv::Image>();
        face->color = theme::field;
        face->raycastTarget = false;
        const float pad = help::kPadding;
        auto& title = Wrapped(b, cell, n + "Title", texts[i].title, Place{}, help::kTitleSize);
        title.bold = true;
        // A band across the top of the cell, as tall as the title's lines.
        auto* band = title.gameObject().GetComponent<mv::RectTransform>();
        band->anchorMin = {0.0f, 1.0f};
        band->anchorMax = {1.0f, 1.0f};
        band->pivot = {0.5f, 1.0f};
        band->sizeDelta = {-2 * pad, slot.titleHeight};
        band->setAnchoredPosition({0.0f, -pad});
        auto& text = Wrapped(b, cell, n + "Text", texts[i].text, Place{}, help::kTextSize);
        ui::Rect(text.gameObject(), Stretch{pad, pad, pad, pad + slot.titleHeight});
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
    column.GetComponent<mv::Image>()->raycastTarget = false;
    // Wide enough for the team, sources and libraries to fit one screen with the closing hint.
    const float w = 1200.0f;
    float y = -12.0f;
    auto add = [&](const std::string& name, const std::string& text, int size, bool bold) {
        if (text.empty()) return;
        const float h = EstimatedHeight(text, size, w) * 0.9f;
        Wrapped(b, column, name, text, Place{{0, 1}, {20, y}, {w, h}, {0, 1}}, size).bold = bold;
        y -= h + 4.0f;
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
