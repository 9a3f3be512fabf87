// The text helpers behind every reply: decimals on the wire and UTF-8 checks.
#include "core/text.h"

#include <gtest/gtest.h>

namespace moravel::server {
namespace {

// Rounds to two places, then drops trailing zeros: 85.5 keeps one place and 100 loses its point.
// 0.005 gives "0.01" because the nearest double lies slightly above it.
TEST(TextTest, DecimalsUseAPointAndAtMostTwoPlaces) {
    const std::pair<double, const char*> cases[] = {{66.666666, "66.67"}, {85.5, "85.5"},    {100, "100"},   {0, "0"},
                                                    {-1, "-1"},           {33.333, "33.33"}, {0.005, "0.01"}};
    for (auto [v, text] : cases) EXPECT_EQ(FormatDecimal(v), text) << v;
}

// The whole string must be digits with at most one point.
TEST(TextTest, UnsignedDecimalsAreReadWithoutTheLocale) {
    EXPECT_EQ(ParseUnsignedDecimal("85.5"), 85.5);
    EXPECT_EQ(ParseUnsignedDecimal("1.00"), 1.0);
    EXPECT_EQ(ParseUnsignedDecimal("7"), 7.0);
    for (const char* bad : {"", ".", "1,5", "-1", "1.2.3", "1e3", " 1", "0x10"})
        EXPECT_FALSE(ParseUnsignedDecimal(bad)) << bad;
}

TEST(TextTest, Utf8IsCheckedStrictly) {
    EXPECT_TRUE(IsValidUtf8("João, núcleo, ¿qué? 细胞 \xF0\x9F\xA7\xAC"));
    // In order: a sequence cut short, a wrong continuation byte, a byte UTF-8 never uses, an
    // overlong form, a surrogate and a code point above U+10FFFF.
    for (const char* bad : {"\xC3", "\xC3\x28", "\xFF", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"})
        EXPECT_FALSE(IsValidUtf8(bad)) << bad;
}

}  // namespace
}  // namespace moravel::server
