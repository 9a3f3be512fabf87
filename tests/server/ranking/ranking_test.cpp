// The ranking download: points, order, scope and size.
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "support/bank_records.h"
#include "support/server_fixture.h"

namespace moravel::server::test {
namespace {

// Fills the ranking through the server's own endpoints and reads it back as JSON, so points, order
// and scope are checked as a client sees them. Learners first earn points with progress, game and
// mission posts, and the list is then fetched with the session of whichever client is passed in.
// That session matters, because it decides whether a class, everyone or nobody is listed.
class RankingTest : public ServerTest {
protected:
    nlohmann::json Ranking(Client& c) {
        auto r = c.Get("getRanking.php");
        EXPECT_TRUE(r.hadMark);
        return nlohmann::json::parse(r.body);
    }
    // ASSERT_EQ leaves only this helper, so after a refused post the test itself carries on with
    // fewer points.
    void Content(Learner& l, int module) {
        ASSERT_EQ(
            l.client
                .Post("alterarProgresso.php",
                      {{"idUsuario", l.id}, {"idModulo", std::to_string(module)}, {"submodulo", "c"}, {"valor", "1.0"}})
                .body,
            "1");
    }
    // The reply is not checked here; a refused attempt would show up only as missing points in the
    // ranking.
    void Game(Learner& l, const char* kind, const std::string& record) {
        l.client.Post("cadastrarTentativa.php",
                      {{"idUsuario", l.id}, {"idModulo", "3"}, {"submodulo", kind}, {"tentativa", record}});
    }
};

TEST_P(RankingTest, PointsFollowTheDocumentedRuleHighestFirst) {
    auto ana = NewLearner("Ana"), bia = NewLearner("Bia"), caio = NewLearner("Caio");
    NewLearner("Duda");                                               // no points: not listed
    Content(ana, 2);                                                  // 10
    Game(ana, "j", HonestRecord("j", 3, {true, true, true, false}));  // 75 -> 7.5
    Game(ana, "a", HonestRecord("a", 3, {true, false}));              // 50: not passed, 0
    Content(bia, 2);
    Content(bia, 3);                 // 20
    Game(bia, "d", "649#a,b#1#30");  // 10
    ana.client.Post(
        "cadastrarTentativaMissao.php",
        {{"idUsuario", ana.id}, {"idMissao", "1"}, {"progressoMissao", "1.00"}, {"respostasMissao", ""}});  // 20
    Content(caio, 4);                                                                                       // 10
    auto list = Ranking(ana.client);
    ASSERT_EQ(list.size(), 3u);
    // Ana has 10 + 7.5 + 0 + 20 = 37.5, listed rounded up and as a string.
    EXPECT_EQ(list[0], (nlohmann::json{{"id", ana.id}, {"nome", "Ana"}, {"pontuacao", "38"}}));
    EXPECT_EQ(list[1]["id"], bia.id);
    EXPECT_EQ(list[1]["pontuacao"], "30");
    EXPECT_EQ(list[2]["nome"], "Caio");
}

TEST_P(RankingTest, ClassMembersSeeTheirClassAndStrangersSeeNothing) {
    const std::string code = NewClass("A");
    auto ana = NewLearner("Ana", code), bia = NewLearner("Bia"), caio = NewLearner("Caio", code);
    for (auto* l : {&ana, &bia, &caio}) Content(*l, 2);
    auto inClass = Ranking(ana.client);
    ASSERT_EQ(inClass.size(), 2u);
    EXPECT_EQ(inClass[0]["nome"], "Ana");
    EXPECT_EQ(inClass[1]["nome"], "Caio");
    EXPECT_EQ(Ranking(bia.client).size(), 3u);  // no class: every learner
    // A client without a login gets an empty array rather than an error.
    auto stranger = server->NewClient();
    EXPECT_EQ(Ranking(stranger), nlohmann::json::array());
}

TEST_P(RankingTest, AtMostFiftyAreListed) {
    std::vector<Learner> all;
    for (int i = 0; i < 52; ++i) {
        all.push_back(NewLearner("L" + std::to_string(i)));
        Content(all.back(), 2);
    }
    // L51 was created last, so on a tie it would fall outside the fifty; 20 points against 10 put
    // it first. L0 to L48 take the other 49 places.
    Content(all[51], 3);
    auto list = Ranking(all[0].client);
    ASSERT_EQ(list.size(), 50u);
    EXPECT_EQ(list[0]["nome"], "L51");
    // Ties go to the earlier account.
    EXPECT_EQ(list[1]["nome"], "L0");
}

MORAVEL_SERVER_BACKENDS(RankingTest);

}  // namespace
}  // namespace moravel::server::test
