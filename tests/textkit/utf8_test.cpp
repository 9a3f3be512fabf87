// UTF-8 checks and UTF-16 conversions, as the app's widgets and the server's form checks use them.
#include "textkit/utf8.h"
#include "textkit/hex.h"

#include <gtest/gtest.h>

namespace textkit {
namespace {

TEST(Utf, RoundTripsEveryPlane) {
    const std::string text = "Olá, célula! 细胞 \xF0\x9F\xA7\xAC e \xF4\x8F\xBF\xBF";
    std::u16string wide = Utf8ToUtf16(text);
    EXPECT_EQ(wide, u"Olá, célula! 细胞 \U0001F9EC e \U0010FFFF");
    EXPECT_EQ(Utf16ToUtf8(wide), text);
    EXPECT_TRUE(IsValidUtf8(text));
    EXPECT_TRUE(IsValidUtf8("\xEF\xBF\xBD"));  // U+FFFD itself is valid
}

TEST(Utf, ReplacesEachIllFormedSubsequenceOnce) {
    struct Case {
        std::string in;
        std::u16string out;
    };
    const Case cases[] = {
        {"a\x80z", u"a\uFFFDz"},                            // lone continuation byte
        {"\xC3", u"\uFFFD"},                                // truncated at the end
        {"\xE2\x82z", u"\uFFFDz"},                          // truncated three-byte sequence: one U+FFFD
        {"\xC0\xAF", u"\uFFFD\uFFFD"},                      // overlong "/"
        {"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},            // overlong, three bytes
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},            // encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
        {"\xFF"
         "b",
         u"\uFFFDb"},
        {"Jo\xE3o", u"Jo\uFFFDo"},  // Latin-1 text
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8ToUtf16(c.in), c.out) << HexEncode(c.in);
        EXPECT_FALSE(IsValidUtf8(c.in)) << HexEncode(c.in);
    }
}

TEST(Utf, UnpairedSurrogatesBecomeReplacements) {
    EXPECT_EQ(Utf16ToUtf8(std::u16string{u'a', char16_t(0xD800), u'b'}),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(Utf16ToUtf8(std::u16string{char16_t(0xDC00), char16_t(0xD83E)}), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

// The server's strict check of form values: the same refusals.
TEST(Utf, RefusesWhatTheServerMustNotStore) {
    EXPECT_TRUE(IsValidUtf8("João, núcleo, ¿qué? 细胞 \xF0\x9F\xA7\xAC"));
    for (const char* bad :
         {"\xC3", "\xC3\x28", "\xFF", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xF8\x88\x80\x80\x80"})
        EXPECT_FALSE(IsValidUtf8(bad)) << HexEncode(bad);
}

// The text widgets count characters in UTF-32: the same replacements, and nothing a widget
// writes back is malformed.
TEST(Utf, Utf32CountsCharactersAndWritesOnlyValidText) {
    EXPECT_EQ(Utf8ToUtf32("Olá \xF0\x9F\xA7\xAC"), U"Olá \U0001F9EC");
    EXPECT_EQ(Utf8ToUtf32("\xC0\xAF"), U"\uFFFD\uFFFD");  // an overlong "/" is not a slash
    EXPECT_EQ(Utf8ToUtf32("\xE2\x82z"), U"\uFFFDz");
    EXPECT_EQ(Utf32ToUtf8(U"núcleo \U0010FFFF"), "núcleo \xF4\x8F\xBF\xBF");
    EXPECT_EQ(Utf32ToUtf8(std::u32string{U'a', char32_t(0xD800), char32_t(0x110000)}), "a\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace textkit
