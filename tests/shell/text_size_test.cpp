// The text size setting's steps and bounds, as the menu row and a damaged preference meet them.
#include "shell/text_size.h"

#include "platform/io/prefs.h"
#include "shell/pref_keys.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace moravel {
namespace {

TEST(TextSizeTest, StepsRunUpToTwiceTheSizeThenBackAndStoredValuesStayInBounds) {
    const std::pair<int, int> steps[] = {{100, 125}, {125, 150}, {150, 175}, {175, 200}, {200, 100}, {130, 150}};
    for (auto [from, to] : steps) EXPECT_EQ(NextTextScale(from), to) << from;

    mv::Prefs prefs((std::filesystem::temp_directory_path() / "moravel-text-size-unused.prefs").string());
    EXPECT_EQ(StoredTextScale(prefs), 100);  // none stored
    for (auto [stored, read] : {std::pair{150, 150}, {20, 100}, {900, 200}}) {
        prefs.SetInt(keys::textScale, stored);  // as a damaged or hand-edited file may hold
        EXPECT_EQ(StoredTextScale(prefs), read) << stored;
    }
    StoreTextScale(prefs, 250);
    EXPECT_EQ(prefs.GetInt(keys::textScale), 200);
    EXPECT_EQ(TextScaleCaption("Text size: %1 %", 175), "Text size: 175 %");
}

}  // namespace
}  // namespace moravel
