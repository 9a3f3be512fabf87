#include "activities/challenge/answer_key.h"

#include <gtest/gtest.h>

namespace moravel::activities {
namespace {

TEST(AnswerKey, JudgesTypedAnswersAgainstEveryAcceptedAnswer) {
    struct Case {
        const char* typed;
        const char* key;
        bool right;
    } cases[] = {
        {"cristae", "cristae#crista", true},
        {"CRISTA", "cristae#crista", true},       // second answer, any letter case
        {"the folded cristae", "cristae", true},  // extra words around it
        {"matrix", "cristae#crista", false},
        {"mitocôndria", "MITOCÔNDRIA", true},  // accents compare in both cases
        {"MITOCÔNDRIA", "mitocôndria", true},
        {"mitocondria", "mitocôndria", false},  // an accent still counts
        {"anything", "cristae#", true},         // an empty accepted answer takes anything
        {"", "cristae", false},
    };
    for (const auto& c : cases) EXPECT_EQ(AnswerMatchesKey(c.typed, c.key), c.right) << c.typed << " / " << c.key;
}

TEST(AnswerKey, ShowsTheFirstAcceptedAnswer) {
    EXPECT_EQ(FirstAcceptedAnswer("ATP synthase#ATP synthetase"), "ATP synthase");
    EXPECT_EQ(FirstAcceptedAnswer("cristae"), "cristae");
}

}  // namespace
}  // namespace moravel::activities
