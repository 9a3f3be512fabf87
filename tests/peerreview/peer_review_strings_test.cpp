#include "peerreview/essay_draft.h"
#include "peerreview/peer_review_strings.h"

#include <gtest/gtest.h>

namespace moravel {
namespace {

TEST(PeerReviewStrings, SecondsRoundHalvesToEven) {
    const std::pair<double, long long> cases[] = {{2.5, 2}, {3.5, 4}, {0.5, 0}, {1.5, 2}, {2.49, 2}, {2.51, 3}, {41.0, 41}, {0.0, 0}};
    for (auto [seconds, whole] : cases) EXPECT_EQ(RoundHalfToEven(seconds), whole) << seconds;
}

TEST(PeerReviewStrings, AnswerAndReviewEntries) {
    EXPECT_EQ(AnswerEntry(3, {"first", "second"}, 40.5), "3#first||second#40");
    EXPECT_EQ(AnswerEntry(7, {""}, 117.5), "7##118");
    EXPECT_EQ(ReviewEntry(4, {2, 1, 0}), "4#2||1||0");
    EXPECT_EQ(SplitParts("a||||b"), (std::vector<std::string>{"a", "", "b"}));
}

TEST(PeerReviewStrings, QuestionsReplyIsOneBasedOnTheWire) {
    EXPECT_EQ(ParseQuestionsReply("4#10", 10), (std::array<int, 2>{3, 9}));
    for (std::string bad : {"0", "4", "4#11", "0#3", "a#2", ""}) EXPECT_FALSE(ParseQuestionsReply(bad, 10)) << bad;
}

TEST(PeerReviewStrings, QueueReplyTakesTheAttemptAndTwoEssays) {
    auto reply = ParseQueueReply("17@0#a||b||c@9#only", 10);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->attemptId, "17");
    ASSERT_EQ(reply->essays.size(), 2u);
    EXPECT_EQ(reply->essays[0].question, 0);  // used as it comes: 0-based
    EXPECT_EQ(reply->essays[0].parts, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(reply->essays[1].parts, (std::vector<std::string>{"only"}));
    for (std::string bad : {"17", "17@0#a", "17@10#a@1#b", "17@-1#a@1#b"}) EXPECT_FALSE(ParseQueueReply(bad, 10)) << bad;
}

TEST(PeerReviewStrings, DraftRoundTripsAndIgnoresDamage) {
    EssayDraft draft{{"Bilayer", "Pumps & channels \"gated\""}, {}, {"Ação", ""}};
    EXPECT_EQ(DecodeEssayDraft(EncodeEssayDraft(draft)), draft);
    EXPECT_TRUE(DecodeEssayDraft("").empty());
    EXPECT_TRUE(DecodeEssayDraft("{not json").empty());
}

}  // namespace
}  // namespace moravel
