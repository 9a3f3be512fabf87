// The texts a mission writes: step entries, progress figures, board names and the shuffle.
#include "missions/step_log.h"
#include "missions/board_names.h"
#include "missions/mission_quiz.h"

#include <gtest/gtest.h>

#include <random>

namespace moravel::missions {
namespace {

TEST(StepEntry, RoundsGameSecondsToNearestWithHalvesToEven) {
    struct Case {
        double seconds;
        // Only 2.5 tells halves-to-even from rounding halves up: it must give 2, where rounding up
        // would give 3. 3.5 gives 4 under both, but rules out truncation.
        const char* entry;
    } cases[] = {
        {12.4, "0#12#a||#1@"}, {2.5, "0#2#a||#1@"}, {3.5, "0#4#a||#1@"}, {0.49, "0#0#a||#1@"}, {7.51, "0#8#a||#1@"}};
    for (auto& c : cases) EXPECT_EQ(StepEntry("", "0", c.seconds, "a||", 1), c.entry) << c.seconds;
    // An empty answer text still keeps its place between two # signs, so the hint count stays the
    // fourth field.
    EXPECT_EQ(StepEntry("video", "3", 4.0, "", 0), "video3#4##0@");
    // The step is passed as text, which lets a sub-step such as 6_3 through unchanged.
    EXPECT_EQ(StepEntry("", "6_3", 1.0, "", 2), "6_3#1##2@");
}

TEST(Progress, FieldHasTwoDecimalsWithAPointAndLabelOneDecimalByLanguage) {
    EXPECT_EQ(ProgressField(3 * 0.1f), "0.30");
    // Progress is a step count times a float share, so the product may miss 1 slightly; rounding
    // to two decimals still has to give 1.00.
    EXPECT_EQ(ProgressField(6 * 0.16666667f), "1.00");
    EXPECT_EQ(ProgressField(0.0f), "0.00");
    EXPECT_EQ(ProgressLabel(0, 3 * 0.1f), "Mission Progress: 30.0%");
    EXPECT_EQ(ProgressLabel(1, 1 * 0.16666667f), "Progresso da Missão: 16.7%");
    EXPECT_EQ(ProgressLabel(2, 10 * 0.1f), "Progreso de la Misión: 100.0%");
    // Languages run from 0 to 2; a number past them yields an empty label.
    EXPECT_EQ(ProgressLabel(3, 0.5f), "");
    // The starting label shows 0% without a decimal, unlike the labels above.
    EXPECT_EQ(ProgressStartLabel(0), "Mission Progress: 0%");
}

TEST(BoardNames, MissionsOneAndThreeIgnoreCaseAndAccents) {
    EXPECT_TRUE(BoardNameMatches(3, 2, "lisossomo", "Lisossomo"));
    EXPECT_TRUE(BoardNameMatches(1, 0, "vesicula", "Vesícula"));
    EXPECT_TRUE(BoardNameMatches(1, 0, "VESÍCULA", "vesícula"));
    // The whole name is compared: a plural ending or a leading space is enough to fail.
    EXPECT_FALSE(BoardNameMatches(3, 0, "ribosomes", "Ribosome"));
    EXPECT_FALSE(BoardNameMatches(3, 0, " ribosome", "Ribosome"));
    EXPECT_EQ(FoldName("citosól ção"), "CITOSOL CAO");
}

// Paths count down: path 2 takes the first ordinal, path 1 the second, path 0 the third. A key may
// sit anywhere in the typed text, so "any 1 at all" passes for path 2. Path 3 has no keys and
// refuses even "1".
TEST(BoardNames, MissionTwoLooksForThePathsKeys) {
    struct Case {
        int path;
        const char* typed;
        bool right;
    } cases[] = {{2, "g1 s", true},
                 {2, "any 1 at all", true},
                 {2, "primero", true},
                 {2, "first", true},
                 {2, "g2 m", false},
                 {2, "second", false},
                 {1, "2º", true},
                 {1, "g2/m", true},
                 {1, "segundo", true},
                 {1, "third", false},
                 {0, "tercero", true},
                 {0, "3", true},
                 {0, "metafase e anafase", true},
                 {0, "metáfase/anáfase", true},
                 {0, "metaphase and anaphase", false},
                 {3, "1", false}};
    for (auto& c : cases)
        EXPECT_EQ(BoardNameMatches(2, c.path, c.typed, "ignored"), c.right) << c.path << " " << c.typed;
}

TEST(QuizShuffle, KeepsTheLastOptionLastWhenAsked) {
    std::mt19937 rng(7);
    auto draw = [&rng](int min, int maxExclusive) {
        // The distribution includes both ends, hence the minus one; maxExclusive must be greater
        // than min.
        return std::uniform_int_distribution<int>(min, maxExclusive - 1)(rng);
    };
    for (int run = 0; run < 50; ++run) {
        std::vector<int> items{0, 1, 2, 3};
        // The second argument is the highest index that takes part in swaps: 2 leaves index 3
        // alone, 3 shuffles all four.
        ShuffleDown(items, 2, draw);
        EXPECT_EQ(items.back(), 3);
        std::vector<int> all{0, 1, 2, 3};
        ShuffleDown(all, 3, draw);
        // Item i always swaps with one below it, so nothing stays at the last index.
        EXPECT_NE(all.back(), 3);
    }
}

}  // namespace
}  // namespace moravel::missions
