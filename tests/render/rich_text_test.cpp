// Rich-text markup: which tags style the text, and which are shown as typed.
#include "platform/backend/sdl/rich_text.h"

#include <gtest/gtest.h>

namespace mv {
namespace {

const glm::vec4 kWhite{1, 1, 1, 1};

TEST(RichTextTest, TagsAreHiddenAndStyleTheirCharacters) {
    // The nesting matters: "c" must keep the red of the outer tag while the inner one makes it
    // bold.
    auto chars = ParseRichText("a<color=#ff0000>b<b>c</b></color><size=30>d</size>e", kWhite, false);
    ASSERT_EQ(PlainText(chars), U"abcde");
    EXPECT_EQ(chars[0].color, kWhite);
    EXPECT_EQ(chars[1].color, glm::vec4(1, 0, 0, 1));
    EXPECT_FALSE(chars[1].bold);
    EXPECT_TRUE(chars[2].bold);
    EXPECT_EQ(chars[2].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(chars[3].size, 30);
    EXPECT_EQ(chars[3].color, kWhite);
    // Size 0 means that no size tag applies, so "e" shows that the closing tag ended the 30.
    EXPECT_EQ(chars[4].size, 0);
}

TEST(RichTextTest, ColourValues) {
    struct Case {
        const char* text;
        // Without alpha digits the colour is opaque; with them 80 hex is 128, hence 128 / 255. The
        // comparison is exact, with no tolerance.
        glm::vec4 color;
    } cases[] = {
        {"<color=#00ff0080>x</color>", {0, 1, 0, 128 / 255.0f}},
        {"<color=#0000FF>x</color>", {0, 0, 1, 1}},
        {"<color=yellow>x</color>", {1, 1, 0, 1}},
        {"<color=\"#ff0000\">x</color>", {1, 0, 0, 1}},
    };
    for (auto& c : cases) {
        auto chars = ParseRichText(c.text, kWhite, false);
        ASSERT_EQ(PlainText(chars), U"x") << c.text;
        EXPECT_EQ(chars[0].color, c.color) << c.text;
    }
}

TEST(RichTextTest, MalformedTagsAreShownAsTyped) {
    for (const char* text : {"<color=#ff00>x", "<colour=#ff0000>x", "a < b", "</b>x", "<size=0>x", "<b",
                             "<color=#gg0000>x"}) {
        auto chars = ParseRichText(text, kWhite, false);
        std::u32string plain = PlainText(chars);
        // Comparing bytes with characters works because these texts are plain ASCII:
        // "<color=#ff00>x" is 14 of both when nothing is hidden.
        EXPECT_EQ(plain.size(), std::string(text).size()) << text;
        for (auto& c : chars) EXPECT_EQ(c.color, kWhite) << text;
    }
    // An unclosed tag styles the rest of the text.
    auto chars = ParseRichText("<b>bold", kWhite, false);
    EXPECT_EQ(PlainText(chars), U"bold");
    EXPECT_TRUE(chars.back().bold);
}

// A broken sequence gives one replacement character however many bytes it has, and decoding goes
// on after it, which the trailing "z" proves. That letter is also no hex digit, so it cannot be
// taken into the escape before it.
TEST(RichTextTest, Utf8DecodesAndBrokenBytesBecomeReplacementCharacters) {
    EXPECT_EQ(PlainText(ParseRichText("Ação α→β ɤ »", kWhite, false)), U"Ação α→β ɤ »");
    EXPECT_EQ(PlainText(ParseRichText("a\xC3", kWhite, false)), U"a\uFFFD");       // cut short
    EXPECT_EQ(PlainText(ParseRichText("\xC0\xAFz", kWhite, false)), U"\uFFFDz");  // overlong '/'
    // ED A0 80 would decode to D800, the first surrogate, which UTF-8 does not allow; its three
    // bytes become one replacement.
    EXPECT_EQ(PlainText(ParseRichText("\xED\xA0\x80z", kWhite, false)), U"\uFFFDz");  // surrogate
    EXPECT_EQ(PlainText(ParseRichText("\xFFz", kWhite, false)), U"\uFFFDz");
}

}  // namespace
}  // namespace mv
