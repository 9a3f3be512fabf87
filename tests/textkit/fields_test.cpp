// Fields as the app reads replies and the server reads forms: trimming, splitting, integers.
#include "textkit/fields.h"

#include <gtest/gtest.h>

namespace textkit {
namespace {

// Pins down how raw text becomes values: Trim narrows a view, Split cuts at a whole separator, and
// ParseInt accepts the entire text or nothing. ParseInt does not trim, so text with spaces around
// it must go through Trim first.
TEST(Fields, TrimViewsTheTextWithoutAsciiSpace) {
    const std::string text = " \t12#3\r\n";
    std::string_view trimmed = Trim(text);
    EXPECT_EQ(trimmed, "12#3");
    EXPECT_EQ(trimmed.data(), text.data() + 2);  // a view, no copy
    EXPECT_EQ(Trim("\v\f "), "");
    // A UTF-8 no-break space is not ASCII space and stays. The literal is split because "\xA0a"
    // would read as one longer hex escape.
    EXPECT_EQ(Trim("\xC2\xA0"
                   "a"),
              "\xC2\xA0"
              "a");
}

TEST(Fields, SplitKeepsEmptyFieldsAndTakesLongSeparators) {
    using Fields = std::vector<std::string>;
    EXPECT_EQ(Split("0#12##0", "#"), (Fields{"0", "12", "", "0"}));
    // Two separators give three fields, the last one empty.
    EXPECT_EQ(Split("a||b||", "||"), (Fields{"a", "b", ""}));
    EXPECT_EQ(Split("a|b", "||"), (Fields{"a|b"}));
    EXPECT_EQ(Split("", "@"), (Fields{""}));
    EXPECT_EQ(Split("a#b", ""), (Fields{"a#b"}));  // nothing to split by
}

TEST(Fields, IntegersAreDigitsWithAnOptionalMinusWithin64Bits) {
    EXPECT_EQ(ParseInt("42"), 42);
    EXPECT_EQ(ParseInt("-7"), -7);
    EXPECT_EQ(ParseInt("007"), 7);
    EXPECT_EQ(ParseInt("9223372036854775807"), INT64_MAX);
    EXPECT_EQ(ParseInt("-9223372036854775808"), INT64_MIN);
    // 9223372036854775808 is one past the maximum and is refused, not wrapped or clamped.
    for (const char* bad : {"", "-", "+3", " 1", "1 ", "4.0", "1e3", "12a", "0x10", "9223372036854775808", "--1"})
        EXPECT_EQ(ParseInt(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace textkit
