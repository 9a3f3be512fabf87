/*
 * Feeds reply texts to ParseRanking, which must either keep the server's order or give a false
 * result for text that isn't a well-formed list of objects.
 */
#include "course/course_replies.h"

#include <gtest/gtest.h>

namespace moravel {
namespace {

TEST(Ranking, ReadsTheServersListInOrder) {
    auto r = ParseRanking(
        R"([{"id":"7","nome":"Ana","pontuacao":"12"},{"id":"9","nome":"João","pontuacao":3,"extra":1},{"nome":"Sem id"}])");
    ASSERT_TRUE(r);
    ASSERT_EQ(r->ranking.size(), 3u);
    EXPECT_EQ(r->ranking[0].nome, "Ana");
    EXPECT_EQ(r->ranking[1].nome, "João");
    // The first score is sent quoted and this one as a number; both become text.
    EXPECT_EQ(r->ranking[1].pontuacao, "3");
    EXPECT_EQ(r->ranking[2].id, "");
}

TEST(Ranking, EmptyListAndNonLists) {
    auto empty = ParseRanking("[]");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->ranking.empty());
    for (const char* bad : {"", "0", "{}", "<html>error</html>", "[1,2]", "[{\"id\":1}"})
        EXPECT_FALSE(ParseRanking(bad)) << bad;
}

}  // namespace
}  // namespace moravel
