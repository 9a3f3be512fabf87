// Text layout with fixed figures: every character 10 px wide, lines 20 px with a 15 px
// ascent at size 16 (scaling with the size), so positions can be stated exactly.
#include "platform/backend/gl/text_layout.h"

#include <gtest/gtest.h>

namespace mv {
namespace {

class FixedMetrics : public FontMetrics {
public:
    float Advance(char32_t, int size, bool bold) override { return size * 10.0f / 16 + (bold ? 2 : 0); }
    float Kerning(char32_t, char32_t, int, bool) override { return 0; }
    float LineHeight(int size, bool) override { return size * 20.0f / 16; }
    float Ascent(int size, bool) override { return size * 15.0f / 16; }
};

std::vector<StyledChar> Plain(const char* s) { return StyleRichText(s, {1, 1, 1, 1}, false); }

std::u32string Line(const TextBlock& b, float baseline) {
    std::u32string s;
    for (auto& g : b.glyphs)
        if (g.pen.y == baseline) s.push_back(g.code);
    return s;
}

TEST(TextLayoutTest, WrapsAtSpacesAndBreaksWordsLongerThanTheBox) {
    FixedMetrics m;
    TextBlock b = LayoutText(Plain("aaa bbb cc"), {16, TextAnchor::UpperLeft, true}, {75, 200}, m);
    ASSERT_EQ(b.lines, 2);
    EXPECT_EQ(Line(b, 15), U"aaabbb");
    EXPECT_EQ(Line(b, 35), U"cc");
    EXPECT_EQ(b.glyphs[3].pen.x, 40);  // "bbb" after "aaa "
    EXPECT_EQ(b.size, glm::vec2(70, 40));

    b = LayoutText(Plain("abcdefgh"), {16, TextAnchor::UpperLeft, true}, {35, 200}, m);
    EXPECT_EQ(b.lines, 3);
    EXPECT_EQ(Line(b, 15), U"abc");
    EXPECT_EQ(Line(b, 55), U"gh");

    b = LayoutText(Plain("one\ntwo"), {16, TextAnchor::UpperLeft, false}, {10, 10}, m);
    EXPECT_EQ(b.lines, 2);
    EXPECT_EQ(Line(b, 35), U"two");

    b = LayoutText(Plain("aaa bbb"), {16, TextAnchor::UpperLeft, false}, {20, 200}, m);
    EXPECT_EQ(b.lines, 1);  // no wrapping: runs past the box
}

TEST(TextLayoutTest, AlignmentPlacesEachLineInTheBox) {
    FixedMetrics m;
    struct Case {
        TextAnchor anchor;
        glm::vec2 firstPen;  // of "ab" on the first line, in a 100 × 100 box, two lines
    } cases[] = {
        {TextAnchor::UpperLeft, {0, 15}},    {TextAnchor::UpperCenter, {40, 15}}, {TextAnchor::MiddleRight, {80, 45}},
        {TextAnchor::LowerCenter, {40, 75}}, {TextAnchor::LowerRight, {80, 75}},
    };
    for (auto& c : cases) {
        TextBlock b = LayoutText(Plain("ab\nabcd"), {16, c.anchor, true}, {100, 100}, m);
        ASSERT_EQ(b.glyphs.size(), 6u);
        EXPECT_EQ(b.glyphs[0].pen, c.firstPen) << static_cast<int>(c.anchor);
    }
    // With no box the anchor point is the origin: a centred label straddles it.
    TextBlock b = LayoutText(Plain("abcd"), {16, TextAnchor::MiddleCenter, false}, {0, 0}, m);
    EXPECT_EQ(b.glyphs[0].pen, glm::vec2(-20, 5));
}

TEST(TextLayoutTest, BoldWordsAdvanceByTheirOwnWidth) {
    FixedMetrics m;
    TextBlock b =
        LayoutText(StyleRichText("a<b>bc</b>d", {1, 1, 1, 1}, false), {16, TextAnchor::UpperLeft, true}, {500, 500}, m);
    ASSERT_EQ(b.glyphs.size(), 4u);
    EXPECT_FALSE(b.glyphs[0].bold);
    EXPECT_TRUE(b.glyphs[1].bold);
    EXPECT_EQ(b.glyphs[2].pen.x, 10 + 12);
    EXPECT_EQ(b.glyphs[3].pen.x, 10 + 12 + 12);
    EXPECT_EQ(b.size, glm::vec2(44, 20));
}

TEST(TextLayoutTest, BestFitTakesTheLargestSizeThatFits) {
    FixedMetrics m;
    TextStyle style{16, TextAnchor::UpperLeft, false};
    // 10 characters at 10/16 px per size unit: width 6.25 × size; fits 100 px up to size 16.
    EXPECT_EQ(BestFitSize(Plain("abcdefghij"), style, {100, 100}, 4, 60, m), 16);
    // Height limits too: one line at size s is 1.25 s tall.
    EXPECT_EQ(BestFitSize(Plain("ab"), style, {1000, 25}, 4, 60, m), 20);
    EXPECT_EQ(BestFitSize(Plain("abcdefghij"), style, {10, 10}, 8, 60, m), 8);  // nothing fits: the minimum
    style.wrap = true;
    // Wrapped into lines of whole words: "aaaa bbbb" fits 50 px wide at size 20 on two lines.
    EXPECT_EQ(BestFitSize(Plain("aaaa bbbb"), style, {50, 50}, 4, 60, m), 20);
}

}  // namespace
}  // namespace mv
