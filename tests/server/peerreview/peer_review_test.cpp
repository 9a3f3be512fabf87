// Essay questions, the review queue, reviews and the status replies over HTTP.
#include <gmock/gmock.h>

#include "support/server_fixture.h"

namespace moravel::server::test {
namespace {

using ::testing::MatchesRegex;

class PeerReviewTest : public ServerTest {
protected:
    std::pair<int, int> Questions(Learner& l) {
        auto r = l.client.Post("pegarQuestoesAvaliacao.php", {{"idUsuario", l.id}, {"lang", "en"}});
        const size_t hash = r.body.find('#');
        EXPECT_NE(hash, std::string::npos) << r.body;
        return {std::stoi(r.body.substr(0, hash)), std::stoi(r.body.substr(hash + 1))};
    }
    // Answers the learner's drawn questions (indices sent 0-based, as the app does).
    std::string SendEssays(Learner& l, const std::string& text = "membrana||bicamada") {
        auto [a, b] = Questions(l);
        return l.client
            .Post("cadastrarTentativaAvaliacao.php",
                  {{"idUsuario", l.id},
                   {"idTurma", ""},
                   {"lang", "pt"},
                   {"tentativa",
                    std::to_string(a - 1) + "#" + text + "#41@" + std::to_string(b - 1) + "#segunda resposta#118"}})
            .body;
    }
    Reply Queue(Learner& l) { return l.client.Post("pegarAvaliacaoFila.php", {{"idUsuario", l.id}, {"lang", "en"}}); }
    std::string AttemptIdOf(const Reply& queue) { return queue.body.substr(0, queue.body.find('@')); }
    // Reviews the attempt handed out by the queue with the same level on every criterion.
    // The question numbers of the attempt handed out, in the order of the reply.
    std::vector<std::string> QuestionsOf(const Reply& queue) {
        const auto& records = queue.body;
        std::vector<std::string> q;
        for (size_t at = records.find('@'); at != std::string::npos; at = records.find('@', at + 1))
            q.push_back(records.substr(at + 1, records.find('#', at) - at - 1));
        return q;
    }
    std::string Review(Learner& reviewer, const Reply& queue, int level) {
        auto q = QuestionsOf(queue);
        const std::string lv = std::to_string(level);
        const std::string review =
            q.at(0) + "#" + lv + "||" + lv + "||" + lv + "@" + q.at(1) + "#" + lv + "||" + lv + "||" + lv;
        return reviewer.client
            .Post("cadastrarCorrecao.php",
                  {{"idCorretor", reviewer.id}, {"idAvaliacao", AttemptIdOf(queue)}, {"correcao", review}})
            .body;
    }
    std::string Status(Learner& l) {
        return l.client.Post("pegarStatusAvaliacao.php", {{"idUsuario", l.id}, {"lang", "en"}}).body;
    }
    std::string Given(Learner& l) { return l.client.Post("pegarNQuestoesCorrigidas.php", {{"idUsuario", l.id}}).body; }
};

TEST_P(PeerReviewTest, QuestionsAreTwoDistinctNumbersStableUntilTheAttemptIsSent) {
    auto ana = NewLearner("Ana");
    auto [a, b] = Questions(ana);
    EXPECT_NE(a, b);
    for (int n : {a, b}) {
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 10);
    }
    EXPECT_EQ(Questions(ana), std::make_pair(a, b));
    ASSERT_EQ(SendEssays(ana), "1");
    // The next answering is a new attempt; its pair is drawn again (it may repeat by chance,
    // but then it stays for that attempt).
    auto next = Questions(ana);
    EXPECT_EQ(Questions(ana), next);
}

TEST_P(PeerReviewTest, EssaysThatDoNotReadAsTwoAnswersAreRefused) {
    auto ana = NewLearner("Ana");
    for (const char* bad :
         {"", "3#texto#41", "3#a#41@3#b#2", "3#a#x@4#b#2", "10#a#1@4#b#2", "-1#a#1@4#b#2", "3#a@4#b#2"})
        EXPECT_EQ(ana.client.Post("cadastrarTentativaAvaliacao.php", {{"idUsuario", ana.id}, {"tentativa", bad}}).body,
                  "0")
            << bad;
    EXPECT_EQ(server->Count("essay_attempts"), 0);
    EXPECT_EQ(
        ana.client
            .Post("cadastrarTentativaAvaliacao.php", {{"idUsuario", ana.id}, {"tentativa", std::string(60000, '@')}})
            .body,
        "0");
    // Separators typed inside answers are kept, even many of them.
    EXPECT_EQ(
        ana.client
            .Post("cadastrarTentativaAvaliacao.php", {{"idUsuario", ana.id}, {"tentativa", "3#a@b#c||d#41@7#e#118"}})
            .body,
        "1");
    EXPECT_EQ(ana.client
                  .Post("cadastrarTentativaAvaliacao.php",
                        {{"idUsuario", ana.id}, {"tentativa", "3#" + std::string(30000, '@') + "1#2@7#e#118"}})
                  .body,
              "1");
    // A long essay (far past 8 KiB once form-encoded) is taken whole.
    const std::string essay(20000, 'n');
    EXPECT_EQ(ana.client
                  .Post("cadastrarTentativaAvaliacao.php",
                        {{"idUsuario", ana.id}, {"tentativa", "1#" + essay + "||ok#300@2#curta#20"}})
                  .body,
              "1");
    auto db = server->Db().Acquire();
    auto row = db->QueryOne("SELECT answers FROM essay_attempts ORDER BY id DESC LIMIT 1");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Text(0), "1#" + essay + "||ok#300@2#curta#20");
}

TEST_P(PeerReviewTest, QueueHandsOutClassmatesNeverOwnNeverTwice) {
    const std::string classA = NewClass("A"), classB = NewClass("B");
    auto ana = NewLearner("Ana", classA);
    auto bia = NewLearner("Bia", classA);
    auto caio = NewLearner("Caio", classB);
    EXPECT_EQ(Queue(ana).body, "0");
    ASSERT_EQ(SendEssays(ana, "a#b@c"), "1");
    ASSERT_EQ(SendEssays(caio), "1");
    EXPECT_EQ(Queue(ana).body, "0");  // only her own and another class's attempt exist
    auto forBia = Queue(bia);
    // The essay's own "#" and "@" travel as full-width look-alikes so the reply still parses.
    EXPECT_THAT(forBia.body, MatchesRegex("[0-9]+@[0-9]#a\xEF\xBC\x83"
                                          "b\xEF\xBC\xA0"
                                          "c@[0-9]#segunda resposta"));
    // Asking again before reviewing hands out the same attempt.
    EXPECT_EQ(Queue(bia).body, forBia.body);
    ASSERT_EQ(Review(bia, forBia, 2), "1");
    EXPECT_EQ(Review(bia, forBia, 2), "0");  // one review per attempt and reviewer
    EXPECT_EQ(Queue(bia).body, "0");
}

TEST_P(PeerReviewTest, QueueOffersTheLeastReviewedAttemptAndNeverLeavesALearnerWaiting) {
    const std::string code = NewClass("A");
    auto ana = NewLearner("Ana", code), bia = NewLearner("Bia", code), caio = NewLearner("Caio", code),
         duda = NewLearner("Duda", code);
    ASSERT_EQ(SendEssays(ana), "1");
    server->Clock().Advance(10);
    ASSERT_EQ(SendEssays(bia), "1");
    // Duda gets the older attempt (Ana's); Caio, asking while Duda holds it, gets Bia's.
    auto forDuda = Queue(duda);
    auto forCaio = Queue(caio);
    EXPECT_NE(AttemptIdOf(forDuda), AttemptIdOf(forCaio));
    // Caio reviews Bia's; his next turn is Ana's even though Duda holds it.
    ASSERT_EQ(Review(caio, forCaio, 1), "1");
    auto next = Queue(caio);
    EXPECT_EQ(AttemptIdOf(next), AttemptIdOf(forDuda));
}

TEST_P(PeerReviewTest, ReviewsMustFitTheAttemptHandedOut) {
    auto ana = NewLearner("Ana"), bia = NewLearner("Bia"), caio = NewLearner("Caio");
    ASSERT_EQ(SendEssays(ana), "1");
    auto forBia = Queue(bia);
    const std::string id = AttemptIdOf(forBia);
    // Caio was never handed the attempt; Ana may not review her own.
    EXPECT_EQ(caio.client
                  .Post("cadastrarCorrecao.php",
                        {{"idCorretor", caio.id}, {"idAvaliacao", id}, {"correcao", "0#1||1||1@1#1||1||1"}})
                  .body,
              "0");
    EXPECT_EQ(Review(ana, forBia, 1), "0");
    // Questions the attempt does not have, a level out of range, too few levels, one answer.
    auto q = QuestionsOf(forBia);
    ASSERT_EQ(q.size(), 2u);
    std::vector<std::string> others;
    for (int n = 1; n <= 10 && others.size() < 2; ++n)
        if (std::to_string(n) != q[0] && std::to_string(n) != q[1]) others.push_back(std::to_string(n));
    for (const std::string& bad :
         {others[0] + "#1||1||1@" + others[1] + "#1||1||1", q[0] + "#3||1||1@" + q[1] + "#1||1||1",
          q[0] + "#1||1@" + q[1] + "#1||1||1", q[0] + "#1||1||1"})
        EXPECT_EQ(
            bia.client.Post("cadastrarCorrecao.php", {{"idCorretor", bia.id}, {"idAvaliacao", id}, {"correcao", bad}})
                .body,
            "0")
            << bad;
    EXPECT_EQ(server->Count("reviews"), 0);
}

TEST_P(PeerReviewTest, StatusReportsReviewsTheGradeAfterTwoAndTheDate) {
    auto ana = NewLearner("Ana"), bia = NewLearner("Bia"), caio = NewLearner("Caio"), duda = NewLearner("Duda");
    EXPECT_EQ(Status(ana), "0");
    ASSERT_EQ(SendEssays(ana), "1");
    EXPECT_THAT(Status(ana), MatchesRegex("0#0#[0-9]{2}/[0-9]{2}/[0-9]{4}"));
    ASSERT_EQ(Review(bia, Queue(bia), 2), "1");
    ASSERT_EQ(Review(caio, Queue(caio), 1), "1");
    ASSERT_EQ(Review(duda, Queue(duda), 0), "1");
    EXPECT_EQ(Given(bia), "1");
    // A review counts once its reviewer has sent essays of their own.
    EXPECT_THAT(Status(ana), MatchesRegex("0#0#.*"));
    ASSERT_EQ(SendEssays(bia), "1");
    EXPECT_THAT(Status(ana), MatchesRegex("1#0#.*"));
    ASSERT_EQ(SendEssays(caio), "1");
    // Scores 100 and 50: the final grade is their mean.
    EXPECT_THAT(Status(ana), MatchesRegex("2#75#.*"));
    ASSERT_EQ(SendEssays(duda), "1");
    EXPECT_THAT(Status(ana), MatchesRegex("3#50#.*"));
    EXPECT_EQ(Given(ana), "0");
}

TEST_P(PeerReviewTest, DatesFollowTheLanguage) {
    auto ana = NewLearner("Ana");
    ASSERT_EQ(SendEssays(ana), "1");
    // The test clock stands at 2025-10-09 08:53 UTC; the server formats local dates.
    const std::string en = ana.client.Post("pegarStatusAvaliacao.php", {{"idUsuario", ana.id}, {"lang", "en"}}).body;
    const std::string pt = ana.client.Post("pegarStatusAvaliacao.php", {{"idUsuario", ana.id}, {"lang", "pt"}}).body;
    EXPECT_THAT(en, MatchesRegex("0#0#10/0[89]/2025"));
    EXPECT_THAT(pt, MatchesRegex("0#0#0[89]/10/2025"));
}

TEST_P(PeerReviewTest, ANewAttemptStartsTheCountsAfresh) {
    auto ana = NewLearner("Ana"), bia = NewLearner("Bia");
    ASSERT_EQ(SendEssays(ana), "1");
    ASSERT_EQ(SendEssays(bia), "1");
    ASSERT_EQ(Review(bia, Queue(bia), 2), "1");
    EXPECT_EQ(Given(bia), "1");
    server->Clock().Advance(60);
    ASSERT_EQ(SendEssays(bia), "1");  // a restart: new answers
    EXPECT_EQ(Given(bia), "0");
    EXPECT_THAT(Status(bia), MatchesRegex("0#0#.*"));
    // Ana's queue now holds Bia's new attempt only.
    auto forAna = Queue(ana);
    EXPECT_EQ(AttemptIdOf(forAna), "3");
}

MORAVEL_SERVER_BACKENDS(PeerReviewTest);

}  // namespace
}  // namespace moravel::server::test
