// What a professor changes from the area over HTTP: an essay's grade, another review, the
// essays needing attention, and the classes themselves; every form needs the session's token.
#include <gmock/gmock.h>

#include "support/server_fixture.h"

namespace moravel::server::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The tests act as the signed-in professor prof on the class known by classId and code, and as
// learners through their own clients. The helpers wrap the app's endpoints and mostly return the
// bare reply body, so a test can compare it directly.
class ProfessorActionsTest : public ProfessorClassTest {
protected:
    static std::string Token(Client& c) {
        const std::string page = c.Get("professor/").body;
        const std::string mark = "name=\"token\" value=\"";
        const size_t at = page.find(mark);
        // A page without the field, such as one served without a session, yields an empty token,
        // which the server then refuses.
        return at == std::string::npos ? "" : page.substr(at + mark.size(), 64);
    }
    // Fetches a fresh token only when the caller gave none, so a test can send an empty or foreign
    // one by setting the key itself. The fields are taken by value, which leaves the caller's map
    // unchanged.
    Reply Act(Client& c, const std::string& action, std::map<std::string, std::string> fields) {
        if (!fields.count("token")) fields["token"] = Token(c);
        return c.PostRaw("professor/" + action, EncodeForm(fields));
    }
    static std::string Essays(Learner& l) {
        return l.client
            .Post("cadastrarTentativaAvaliacao.php", {{"idUsuario", l.id}, {"tentativa", "0#texto#10@1#outro#20"}})
            .body;
    }
    static std::string QueueHead(Learner& l) {
        // The reply begins with the attempt's id, followed by @. With no @ in it, substr returns
        // the whole reply.
        auto q = l.client.Post("pegarAvaliacaoFila.php", {{"idUsuario", l.id}}).body;
        return q.substr(0, q.find('@'));
    }
    // Gives the same level to all three criteria of both questions: level 1 posts
    // "0#1||1||1@1#1||1||1". It reviews whatever heads the reviewer's queue, so the essays meant
    // for review must be sent before any that could come ahead of them.
    static std::string Review(Learner& l, const std::string& level) {
        const std::string v = level + "||" + level + "||" + level;
        return l.client
            .Post("cadastrarCorrecao.php",
                  {{"idCorretor", l.id}, {"idAvaliacao", QueueHead(l)}, {"correcao", "0#" + v + "@1#" + v}})
            .body;
    }
    std::string AttemptOf(const Learner& l) {
        auto db = server->Db().Acquire();
        // MAX picks the learner's newest attempt. An aggregate without GROUP BY yields a row even
        // when nothing matches, so the result can be dereferenced at once.
        return std::to_string(
            db->QueryOne("SELECT MAX(id) FROM essay_attempts WHERE user_id = ?", {std::stoll(l.id)})->Int(0));
    }
    static std::string Status(Learner& l) {
        return l.client.Post("pegarStatusAvaliacao.php", {{"idUsuario", l.id}, {"lang", "en"}}).body;
    }
};

// A low grade is listed, the professor's own grade is kept beside it and reaches the
// learner's status reply; an empty grade gives the computed one back.
TEST_P(ProfessorActionsTest, TheProfessorOverridesAGradeKeptBesideTheComputedOne) {
    auto ana = NewLearner("Ana", code), bia = NewLearner("Bia", code), caio = NewLearner("Caio", code);
    // Ana sends first, so hers are the only essays Bia and Caio can be handed. The reviewers send
    // their own only after reviewing.
    ASSERT_EQ(Essays(ana), "1");
    ASSERT_EQ(Review(bia, "1"), "1");
    ASSERT_EQ(Review(caio, "1"), "1");
    ASSERT_EQ(Essays(bia), "1");
    ASSERT_EQ(Essays(caio), "1");
    // The reply starts with the number of counting reviews and the grade. Level 1 is halfway
    // between 0 and the full mark 2, so two such reviews give 50.
    EXPECT_THAT(Status(ana), ::testing::StartsWith("2#50#"));
    auto page = prof->Get("professor/class?id=" + classId).body;
    EXPECT_THAT(page, HasSubstr("final grade below 70"));

    const std::map<std::string, std::string> essay = {
        {"class", classId}, {"learner", ana.id}, {"attempt", AttemptOf(ana)}};
    // Works on a copy of essay, so each call starts from the same three fields and differs only in
    // the grade.
    auto with = [&](std::string grade) {
        auto f = essay;
        f["grade"] = grade;
        return f;
    };
    // A decimal comma is accepted, and the grade comes back with a point, as 85.5.
    auto set = Act(*prof, "essay-grade", with("85,5"));
    EXPECT_EQ(set.status, 303);
    EXPECT_EQ(set.location, server->Config().basePath + "professor/learner?class=" + classId + "&id=" + ana.id);
    EXPECT_THAT(Status(ana), ::testing::StartsWith("2#85.5#"));
    auto learner = prof->Get("professor/learner?class=" + classId + "&id=" + ana.id).body;
    // The computed 50 stays on the page, so the override does not replace it in storage.
    EXPECT_THAT(learner, HasSubstr("final grade 50"));
    EXPECT_THAT(learner, HasSubstr("your grade 85.5"));
    // The warning follows the professor's grade where there is one: 85.5 is above 70 although the
    // computed 50 is not.
    EXPECT_THAT(prof->Get("professor/class?id=" + classId).body, Not(HasSubstr("final grade below 70")));
    EXPECT_THAT(prof->Get("professor/class.csv?id=" + classId).body, HasSubstr(",85.5,2,"));

    // Values above the range, below zero, not numeric or written as a formula are refused.
    for (const char* bad : {"101", "-3", "abc", "=1+1"})
        EXPECT_EQ(Act(*prof, "essay-grade", with(bad)).status, 404) << bad;
    // Here an empty grade is a valid request that removes the override, so it redirects where the
    // bad values got 404.
    EXPECT_EQ(Act(*prof, "essay-grade", with("")).status, 303);
    EXPECT_THAT(Status(ana), ::testing::StartsWith("2#50#"));

    // No token, a wrong one, another professor: nothing changes.
    auto noToken = with("99");
    // The key is present though empty, so Act does not fill in a good token.
    noToken["token"] = "";
    EXPECT_EQ(Act(*prof, "essay-grade", noToken).status, 403);
    noToken["token"] = std::string(64, 'a');
    EXPECT_EQ(Act(*prof, "essay-grade", noToken).status, 403);
    auto rui = EnterArea(NewProfessor("rui@school.test", "Rui", "rui-pass"), "rui-pass");
    // Act sends Rui's own valid token, so the 404 comes from the class not being his.
    EXPECT_EQ(Act(rui, "essay-grade", with("99")).status, 404);
    EXPECT_THAT(Status(ana), ::testing::StartsWith("2#50#"));
}

// An essay short of two reviews after the set days is listed; asking for another review puts
// it at the head of the next reviewer's queue until that review arrives.
TEST_P(ProfessorActionsTest, AnotherReviewIsHandedOutFirst) {
    auto ana = NewLearner("Ana", code), bia = NewLearner("Bia", code), caio = NewLearner("Caio", code);
    ASSERT_EQ(Essays(ana), "1");
    // The minute makes Ana's essays older than Bia's, which fixes the queue order the rest of the
    // test relies on.
    server->Clock().Advance(60);
    ASSERT_EQ(Essays(bia), "1");
    EXPECT_THAT(prof->Get("professor/class?id=" + classId).body, Not(HasSubstr("fewer than two reviews")));
    // Eight days, 691200 seconds, takes both attempts past the limit of seven.
    server->Clock().Advance(8 * 86400);
    prof = std::make_unique<Client>(EnterArea(profId, "rosa-pass"));  // the area's session has ended meanwhile
    EXPECT_THAT(prof->Get("professor/class?id=" + classId).body,
                HasSubstr("fewer than two reviews after 7 days (0/2)"));

    EXPECT_EQ(Act(*prof, "essay-review", {{"class", classId}, {"learner", bia.id}, {"attempt", AttemptOf(bia)}}).status,
              303);
    EXPECT_THAT(prof->Get("professor/learner?class=" + classId + "&id=" + bia.id).body,
                HasSubstr("another review requested"));
    // Ana's older essays would come first otherwise.
    EXPECT_EQ(QueueHead(caio), AttemptOf(bia));
    // Caio reviews Bia's attempt by its id. This one review ends the request, although her essays
    // are still short of two.
    ASSERT_EQ(caio.client
                  .Post("cadastrarCorrecao.php",
                        {{"idCorretor", caio.id}, {"idAvaliacao", AttemptOf(bia)}, {"correcao", "0#2||2||2@1#2||2||2"}})
                  .body,
              "1");
    // Dani has reviewed nothing yet, so her queue shows the plain order again, with the oldest
    // essays first.
    auto dani = NewLearner("Dani", code);
    EXPECT_EQ(QueueHead(dani), AttemptOf(ana));  // the request is met
    // An attempt of another learner than the one named is refused.
    EXPECT_EQ(Act(*prof, "essay-review", {{"class", classId}, {"learner", ana.id}, {"attempt", AttemptOf(bia)}}).status,
              404);
}

TEST_P(ProfessorActionsTest, TheProfessorCreatesRenamesAndRemovesLearners) {
    auto created = Act(*prof, "class-new", {{"name", "Biologia <2>"}});
    ASSERT_EQ(created.status, 303);
    // The redirect leads to the new class's own page, so its id can be read from the address.
    EXPECT_THAT(created.location, ::testing::MatchesRegex(".*/professor/class\\?id=[0-9]+"));
    auto list = prof->Get("professor/").body;
    EXPECT_THAT(list, HasSubstr("Biologia &lt;2&gt;"));
    // The app's replies use # between fields, as the login reply below shows, and a name
    // containing one is refused. So is a name made only of blanks.
    EXPECT_EQ(Act(*prof, "class-new", {{"name", "a#b"}}).status, 404);
    EXPECT_EQ(Act(*prof, "class-new", {{"name", "  "}}).status, 404);

    auto ana = NewLearner("Ana", code);
    EXPECT_EQ(Act(*prof, "class-rename", {{"class", classId}, {"name", "Turma B"}}).status, 303);
    // Logging in again shows that the new name reaches the app as well as the professor's pages.
    EXPECT_THAT(Login(ana.client, ana.email, ana.password, code).body, HasSubstr("#Turma B"));
    EXPECT_EQ(Act(*prof, "class-remove", {{"class", classId}, {"learner", ana.id}}).status, 303);
    EXPECT_THAT(prof->Get("professor/class?id=" + classId).body, Not(HasSubstr(">Ana</a>")));
    EXPECT_EQ(prof->Get("professor/learner?class=" + classId + "&id=" + ana.id).status, 404);
    // Ana is no longer in the class, so a second removal finds nobody and gets 404.
    EXPECT_EQ(Act(*prof, "class-remove", {{"class", classId}, {"learner", ana.id}}).status, 404);

    auto rui = EnterArea(NewProfessor("rui@school.test", "Rui", "rui-pass"), "rui-pass");
    EXPECT_EQ(Act(rui, "class-rename", {{"class", classId}, {"name", "Mine"}}).status, 404);
    // The class is the professor's own and the token is genuine, but it belongs to Rui's session:
    // a token holds only for the session it was issued to.
    EXPECT_EQ(Act(*prof, "class-rename", {{"class", classId}, {"name", "X"}, {"token", Token(rui)}}).status, 403);
    EXPECT_THAT(prof->Get("professor/").body, HasSubstr("Turma B"));
}

MORAVEL_SERVER_BACKENDS(ProfessorActionsTest);

}  // namespace
}  // namespace moravel::server::test
