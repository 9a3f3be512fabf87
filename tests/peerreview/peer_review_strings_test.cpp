/*
 * Checks the text forms peer review uses: entries joined with # and ||, question numbers turned
 * into indices, the two-essay rule and the encoded draft. The cases share no state.
 */
#include "peerreview/peer_review_strings.h"
#include "peerreview/essay_draft.h"

#include <gtest/gtest.h>

namespace moravel {
namespace {

TEST(PeerReviewStrings, SecondsRoundHalvesToEven) {
    // The halves tell the rule apart from rounding up: 2.5 gives 2 and 0.5 gives 0, while 3.5 and
    // 1.5 go up to the even 4 and 2.
    const std::pair<double, long long> cases[] = {{2.5, 2},  {3.5, 4},  {0.5, 0},   {1.5, 2},
                                                  {2.49, 2}, {2.51, 3}, {41.0, 41}, {0.0, 0}};
    for (auto [seconds, whole] : cases) EXPECT_EQ(RoundHalfToEven(seconds), whole) << seconds;
}

TEST(PeerReviewStrings, AnswerAndReviewEntries) {
    EXPECT_EQ(AnswerEntry(3, {"first", "second"}, 40.5), "3#first||second#40");
    // One empty answer still keeps its place between the two # signs.
    EXPECT_EQ(AnswerEntry(7, {""}, 117.5), "7##118");
    EXPECT_EQ(ReviewEntry(4, {2, 1, 0}), "4#2||1||0");
}

TEST(PeerReviewStrings, QuestionNumbersFromOneBecomeIndicesFromZero) {
    EXPECT_EQ(ZeroBasedQuestions({4, 10}, 10), (std::array<int, 2>{3, 9}));
    // One number outside 1..10 rejects the pair, even when the other is valid.
    for (std::array<int, 2> bad : {std::array<int, 2>{0, 3}, {4, 11}, {-2, 1}})
        EXPECT_FALSE(ZeroBasedQuestions(bad, 10));
}

TEST(PeerReviewStrings, AReviewCoversTwoKnownEssays) {
    EXPECT_TRUE(ReviewsTwoKnownEssays({"17", {{0, {"a"}}, {9, {"b"}}}}, 10));
    EXPECT_FALSE(ReviewsTwoKnownEssays({"17", {{0, {"a"}}}}, 10));
    // With 10 essays the last index is 9, so 10 is just past the end.
    EXPECT_FALSE(ReviewsTwoKnownEssays({"17", {{0, {"a"}}, {10, {"b"}}}}, 10));
    EXPECT_FALSE(ReviewsTwoKnownEssays({"17", {{-1, {"a"}}, {1, {"b"}}}}, 10));
}

TEST(PeerReviewStrings, DraftRoundTripsAndIgnoresDamage) {
    EssayDraft draft{{"Bilayer", "Pumps & channels \"gated\""}, {}, {"Ação", ""}};
    EXPECT_EQ(DecodeEssayDraft(EncodeEssayDraft(draft)), draft);
    EXPECT_TRUE(DecodeEssayDraft("").empty());
    EXPECT_TRUE(DecodeEssayDraft("{not json").empty());
}

}  // namespace
}  // namespace moravel
