// The quick shader compiles the app asks of the GL driver give way to the user's own setting.
#include "platform/backend/gl/driver_settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace mv::test {
namespace {

// Runs three starting states through PreferQuickShaderCompiles and reads the variable back each
// time: unset becomes "nopt", while a value already there comes back unchanged.
TEST(DriverSettings, QuickCompilesUnlessTheUserSetTheirOwn) {
    const char* before = std::getenv("GALLIVM_PERF");
    // Copied into a string because the setenv and unsetenv calls below may invalidate the pointer
    // getenv returned.
    const std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;
    const struct {
        std::optional<std::string> user;
        std::string after;
    } cases[] = {{std::nullopt, "nopt"}, {"", ""}, {"no_aos_sampling", "no_aos_sampling"}};
    for (const auto& c : cases) {
        if (c.user) setenv("GALLIVM_PERF", c.user->c_str(), 1);
        else unsetenv("GALLIVM_PERF");
        PreferQuickShaderCompiles();
        const char* now = std::getenv("GALLIVM_PERF");
        ASSERT_NE(now, nullptr) << "user setting " << c.user.value_or("(none)");
        EXPECT_EQ(now, c.after) << "user setting " << c.user.value_or("(none)");
    }
    // The environment belongs to the whole process, so tests that run later would otherwise see
    // the last case's value.
    if (saved) setenv("GALLIVM_PERF", saved->c_str(), 1);
    else unsetenv("GALLIVM_PERF");
}

}  // namespace
}  // namespace mv::test
