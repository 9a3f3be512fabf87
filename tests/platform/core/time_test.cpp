/*
 * Checks the clock by feeding it frame lengths by hand, with no engine around it, and reading back
 * scaled and unscaled time.
 */
#include "platform/core/time.h"

#include <gtest/gtest.h>

namespace mv {
namespace {

TEST(Time, ScaledTimeFollowsTheScaleUnscaledDoesNot) {
    Time t;
    t.BeginFrame(0.3);
    t.setTimeScale(2.0f);
    t.BeginFrame(0.1);
    // 0.3 s at scale 1 plus 0.1 s at scale 2 gives 0.5.
    EXPECT_FLOAT_EQ(t.time(), 0.5f);
    EXPECT_FLOAT_EQ(t.deltaTime(), 0.2f);
    t.setTimeScale(0.0f);
    t.BeginFrame(0.1);
    EXPECT_FLOAT_EQ(t.time(), 0.5f);
    EXPECT_FLOAT_EQ(t.deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(t.unscaledTime(), 0.5f);
    EXPECT_FLOAT_EQ(t.realtimeSinceStartup(), 0.5f);
    EXPECT_FLOAT_EQ(t.unscaledDeltaTime(), 0.1f);
    EXPECT_EQ(t.frameCount(), 3u);
    t.setTimeScale(-1.0f);
    // Negative scales are clamped to zero, so scaled time cannot run backwards.
    EXPECT_FLOAT_EQ(t.timeScale(), 0.0f);
}

TEST(Time, ALongStallAdvancesScaledTimeByAtMostTheMaximumStep) {
    Time t;
    t.BeginFrame(5.0);
    EXPECT_FLOAT_EQ(t.deltaTime(), static_cast<float>(Time::kMaximumDeltaTime));
    EXPECT_FLOAT_EQ(t.unscaledTime(), 5.0f);
    t.BeginFrame(-1.0);  // a clock going backwards moves nothing
    EXPECT_FLOAT_EQ(t.unscaledTime(), 5.0f);
}

}  // namespace
}  // namespace mv
