// The help screen's cells against the real font: every item's title and text, in the three
// languages and for both kinds of device, fit the boxes the layout gives them on the 16:9
// and 4:3 canvases and on the portrait one, at the sizes the screen draws them.
#include "scenes/explorer/help.h"

#include "platform/backend/gl/font_library.h"
#include "platform/backend/gl/styled_text.h"
#include "platform/backend/gl/text_layout.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace moravel {
namespace {

// The device name is used directly as a JSON key beside "title". A file that can't be read or
// parsed, or an item without either key, throws and fails the calling test instead of yielding a
// shorter list.
std::vector<HelpText> Items(const std::string& language, const char* device) {
    std::ifstream in(std::string(MORAVEL_SOURCE_DIR) + "/content/text/" + language + "/help.json");
    const auto help = nlohmann::json::parse(in);
    std::vector<HelpText> items;
    for (const auto& item : help.at("items")) items.push_back({item.at("title"), item.at(device)});
    return items;
}

// Measures the height the words take once laid out at the given width. The 10000-unit box height
// leaves ample room, so the result can exceed the real box and the caller can compare the two.
float Height(mv::FontLibrary& fonts, const std::string& text, int size, bool bold, float width) {
    return mv::LayoutText(mv::StyleRichText(text, glm::vec4(1.0f), bold), {size, mv::TextAnchor::UpperLeft, true},
                          {width, 10000.0f}, fonts)
        .size.y;
}

TEST(CellExplorerHelpTest, EveryCellHoldsItsWordsInEachLanguageAndScreenShape) {
    mv::FontLibrary fonts;
    std::string error;
    ASSERT_TRUE(fonts.Open(std::string(MORAVEL_SOURCE_DIR) + "/content", error)) << error;
    for (const char* language : {"en", "pt", "es"})
        for (const char* device : {"desktop", "touch"}) {
            const auto items = Items(language, device);
            for (glm::vec2 canvas : {glm::vec2(1280, 720), glm::vec2(1280, 960), glm::vec2(720, 1280)}) {
                // Only a canvas taller than wide gets the portrait shape: 720x1280 does, while
                // 1280x720 and 1280x960 share the other one.
                const HelpShape shape = HelpShapeFor(canvas.y > canvas.x);
                const auto slots = HelpLayout(items, shape);
                // Must hold before the loop below, which uses one index for both lists.
                ASSERT_EQ(slots.size(), items.size());
                const glm::vec2 area = HelpArea(canvas, shape);
                for (std::size_t i = 0; i < items.size(); ++i) {
                    // The canvas height is enough to name the canvas in a failure, as 720, 960 and
                    // 1280 all differ.
                    SCOPED_TRACE(std::string(language) + " " + device + " " + std::to_string(canvas.y) + " item " +
                                 std::to_string(i));
                    const glm::vec2 title = HelpTitleBox(slots[i], area), text = HelpTextBox(slots[i], area);
                    EXPECT_LE(Height(fonts, items[i].title, help::kTitleSize, true, title.x), title.y);
                    EXPECT_LE(Height(fonts, items[i].text, help::kTextSize, false, text.x), text.y);
                }
            }
        }
}

TEST(CellExplorerHelpTest, ItemsRunDownTheColumnsInReadingOrderAndFillThem) {
    for (bool portrait : {false, true}) {
        const HelpShape shape = HelpShapeFor(portrait);
        const auto slots = HelpLayout(Items("es", "desktop"), shape);
        int column = 0;
        float at = 0.0f;
        // Tops and bottoms are fractions of the column height. Slots of 0 to 0.4 and 0.4 to 1 fill
        // a column, and the next column must start at 0 again.
        for (const HelpSlot& slot : slots) {
            ASSERT_GE(slot.column, column);
            if (slot.column != column) {
                EXPECT_FLOAT_EQ(at, 1.0f);  // the previous column was filled to its foot
                column = slot.column, at = 0.0f;
            }
            // Each slot starts where the last one ended, so neither a gap nor an overlap passes.
            EXPECT_FLOAT_EQ(slot.top, at);
            EXPECT_GT(slot.bottom, slot.top);
            at = slot.bottom;
        }
        // The loop checks a column's foot only when the next one begins, so the last column is
        // checked here. An empty layout fails too, with 0.
        EXPECT_FLOAT_EQ(at, 1.0f);
        EXPECT_EQ(column, shape.columns - 1);
    }
}

}  // namespace
}  // namespace moravel
