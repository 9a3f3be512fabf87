/*
 * Checks that the log keeps recent lines in memory with their levels, can be searched by text and
 * level, and drops the oldest lines beyond its limit.
 */
#include "platform/core/log.h"

#include <gtest/gtest.h>

namespace mv {
namespace {

TEST(Log, KeepsRecentLinesWithTheirLevels) {
    // The log is shared by the whole process, so lines from earlier tests must go first.
    log::ClearRecent();
    log::SetStderrLevel(log::Level::Error);  // keep the test output quiet
    log::Debug("debug line");
    log::Warn("usage report failed: timeout");
    EXPECT_TRUE(log::Contains("usage report failed"));
    EXPECT_TRUE(log::Contains("usage report failed", log::Level::Warn));
    EXPECT_FALSE(log::Contains("usage report failed", log::Level::Error));
    EXPECT_FALSE(log::Contains("debug line", log::Level::Info));
    auto recent = log::Recent();
    // The debug line is kept too: the stderr level limits what is printed, not what is remembered.
    ASSERT_EQ(recent.size(), 2u);
    EXPECT_EQ(recent[1].level, log::Level::Warn);

    for (size_t i = 0; i < log::kKept + 10; ++i) log::Info("line " + std::to_string(i));
    recent = log::Recent();
    EXPECT_EQ(recent.size(), log::kKept);
    // Numbering starts at 0, so the last of kKept + 10 lines is kKept + 9.
    EXPECT_EQ(recent.back().message, "line " + std::to_string(log::kKept + 9));
    log::SetStderrLevel(log::Level::Info);
}

}  // namespace
}  // namespace mv
