#include "course/progress_reply.h"

#include <gtest/gtest.h>

namespace moravel {
namespace {

std::vector<Submodulos> Fresh() { return std::vector<Submodulos>(kModuleCount); }

TEST(ProgressReply, CompleteModuleFromTheServersGrammar) {
    auto modules = Fresh();
    std::vector<std::string> rejected;
    ApplyProgressReply("2#c#1@2#d#0@2#j#85.5@2#a#70", modules, &rejected);
    EXPECT_TRUE(rejected.empty());
    EXPECT_EQ(modules[2].progresso, (std::array<double, 4>{1.0, 0.0, 85.5, 70.0}));
    EXPECT_EQ(AchievedEntries(modules[2], 70.0f), 4);
    EXPECT_NEAR(CourseFraction(4, 0, 0), 5.0 / 59.0, 1e-6);
}

TEST(ProgressReply, EdgeCasesOfModuleKindAndValue) {
    struct Case {
        const char* body;
        int module;  // where the value lands; -1: nowhere
        int entry;
        double value;
    };
    const Case cases[] = {
        {"x#c#1", 2, CONTENT, 1.0},         // a module that is not a number means module 2
        {"15#c#1", -1, 0, 0},               // past the downloadable modules
        {"1#c#1", -1, 0, 0},                // module 1 is never downloaded
        {"14#a#90", 14, ASSESSMENT, 90.0},  // the final assessment is
        {"3#z#1", 3, CONTENT, 1.0},         // an unknown letter writes the content entry
        {"3#j#-1", 3, FIXING_GAMES, -1.0},  // not done
        {"3#j", -1, 0, 0},                  // too few fields
        {"3#j#abc", -1, 0, 0},              // not a number: the record keeps its value
        {"3#j#-5", -1, 0, 0},               // no sign on the wire
        {"4#j#69.99", 4, FIXING_GAMES, 69.99},
    };
    for (const auto& c : cases) {
        auto modules = Fresh();
        ApplyProgressReply(c.body, modules);
        for (int m = 0; m < kModuleCount; ++m)
            for (int k = 0; k < 4; ++k) {
                double expected = (m == c.module && k == c.entry) ? c.value : kNotDone;
                EXPECT_DOUBLE_EQ(modules[m].progresso[k], expected) << c.body << " module " << m << " entry " << k;
            }
    }
}

TEST(ProgressReply, LaterEntriesOverwriteEarlierOnes) {
    auto modules = Fresh();
    ApplyProgressReply("5#j#40@5#j#90", modules);
    EXPECT_DOUBLE_EQ(modules[5].progresso[FIXING_GAMES], 90.0);
}

TEST(ProgressReply, GradesCountFromThePassMark) {
    Submodulos m;
    m.progresso = {1.0, 0.0, 69.99, 70.0};
    EXPECT_EQ(AchievedEntries(m, 70.0f), 3);
    m.progresso = {-1, -1, -1, -1};
    EXPECT_EQ(AchievedEntries(m, 70.0f), 0);
}

TEST(ProgressReply, EverythingDoneIsTheWholeCourse) {
    EXPECT_FLOAT_EQ(CourseFraction(48, 3, 1), 1.0f);
    EXPECT_NEAR(CourseFraction(0, 3, 1), 11.0 / 59.0, 1e-6);
}

}  // namespace
}  // namespace moravel
