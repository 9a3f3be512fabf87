/*
 * Compares formatted dates with fixed texts, first from a hand-filled std::tm and then from a UTC
 * instant seen in a fixed time zone.
 */
#include "platform/io/date.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace mv {
namespace {

TEST(FormatDate, PatternsOfTheCourse) {
    std::tm t{};
    t.tm_year = 2024 - 1900;
    t.tm_mon = 2;  // March
    t.tm_mday = 5;
    t.tm_hour = 9;
    t.tm_min = 7;
    t.tm_sec = 3;
    struct Case {
        std::string pattern, text;
    };
    // One-digit values tell padded from bare fields: dd gives 05, d gives 5. Quoted text is copied
    // as it is, and a doubled quote gives one quote.
    const Case cases[] = {
        {"dd/MM/yyyy", "05/03/2024"},     {"MM/dd/yyyy", "03/05/2024"},
        {"yyyy-MM-dd", "2024-03-05"},     {"dd/MM/yyyy HH:mm", "05/03/2024 09:07"},
        {"d/M/yy H:m:s", "5/3/24 9:7:3"}, {"'at' HH'h'mm", "at 09h07"},
        {"''yyyy''", "'2024'"},           {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatDate(t, c.pattern), c.text) << c.pattern;
}

TEST(FormatLocalDate, UsesTheLocalTimeZone) {
    const char* previous = std::getenv("TZ");
    // Copied because setenv may invalidate the pointer getenv returned.
    std::string saved = previous ? previous : "";
    setenv("TZ", "<-03>3", 1);  // three hours behind UTC, as in Brasília; needs no tz database
    tzset();
    // 2024-03-05 02:30:00 UTC is still the 4th three hours behind.
    auto when = std::chrono::system_clock::from_time_t(1709605800);
    EXPECT_EQ(FormatLocalDate(when, "dd/MM/yyyy HH:mm"), "04/03/2024 23:30");
    // An empty TZ differs from an unset one, so a variable that was missing is removed again.
    if (previous) {
        setenv("TZ", saved.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

}  // namespace
}  // namespace mv
