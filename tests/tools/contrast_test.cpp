// The contrast arithmetic, on pairs whose ratios are published.
#include "contrast.h"

#include <gtest/gtest.h>

namespace moravel::contrast {
namespace {

// Unpacks 0xRRGGBB from the top byte down, so 0x777777 becomes 119 / 255, about 0.467, in each
// channel.
glm::vec4 Rgb(int hex) {
    return {((hex >> 16) & 255) / 255.0f, ((hex >> 8) & 255) / 255.0f, (hex & 255) / 255.0f, 1.0f};
}

TEST(ContrastTest, RatiosMatchTheWcagFormula) {
    struct Case {
        int a, b;
        double ratio;
    };
    // The greys #777777 and #767676 fall on either side of the 4.5 text limit, and the 0.01
    // tolerance is narrower than the gap between them.
    for (const Case& c : {Case{0x000000, 0xFFFFFF, 21.0}, Case{0xFFFFFF, 0xFFFFFF, 1.0}, Case{0x777777, 0xFFFFFF, 4.48},
                          Case{0x767676, 0xFFFFFF, 4.54}, Case{0x595959, 0xFFFFFF, 7.0}})
        EXPECT_NEAR(Ratio(Rgb(c.a), Rgb(c.b)), c.ratio, 0.01) << std::hex << c.a;
}

TEST(ContrastTest, TranslucentBackdropsAreJudgedOverTheWorseScene) {
    // White text on a half-clear black plate: fine over black, poor over white.
    const std::vector<Pair> pairs{{"white on half black", Rgb(0xFFFFFF), {0, 0, 0, 0.5f}, 4.5},
                                  {"#767676 on white", Rgb(0x767676), Rgb(0xFFFFFF), 4.5},
                                  {"#777777 on white", Rgb(0x777777), Rgb(0xFFFFFF), 4.5}};
    const auto verdicts = Check(pairs);
    // Half black over white leaves a 0.5 grey, where white text reaches only about 4:1. The 0.05
    // allows for 0.5 against 128 / 255.
    EXPECT_NEAR(verdicts[0].ratio, Ratio(Rgb(0xFFFFFF), Rgb(0x808080)), 0.05);
    EXPECT_FALSE(verdicts[0].passes);
    EXPECT_TRUE(verdicts[1].passes);
    EXPECT_FALSE(verdicts[2].passes);
    EXPECT_EQ(Hex({0.07f, 0.09f, 0.20f, 0.85f}), "#121733/85%");
}

}  // namespace
}  // namespace moravel::contrast
