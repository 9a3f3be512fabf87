/*
 * Checks that the generator repeats its sequence for a seed and that its ranges keep their bounds:
 * the integer range leaves out its maximum, the float range may reach it.
 */
#include "platform/core/random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace mv {
namespace {

TEST(Random, SameSeedSameSequenceOtherSeedOtherSequence) {
    Random a(42), b(42), c(43);
    std::vector<int> sa, sb, sc;
    for (int i = 0; i < 20; ++i) {
        sa.push_back(a.Range(0, 1000));
        sb.push_back(b.Range(0, 1000));
        sc.push_back(c.Range(0, 1000));
    }
    EXPECT_EQ(sa, sb);
    EXPECT_NE(sa, sc);
    // Seeding again restarts the sequence from its first number, even after 20 draws.
    a.Seed(42);
    EXPECT_EQ(a.Range(0, 1000), sa[0]);
}

TEST(Random, IntegerRangeExcludesTheMaximumAndReachesEveryValue) {
    Random r(7);
    std::set<int> seen;
    // With five possible values, 2000 draws make missing one of them practically impossible, and
    // the fixed seed makes the result repeatable.
    for (int i = 0; i < 2000; ++i) {
        int v = r.Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    // An empty or reversed range returns its minimum.
    EXPECT_EQ(r.Range(5, 5), 5);  // empty range
    EXPECT_EQ(r.Range(5, 1), 5);
    EXPECT_EQ(r.Range(0, 1), 0);
}

TEST(Random, FloatsStayInTheirInclusiveRange) {
    Random r(9);
    // Each starts at the opposite end, so the draws must pull them apart for the checks below to
    // pass.
    float lo = 1, hi = 0;
    for (int i = 0; i < 5000; ++i) {
        float v = r.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        float f = r.Range(-3.0f, 3.0f);
        ASSERT_GE(f, -3.0f);
        ASSERT_LE(f, 3.0f);
    }
    EXPECT_LT(lo, 0.01f);
    EXPECT_GT(hi, 0.99f);
}

}  // namespace
}  // namespace mv
