// The sheet a panel of the cell scene becomes at a larger text size: the whole canvas but a
// margin, its title and close button along the top, and under them a list that scrolls the
// panel's rows, so that texts grown past the screen are still reached by drag, wheel and the
// keyboard's focus.
#include "platform/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_list.h"
#include "scenes/cell/ui.h"
#include "scenes/ui_kit.h"

#include <algorithm>
#include <sstream>

namespace moravel {

namespace {

using ui::Place;
using ui::Stretch;
namespace theme = ui::theme;

constexpr float kInset = 8.0f;

}  // namespace

glm::vec2 SheetWidths() { return {1280.0f - 2 * kInset - 48, 720.0f - 2 * kInset - 48}; }

glm::vec2 SheetHeading(CellUi& ui, mv::GameObject& panel, const SheetHeader& header, glm::vec2 widths) {
    const glm::vec2 close = ui::FittedButtonSize(ui.engine, ui.texts["close"], theme::bodySize, {160, 96}, 400);
    // The title takes the room left of the close button, in each orientation; where a word of
    // it would not fit there, the whole width above the close button.
    struct Top {
        Place title, close;
        float height;
    };
    const int drawn = ui::Drawn(ui.engine, theme::titleSize);
    float longestWord = 0;
    {
        std::istringstream words(header.title);
        for (std::string word; words >> word;)
            longestWord = std::max(longestWord, ui::EstimatedTextSize(word, drawn, 100000).x);
    }
    auto top = [&](float width) {
        Top t;
        const float beside = width - 12 - close.x;
        const bool above = longestWord > beside;
        const float w = above ? width : beside;
        const float h = ui::FittedButtonSize(ui.engine, header.title, theme::titleSize, {0, 72}, w, 0).y;
        t.title = Place{{0, 1}, {24, -12}, {w, h}, {0, 1}};
        t.close = Place{{1, 1}, {-12, above ? -12 - h - 8 : -12}, close, {1, 1}};
        t.height = above ? 12 + h + 8 + close.y + 8 : 12 + std::max(close.y, h) + 8;
        return t;
    };
    const Top landscape = top(widths.x), portrait = top(widths.y);
    auto& title =
        ui::Text(ui.engine, &panel, header.titleName, header.title, landscape.title, theme::titleSize, theme::text);
    ui::Portrait(title.gameObject(), portrait.title);
    auto& button = ui::Button(ui.engine, &panel, header.closeName, ui.texts["close"], landscape.close, header.close,
                              theme::primary);
    button.cancelControl = true;
    ui::Portrait(button.gameObject(), portrait.close);
    return {landscape.height, portrait.height};
}

mv::GameObject& SheetRows(CellUi& ui, mv::GameObject& panel, const SheetHeader& header, float footer,
                          float portraitFooter) {
    ui::Rect(panel, Stretch{kInset, kInset, kInset, kInset});
    ui::Portrait(panel, Stretch{kInset, kInset, kInset, kInset});
    const glm::vec2 top = SheetHeading(ui, panel, header, SheetWidths());
    auto& scroll = ui::Object(ui.engine, &panel, header.titleName + "Scroll");
    ui::Rect(scroll, Stretch{0, footer, 0, top.x});
    ui::Portrait(scroll, Stretch{0, portraitFooter, 0, top.y});
    auto* list = scroll.AddComponent<mv::ScrollList>();
    scroll.AddComponent<mv::Image>()->color = glm::vec4(0.0f);  // a drag between the rows scrolls too
    auto& rows = ui::Object(ui.engine, &scroll, header.titleName + "Rows");
    auto& rect = ui::Rect(rows, Stretch{});
    rect.anchorMin.y = 1;
    rect.pivot = {0.5f, 1};
    rect.setAnchoredPosition({0, 0});
    list->content = rect.ref<mv::RectTransform>();
    return rows;
}

void SetSheetRowsHeight(mv::GameObject& rows, float landscape, float portrait) {
    auto* rect = rows.GetComponent<mv::RectTransform>();
    rect->sizeDelta = {0, landscape};
    rect->SetPortraitPlacement({{0, 1}, {1, 1}, {0.5f, 1}, {0, portrait}, {0, 0}});
}

}  // namespace moravel
