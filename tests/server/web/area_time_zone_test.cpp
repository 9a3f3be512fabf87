// Times of the professor area follow the configured time zone; only zone names are taken.
#include <gmock/gmock.h>

#include <cstdlib>

#include "web/web_common.h"

namespace moravel::server::test {
namespace {

TEST(AreaTimeZoneTest, TimesAreShownInTheChosenZone) {
    const char* before = std::getenv("TZ");
    const std::string saved = before ? before : "";
    for (const char* bad : {"", "../../etc/passwd", "/etc/localtime", "Nowhere/City", "UTC;rm"})
        EXPECT_FALSE(UseTimeZone(bad)) << bad;
    ASSERT_TRUE(UseTimeZone("America/Sao_Paulo"));
    EXPECT_EQ(FormatTime(1'760'000'000), "2025-10-09 05:53 -03");
    ASSERT_TRUE(UseTimeZone("UTC"));
    EXPECT_EQ(FormatTime(1'760'000'000), "2025-10-09 08:53 UTC");
    if (before) ::setenv("TZ", saved.c_str(), 1);
    else ::unsetenv("TZ");
    ::tzset();
}

}  // namespace
}  // namespace moravel::server::test
