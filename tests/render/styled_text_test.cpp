// Styled characters from rich text: tags hidden, colours and bold applied, alpha kept.
#include "platform/backend/gl/styled_text.h"

#include <gtest/gtest.h>

namespace mv {
namespace {

TEST(StyledTextTest, TagsAreHiddenAndStyleTheirCharacters) {
    const glm::vec4 half{1, 1, 1, 0.5f};
    auto chars = StyleRichText("a<color=#ff0000>b<b>c</b></color>d", half, false);
    ASSERT_EQ(PlainText(chars), U"abcd");
    EXPECT_EQ(chars[0].color, half);
    EXPECT_EQ(chars[1].color, glm::vec4(1, 0, 0, 0.5f));  // a fading label fades its tagged words
    EXPECT_FALSE(chars[1].bold);
    EXPECT_TRUE(chars[2].bold);
    EXPECT_EQ(chars[3].color, half);
    EXPECT_TRUE(StyleRichText("x", half, true)[0].bold);
}

TEST(StyledTextTest, CourseCharactersDecodeAndBrokenBytesShowAsReplacement) {
    EXPECT_EQ(PlainText(StyleRichText("Ação α→β ɤ »", {1, 1, 1, 1}, false)), U"Ação α→β ɤ »");
    EXPECT_EQ(PlainText(StyleRichText("a\xC3", {1, 1, 1, 1}, false)), U"a\uFFFD");
    EXPECT_EQ(PlainText(StyleRichText("<colour=red>", {1, 1, 1, 1}, false)), U"<colour=red>");
}

}  // namespace
}  // namespace mv
