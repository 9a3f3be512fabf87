/*
 * Checks how marked-up text is split into spans that carry text, colour and boldness, and how
 * StripRichText removes the tags it accepts and leaves others as they are.
 */
#include "platform/ui/rich_text.h"

#include <gtest/gtest.h>

namespace mv {
namespace {

TEST(RichText, ColourAndBoldSpans) {
    auto spans = ParseRichText("Acertou <color=#FF7700>mitocôndria</color> e <b>núcleo</b>!", glm::vec4(1));
    // Plain text between tags makes spans of its own: "Acertou ", the coloured word, " e ", the
    // bold word and "!".
    ASSERT_EQ(spans.size(), 5u);
    EXPECT_EQ(spans[0].text, "Acertou ");
    EXPECT_EQ(spans[1].text, "mitocôndria");
    EXPECT_NEAR(spans[1].color.g, 0x77 / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(spans[1].color.b, 0.0f);
    EXPECT_EQ(spans[2].color, glm::vec4(1));
    EXPECT_TRUE(spans[3].bold);
    EXPECT_EQ(spans[3].text, "núcleo");
    EXPECT_FALSE(spans[4].bold);
}

TEST(RichText, NestedColoursRestoreTheOuterOne) {
    // The base colour is black, so the d after the last closing tag shows the return to it, while
    // c shows the return to red.
    auto spans = ParseRichText("<color=red>a<color=#00ff0080>b</color>c</color>d", glm::vec4(0, 0, 0, 1));
    ASSERT_EQ(spans.size(), 4u);
    EXPECT_EQ(spans[0].color, glm::vec4(1, 0, 0, 1));
    // The last two of the eight hex digits are the alpha: 80 is 128 of 255.
    EXPECT_NEAR(spans[1].color.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(spans[2].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(spans[3].color, glm::vec4(0, 0, 0, 1));
}

TEST(RichText, QuotedColourValue) {
    auto spans = ParseRichText("a <color=\"#FF7700\"> typed </color>b", glm::vec4(1));
    ASSERT_EQ(spans.size(), 3u);
    EXPECT_EQ(spans[1].text, " typed ");
    EXPECT_FLOAT_EQ(spans[1].color.r, 1.0f);
    EXPECT_EQ(StripRichText("<color=\"#FF7700\">x</color>"), "x");
}

TEST(RichText, MalformedTagsStayAsText) {
    const char* cases[] = {"1 < 2 and 3 > 2", "<color=#zzzzzz>x</color>", "</b>", "<u>under</u>", "open <b"};
    // Equal to the inputs entry by entry, so each string must come through unchanged.
    const char* stripped[] = {"1 < 2 and 3 > 2", "<color=#zzzzzz>x</color>", "</b>", "<u>under</u>", "open <b"};
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(StripRichText(cases[i]), stripped[i]) << cases[i];
}

}  // namespace
}  // namespace mv
