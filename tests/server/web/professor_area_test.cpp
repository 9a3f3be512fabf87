// The professor area over HTTP: entry through the app's link, access rules, pages and CSV.
#include <gmock/gmock.h>

#include "core/crypto.h"
#include "support/bank_records.h"
#include "support/server_fixture.h"

namespace moravel::server::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Changes the case of a digest's letters without changing the value it spells, which lets a test
// send the right digest in the wrong form.
std::string ToUpperHex(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(c));
    return s;
}

// The form token the area's pages put in their forms for this client's session.
std::string FormToken(Client& c) {
    const std::string page = c.Get("professor/").body;
    const std::string mark = "name=\"token\" value=\"";
    const size_t at = page.find(mark);
    // Without the field, as on the page a client with no session gets, the result is empty and the
    // form goes out with an empty token.
    return at == std::string::npos ? "" : page.substr(at + mark.size(), 64);
}

// Every test starts with one professor who owns one class. The class name contains angle brackets,
// so the pages that print it also show whether it is escaped.
class ProfessorAreaTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        // A skip raised in the base SetUp only leaves that function, so without this check the
        // setup below would still run.
        if (IsSkipped()) return;
        profId = NewProfessor("rosa@school.test", "Prof. Rosa", "rosa-pass");
        code = NewClass("Turma <A>", profId);
        classId = ClassIdOf(code);
    }
    // Opens the link as the app does, with the MD5 digest of the password and not the password
    // itself. The client keeps the cookie it receives, so its later requests belong to the
    // session.
    Reply Enter(Client& c, int64_t id, const std::string& password) {
        return c.Get("autenticarUsuario.php?idUsuario=" + std::to_string(id) + "&senha=" + Md5Hex(password));
    }
    int64_t profId = 0, classId = 0;
    std::string code;
};

TEST_P(ProfessorAreaTest, TheAppLinkBecomesASessionCookieAndACleanAddress) {
    auto c = server->NewClient();
    auto r = Enter(c, profId, "rosa-pass");
    EXPECT_EQ(r.status, 303);
    // The target has no query, so the id and digest do not stay in the browser's address.
    EXPECT_EQ(r.location, "/Moravel/webservices/professor/");
    // MatchesRegex has to match the whole header, so the two attributes must come last and in this
    // order. HttpOnly keeps the cookie from page scripts, and SameSite=Strict from requests
    // started by other sites.
    EXPECT_THAT(r.setCookie, ::testing::MatchesRegex("moravel_web=[0-9a-f]{64}; .*HttpOnly; SameSite=Strict"));
    auto page = c.Get("professor/");
    EXPECT_EQ(page.status, 200);
    EXPECT_THAT(page.body, HasSubstr(code));
    EXPECT_THAT(page.body, HasSubstr("Turma &lt;A&gt;"));  // escaped
    // The app's session cookie does not open the area, nor does none.
    auto other = server->NewClient();
    // The value is that of a live area session, so only the cookie's name can cause the refusal.
    other.Cookies()["moravel_session"] = c.Cookies()["moravel_web"];
    EXPECT_EQ(other.Get("professor/").status, 403);
}

TEST_P(ProfessorAreaTest, LearnersAndWrongDigestsAreRefused) {
    auto ana = NewLearner("Ana", code);
    auto c = server->NewClient();
    // Ana's id and password are right, so it is her role that is refused.
    EXPECT_EQ(Enter(c, std::stoll(ana.id), ana.password).status, 403);
    EXPECT_EQ(Enter(c, profId, "not-it").status, 403);
    // The digest is compared as text, so the same value in upper case does not match.
    EXPECT_EQ(
        c.Get("autenticarUsuario.php?idUsuario=" + std::to_string(profId) + "&senha=" + ToUpperHex(Md5Hex("rosa-pass")))
            .status,
        403);
    // The id decodes to 1' OR 1=1, which is refused like any wrong login.
    EXPECT_EQ(c.Get("autenticarUsuario.php?idUsuario=1%27%20OR%201=1&senha=x").status, 403);
    // No refusal may leave a cookie behind, so the request that follows has no session to use.
    EXPECT_TRUE(c.Cookies().empty());
    EXPECT_EQ(c.Get("professor/").status, 403);
}

TEST_P(ProfessorAreaTest, TheDigestIsStoredOnlyAsAnArgon2idHash) {
    auto db = server->Db().Acquire();
    auto row = db->QueryOne("SELECT digest_hash FROM users WHERE id = ?", {profId});
    // The row is dereferenced below, so a missing user has to end the test here.
    ASSERT_TRUE(row);
    EXPECT_THAT(row->Text(0), ::testing::StartsWith("$argon2id$"));
    // The digest alone is enough to sign in, as Enter shows, so it must not be readable in the
    // stored value either.
    EXPECT_THAT(row->Text(0), Not(HasSubstr(Md5Hex("rosa-pass"))));
}

TEST_P(ProfessorAreaTest, ClassPageShowsLearnersProgressChartAndFlaggedReviews) {
    auto ana = NewLearner("Ana", code), bia = NewLearner("Bia", code), caio = NewLearner("Caio", code);
    ana.client.Post("alterarProgresso.php",
                    {{"idUsuario", ana.id}, {"idModulo", "2"}, {"submodulo", "c"}, {"valor", "1.0"}});
    // Two right answers out of three make the 66.67 expected in the detail view and in the CSV.
    ana.client.Post("cadastrarTentativa.php", {{"idUsuario", ana.id},
                                               {"idModulo", "2"},
                                               {"submodulo", "a"},
                                               {"tentativa", HonestRecord("a", 2, {true, true, false})}});
    // Ana's essays get a full-marks review and a zero review: they diverge.
    ana.client.Post("cadastrarTentativaAvaliacao.php", {{"idUsuario", ana.id}, {"tentativa", "0#texto#10@1#outro#20"}});
    // The first element is written as std::pair to give the list its type; the second, in plain
    // braces, converts to it. Bia gives full marks and Caio zero.
    for (auto [who, level] : {std::pair{&bia, "2"}, {&caio, "0"}}) {
        auto q = who->client.Post("pegarAvaliacaoFila.php", {{"idUsuario", who->id}});
        const std::string id = q.body.substr(0, q.body.find('@'));
        // level is a const char*, which cannot be joined to a literal with +, so it is copied into
        // a std::string first.
        const std::string l = level;
        ASSERT_EQ(who->client
                      .Post("cadastrarCorrecao.php",
                            {{"idCorretor", who->id},
                             {"idAvaliacao", id},
                             {"correcao", "0#" + l + "||" + l + "||" + l + "@1#" + l + "||" + l + "||" + l}})
                      .body,
                  "1");
    }
    // The reviewers send their essays after reviewing: Ana's were then the only ones in the queue,
    // and a review counts only once its author has sent essays in the class.
    for (auto* who : {&bia, &caio})
        ASSERT_EQ(
            who->client
                .Post("cadastrarTentativaAvaliacao.php", {{"idUsuario", who->id}, {"tentativa", "0#meu#10@1#texto#20"}})
                .body,
            "1");
    auto c = server->NewClient();
    ASSERT_EQ(Enter(c, profId, "rosa-pass").status, 303);
    auto page = c.Get("professor/class?id=" + std::to_string(classId));
    ASSERT_EQ(page.status, 200);
    EXPECT_THAT(page.body, HasSubstr("<svg"));
    EXPECT_THAT(page.body, HasSubstr(">Ana</a>"));
    EXPECT_THAT(c.Get("professor/class?id=" + std::to_string(classId) + "&view=detail").body,
                HasSubstr("<td class=\"num fail\">66.67</td>"));
    // Reviews of 100 and 0 average an unremarkable 50, so the disagreement has to be flagged
    // separately.
    EXPECT_THAT(page.body, HasSubstr("diverging"));
    EXPECT_THAT(page.body, HasSubstr("<td>Bia, Caio</td>"));  // who wrote the diverging reviews
    EXPECT_THAT(page.body, Not(HasSubstr("<script")));
    auto learner = c.Get("professor/learner?class=" + std::to_string(classId) + "&id=" + ana.id);
    EXPECT_EQ(learner.status, 200);
    EXPECT_THAT(learner.body, HasSubstr("texto"));
    EXPECT_THAT(learner.body, HasSubstr("final grade 50"));
    // The essays under their question's text, the reviews by criterion name.
    EXPECT_THAT(learner.body, HasSubstr("according to the fluid mosaic model"));
    // These are Bia's marks, with level 2 shown by each criterion's own wording and the number
    // beside it.
    EXPECT_THAT(learner.body, HasSubstr("Scientific accuracy: Accurate (2); Completeness: Complete (2)"));
    auto csv = c.Get("professor/class.csv?id=" + std::to_string(classId));
    EXPECT_EQ(csv.status, 200);
    EXPECT_THAT(csv.body, ::testing::StartsWith("id,\"Learner\",email,"));
    // The name and the email are quoted, the id and the numbers are not.
    EXPECT_THAT(csv.body, HasSubstr(ana.id + ",\"Ana\",\"" + ana.email + "\",10.2,0,1,,,66.67,"));
    // (last: the switch is remembered)
    EXPECT_THAT(c.Get("professor/learner?class=" + std::to_string(classId) + "&id=" + ana.id + "&lang=pt").body,
                HasSubstr("Precisão científica"));
}

// Fake accounts made with the class code, and learners of another class, do not grade
// anyone; the professor sees who wrote each review and may set one aside.
TEST_P(ProfessorAreaTest, ReviewsCountFromClassmatesWithEssaysAndTheProfessorMaySetOneAside) {
    // Rui is created before any learner, which gives him the user id that follows Rosa's. His
    // sign-in below depends on that.
    const std::string otherCode = NewClass("Turma B", NewProfessor("rui@school.test", "Rui", "rui-pass"));
    auto ana = NewLearner("Ana", code), bia = NewLearner("Bia", code), caio = NewLearner("Caio", code);
    auto fake = NewLearner("Fake", code), dani = NewLearner("Dani", otherCode);
    auto essays = [](Learner& l) {
        return l.client
            .Post("cadastrarTentativaAvaliacao.php", {{"idUsuario", l.id}, {"tentativa", "0#texto#10@1#outro#20"}})
            .body;
    };
    // Each reviewer takes the head of their own queue. Ana's essays are the only ones sent in this
    // class until all four have reviewed, so all four reviews go to her.
    auto review = [](Learner& l, const std::string& level) {
        auto q = l.client.Post("pegarAvaliacaoFila.php", {{"idUsuario", l.id}});
        const std::string& v = level;
        return l.client
            .Post("cadastrarCorrecao.php",
                  {{"idCorretor", l.id},
                   {"idAvaliacao", q.body.substr(0, q.body.find('@'))},
                   {"correcao", "0#" + v + "||" + v + "||" + v + "@1#" + v + "||" + v + "||" + v}})
            .body;
    };
    // Asks the server again on each call, so the same lambda shows the grade before and after each
    // change.
    auto status = [&] {
        return ana.client.Post("pegarStatusAvaliacao.php", {{"idUsuario", ana.id}, {"lang", "en"}}).body;
    };
    ASSERT_EQ(essays(dani), "1");  // Dani's essays are in the other class...
    server->Clock().Advance(1);    // ...before her latest login, into this class
    // Logging in with the other class's code moves Dani into it. The app's reply carries the class
    // name unescaped, unlike the pages.
    ASSERT_THAT(Login(dani.client, dani.email, dani.password, code).body, HasSubstr("#Turma <A>"));
    ASSERT_EQ(essays(ana), "1");
    ASSERT_EQ(review(fake, "2"), "1");  // ...and Fake has sent none
    ASSERT_EQ(review(dani, "2"), "1");
    ASSERT_EQ(review(bia, "2"), "1");
    ASSERT_EQ(review(caio, "0"), "1");
    // Bia's and Caio's reviews begin to count with these essays, although they were written
    // earlier.
    ASSERT_EQ(essays(bia), "1");
    ASSERT_EQ(essays(caio), "1");
    // Only Bia's 100 and Caio's 0 count, which gives 50 from two reviews. With Fake's and Dani's
    // full marks as well it would be 75 from four.
    EXPECT_THAT(status(), ::testing::StartsWith("2#50#"));

    auto c = server->NewClient();
    ASSERT_EQ(Enter(c, profId, "rosa-pass").status, 303);
    const std::string learnerPage = "professor/learner?class=" + std::to_string(classId) + "&id=" + ana.id;
    auto page = c.Get(learnerPage).body;
    for (const char* name : {"<td>Fake</td>", "<td>Dani</td>", "<td>Bia</td>", "<td>Caio</td>"})
        EXPECT_THAT(page, HasSubstr(name));
    EXPECT_THAT(page, HasSubstr("not counted: the reviewer has sent no essays in this class"));
    // Reviews that do not count stay listed and are included in the number received.
    EXPECT_THAT(page, HasSubstr("Reviews received: 4, counting: 2"));

    // Every reviewer has written exactly one review in this test, so the reviewer's id is enough
    // to find it.
    auto reviewOf = [&](const Learner& l) {
        auto db = server->Db().Acquire();
        return std::to_string(db->QueryOne("SELECT id FROM reviews WHERE reviewer_id = ?", {std::stoll(l.id)})->Int(0));
    };
    // The token comes from the session of whoever posts, so a refusal of another professor is due
    // to the class or learner named and not to the token.
    auto setAside = [&](Client& who, const std::string& cls, const Learner& reviewer, const std::string& exclude) {
        return who.PostRaw("professor/review", EncodeForm({{"class", cls},
                                                           {"learner", ana.id},
                                                           {"review", reviewOf(reviewer)},
                                                           {"exclude", exclude},
                                                           {"token", FormToken(who)}}));
    };
    auto aside = setAside(c, std::to_string(classId), caio, "1");
    EXPECT_EQ(aside.status, 303);
    EXPECT_EQ(aside.location, server->Config().basePath + learnerPage);
    EXPECT_THAT(status(), ::testing::StartsWith("1#0#"));  // one review left: no grade yet
    EXPECT_THAT(c.Get(learnerPage).body, HasSubstr("set aside by you"));
    // Sending 0 restores the review, and the grade returns to 50 without a new review.
    EXPECT_EQ(setAside(c, std::to_string(classId), caio, "0").status, 303);
    EXPECT_THAT(status(), ::testing::StartsWith("2#50#"));

    // Another professor, or none, cannot touch the review.
    auto rui = server->NewClient();
    // The id 2 is written out: Rosa took 1 in SetUp and Rui was the next user created. Adding a
    // user before him would break this sign-in.
    ASSERT_EQ(Enter(rui, 2, "rui-pass").status, 303);
    // First Rui names Rosa's class, which is not his, then his own, where Ana is not a learner.
    // Both get 404.
    EXPECT_EQ(setAside(rui, std::to_string(classId), caio, "1").status, 404);
    EXPECT_EQ(setAside(rui, std::to_string(ClassIdOf(otherCode)), caio, "1").status, 404);
    auto nobody = server->NewClient();
    // With no session there is no token to read either, and the answer is 403 instead of 404.
    EXPECT_EQ(setAside(nobody, std::to_string(classId), caio, "1").status, 403);
    EXPECT_THAT(status(), ::testing::StartsWith("2#50#"));
}

TEST_P(ProfessorAreaTest, AProfessorSeesOnlyTheirOwnClasses) {
    NewProfessor("other@school.test", "Other", "other-pass");
    // Relies on the professor created just above having the id right after Rosa's.
    const std::string otherCode = NewClass("Other class", profId + 1);
    auto ana = NewLearner("Ana", otherCode);
    auto c = server->NewClient();
    ASSERT_EQ(Enter(c, profId, "rosa-pass").status, 303);
    const std::string other = std::to_string(ClassIdOf(otherCode));
    // The page, the CSV and the learner's page are each asked for directly, because leaving the
    // class out of the list would not by itself protect them.
    EXPECT_EQ(c.Get("professor/class?id=" + other).status, 404);
    EXPECT_EQ(c.Get("professor/class.csv?id=" + other).status, 404);
    EXPECT_EQ(c.Get("professor/learner?class=" + other + "&id=" + ana.id).status, 404);
    // Her own class id with a learner of another class is refused too.
    EXPECT_EQ(c.Get("professor/learner?class=" + std::to_string(classId) + "&id=" + ana.id).status, 404);
    EXPECT_THAT(c.Get("professor/").body, Not(HasSubstr(otherCode)));
}

TEST_P(ProfessorAreaTest, SigningOutEndsTheSession) {
    auto c = server->NewClient();
    ASSERT_EQ(Enter(c, profId, "rosa-pass").status, 303);
    // The value is saved before signing out, since the client's own cookie may not outlast the
    // reply.
    const std::string cookie = c.Cookies()["moravel_web"];
    EXPECT_EQ(c.PostRaw("professor/logout", "").status, 200);
    // Sending the old value from a new client shows that the session has ended on the server and
    // was not merely forgotten by the browser.
    auto replay = server->NewClient();
    replay.Cookies()["moravel_web"] = cookie;
    EXPECT_EQ(replay.Get("professor/").status, 403);
}

MORAVEL_SERVER_BACKENDS(ProfessorAreaTest);

}  // namespace
}  // namespace moravel::server::test
