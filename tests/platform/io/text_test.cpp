/*
 * Pins down the text helpers used for form posts, server replies and numbers. The expected values
 * are exact bytes, because both the escaping and the number formats end up in text that other
 * programs read. The last test repeats the number checks under a decimal-comma locale, set up by a
 * fixture that changes process-wide state and restores it afterwards.
 */
#include "platform/io/text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <locale>

#include <unistd.h>

namespace mv {
namespace {

TEST(FormEscape, KeepsTheFormSafeSetAndEscapesTheRest) {
    struct Case {
        std::string in, out;
    };
    // Escaping works on bytes: ã is C3 A3 in UTF-8 and gives %C3%A3. A space becomes a plus, so a
    // real plus has to become %2B to stay distinct.
    const Case cases[] = {
        {"João Silva", "Jo%C3%A3o+Silva"},
        {"AZaz09*-._", "AZaz09*-._"},
        {"~!'()", "%7E%21%27%28%29"},
        {"a+b&c=d%e/f?g#h@i", "a%2Bb%26c%3Dd%25e%2Ff%3Fg%23h%40i"},
        {"\r\n\t", "%0D%0A%09"},
        {std::string("\0\xff", 2), "%00%FF"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(FormEscape(c.in), c.out) << c.in;
}

TEST(TrimAndSplit, FollowReplyConventions) {
    EXPECT_EQ(Trim("  \t0#1@\r\n"), "0#1@");
    EXPECT_EQ(Trim("\xC2\xA0x\xC2\xA0"), "\xC2\xA0x\xC2\xA0");  // no-break space is content
    EXPECT_EQ(Trim(" \n "), "");
    // Three separators give four fields; empty ones are kept, so the position of a field never
    // shifts. An empty text is one empty field, not zero fields.
    EXPECT_EQ(Split("0#12##0", '#'), (std::vector<std::string>{"0", "12", "", "0"}));
    EXPECT_EQ(Split("a@", '@'), (std::vector<std::string>{"a", ""}));
    EXPECT_EQ(Split("", '#'), (std::vector<std::string>{""}));
}

TEST(Numbers, ParseOnlyWholeDecimalText) {
    EXPECT_EQ(ParseDouble("7.5"), 7.5);
    EXPECT_EQ(ParseDouble("-1"), -1.0);
    EXPECT_EQ(ParseDouble("+0.25"), 0.25);
    EXPECT_EQ(ParseDouble("1e2"), 100.0);
    EXPECT_EQ(ParseDouble(".5"), 0.5);
    // The whole text must be a finite decimal number: surrounding spaces, a comma, a second sign,
    // hex, and 1e999, which overflows a double, are all rejected.
    for (const char* bad : {"", "7,5", " 7.5", "7.5 ", "1.2.3", "abc", "inf", "nan", "1e999", "+", "+-1", "0x10"})
        EXPECT_EQ(ParseDouble(bad), std::nullopt) << bad;
    EXPECT_EQ(ParseInt("42"), 42);
    EXPECT_EQ(ParseInt("-7"), -7);
    EXPECT_EQ(ParseInt("+3"), 3);
    // 2147483648 is one more than the largest 32-bit int and must fail rather than wrap.
    for (const char* bad : {"", "4.0", "2147483648", "12a", " 1"}) EXPECT_EQ(ParseInt(bad), std::nullopt) << bad;
}

TEST(Numbers, FormatShortestAndFixed) {
    EXPECT_EQ(FormatDouble(1.0), "1");
    EXPECT_EQ(FormatDouble(0.1), "0.1");
    // Formatted as a float, not widened first: the same value as a double would need
    // 0.10000000149011612.
    EXPECT_EQ(FormatFloat(0.1f), "0.1");
    EXPECT_EQ(FormatFloat(-2.75f), "-2.75");
    EXPECT_EQ(FormatFixed(7.5, 2), "7.50");
    EXPECT_EQ(FormatFixed(1.0, 1), "1.0");
}

// The web build formats numbers without to_chars; it must write what to_chars writes (10 as
// "10", not "1e+01", on the wire and in labels).
TEST(Numbers, StreamFormattingMatchesToChars) {
    // The list covers the switch between fixed and exponent notation, negative zero, and the
    // smallest and largest doubles.
    for (double d : {10.0, 100.0, 85.5, 70.0, 1.0, 0.1, -2.75, 1e20, 1e21, 123456789.0, 0.0001, 0.001, 1.0 / 3.0, -0.0,
                     0.0, 5e-324, 1.7976931348623157e308, 2.5e-7, 1234.5678})
        EXPECT_EQ(FormatShortestWithStreams(d), FormatDouble(d)) << d;
    for (float f : {10.0f, 180.0f, 4.0f, 0.1f, 0.10169491f, 1e10f, 3.4028235e38f, 1e-7f, 16777216.0f, 2.5f})
        EXPECT_EQ(FormatShortestWithStreams(f), FormatFloat(f)) << f;
}

// A decimal-comma locale must change nothing. Debian ships the pt_BR definition; it is
// compiled into a private folder so the test needs no system-wide locale.
class CommaLocale : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("moravel-locale-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
        std::string build = "localedef -i pt_BR -f UTF-8 " + (dir_ / "pt_BR.UTF-8").string() + " >/dev/null 2>&1";
        if (std::system(build.c_str()) == 0) {
            // glibc looks for locales in LOCPATH, so it must be set before setlocale asks for the
            // one just built.
            setenv("LOCPATH", dir_.c_str(), 1);
            cLocale_ = std::setlocale(LC_NUMERIC, "pt_BR.UTF-8") != nullptr;
        }
        // The C++ global locale with a comma point, whether or not the C one exists.
        struct Comma : std::numpunct<char> {
            char do_decimal_point() const override { return ','; }
        };
        // The locale owns the facet and deletes it, so the bare new does not leak. The old global
        // locale is kept for TearDown.
        previous_ = std::locale::global(std::locale(std::locale::classic(), new Comma));
    }
    void TearDown() override {
        std::setlocale(LC_NUMERIC, "C");
        std::locale::global(previous_);
        unsetenv("LOCPATH");
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
    bool cLocale_ = false;
    std::locale previous_;
};

TEST_F(CommaLocale, NumbersKeepThePoint) {
    if (cLocale_) {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f", 7.5);
        ASSERT_STREQ(text, "7,5") << "the locale is not in force, so the test proves nothing";
    }
    EXPECT_EQ(ParseDouble("7.5"), 7.5);
    EXPECT_EQ(ParseDouble("7,5"), std::nullopt);
    EXPECT_EQ(FormatDouble(7.5), "7.5");
    EXPECT_EQ(FormatFloat(0.25f), "0.25");
    EXPECT_EQ(FormatFixed(70.0, 1), "70.0");
    // The skip comes last so that the checks above still run under the C++ locale.
    if (!cLocale_) GTEST_SKIP() << "pt_BR locale could not be built; checked the C++ locale only";
}

}  // namespace
}  // namespace mv
