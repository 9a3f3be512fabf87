/*
 * Checks each easing curve at its ends, its middle and outside its range, then a few points that
 * show how the piecewise curves are put together.
 */
#include "platform/core/ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace mv {
namespace {

TEST(Ease, EndpointsAndMidpoints) {
    struct Case {
        Ease ease;
        const char* name;
        float mid;
    };
    // The middle values follow from the formulas: InQuad is 0.5² = 0.25, OutCubic is 1 − 0.5³ =
    // 0.875. InBack is below 0 and OutBack above 1 because these curves overshoot.
    const Case cases[] = {
        {Ease::Linear, "Linear", 0.5f},
        {Ease::InQuad, "InQuad", 0.25f},
        {Ease::OutQuad, "OutQuad", 0.75f},
        {Ease::InOutQuad, "InOutQuad", 0.5f},
        {Ease::InCubic, "InCubic", 0.125f},
        {Ease::OutCubic, "OutCubic", 0.875f},
        {Ease::InOutCubic, "InOutCubic", 0.5f},
        {Ease::InSine, "InSine", 1.0f - 0.70710678f},
        {Ease::OutSine, "OutSine", 0.70710678f},
        {Ease::InOutSine, "InOutSine", 0.5f},
        {Ease::InExpo, "InExpo", 0.03125f},
        {Ease::OutExpo, "OutExpo", 0.96875f},  // 1 − 2^−5
        {Ease::InOutExpo, "InOutExpo", 0.5f},
        {Ease::InBack, "InBack", -0.0876975f},
        {Ease::OutBack, "OutBack", 1.0876975f},
        {Ease::InBounce, "InBounce", 0.234375f},
        {Ease::OutBounce, "OutBounce", 0.765625f},  // 7.5625·(0.5 − 1.5/2.75)² + 0.75
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The bare exponential 2^(10t − 10) gives about 0.001 at t = 0, so the ends have to be
        // exact and not merely close.
        EXPECT_FLOAT_EQ(Evaluate(c.ease, 0.0f), 0.0f);
        EXPECT_FLOAT_EQ(Evaluate(c.ease, 1.0f), 1.0f);
        EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.mid, 1e-5f);
        // Outside the range the ends hold.
        EXPECT_FLOAT_EQ(Evaluate(c.ease, -0.5f), 0.0f);
        EXPECT_FLOAT_EQ(Evaluate(c.ease, 1.5f), 1.0f);
    }
}

TEST(Ease, QuarterPointsShowTheShape) {
    // The first half is 2·0.25² = 0.125 and the second mirrors it: 1 − 0.125 = 0.875.
    EXPECT_NEAR(Evaluate(Ease::InOutQuad, 0.25f), 0.125f, 1e-6f);
    EXPECT_NEAR(Evaluate(Ease::InOutQuad, 0.75f), 0.875f, 1e-6f);
    EXPECT_NEAR(Evaluate(Ease::OutBounce, 0.2f), 7.5625f * 0.04f, 1e-6f);  // first arc
    // 0.9 falls in the third arc, between 2/2.75 ≈ 0.727 and 2.5/2.75 ≈ 0.909, giving about 0.988.
    EXPECT_NEAR(Evaluate(Ease::OutBounce, 0.9f), 7.5625f * std::pow(0.9f - 2.25f / 2.75f, 2.0f) + 0.9375f, 1e-5f);
}

}  // namespace
}  // namespace mv
