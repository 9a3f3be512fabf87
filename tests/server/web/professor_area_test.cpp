// The professor area over HTTP: entry through the app's link, access rules, pages and CSV.
#include <gmock/gmock.h>

#include "core/crypto.h"
#include "support/server_fixture.h"

namespace moravel::server::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

std::string ToUpperHex(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(c));
  return s;
}

class ProfessorAreaTest : public ServerTest {
 protected:
  void SetUp() override {
    ServerTest::SetUp();
    if (IsSkipped()) return;
    profId = NewProfessor("rosa@school.test", "Prof. Rosa", "rosa-pass");
    code = NewClass("Turma <A>", profId);
    classId = ClassIdOf(code);
  }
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
  EXPECT_EQ(r.location, "/Moravel/webservices/professor/");
  EXPECT_THAT(r.setCookie, ::testing::MatchesRegex("moravel_web=[0-9a-f]{64}; .*HttpOnly; SameSite=Strict"));
  auto page = c.Get("professor/");
  EXPECT_EQ(page.status, 200);
  EXPECT_THAT(page.body, HasSubstr(code));
  EXPECT_THAT(page.body, HasSubstr("Turma &lt;A&gt;"));  // escaped
  // The app's session cookie does not open the area, nor does none.
  auto other = server->NewClient();
  other.Cookies()["moravel_session"] = c.Cookies()["moravel_web"];
  EXPECT_EQ(other.Get("professor/").status, 403);
}

TEST_P(ProfessorAreaTest, LearnersAndWrongDigestsAreRefused) {
  auto ana = NewLearner("Ana", code);
  auto c = server->NewClient();
  EXPECT_EQ(Enter(c, std::stoll(ana.id), ana.password).status, 403);
  EXPECT_EQ(Enter(c, profId, "not-it").status, 403);
  EXPECT_EQ(c.Get("autenticarUsuario.php?idUsuario=" + std::to_string(profId) + "&senha=" +
                  ToUpperHex(Md5Hex("rosa-pass"))).status,
            403);
  EXPECT_EQ(c.Get("autenticarUsuario.php?idUsuario=1%27%20OR%201=1&senha=x").status, 403);
  EXPECT_TRUE(c.Cookies().empty());
  EXPECT_EQ(c.Get("professor/").status, 403);
}

TEST_P(ProfessorAreaTest, TheDigestIsStoredOnlyAsAnArgon2idHash) {
  auto db = server->Db().Acquire();
  auto row = db->QueryOne("SELECT digest_hash FROM users WHERE id = ?", {profId});
  ASSERT_TRUE(row);
  EXPECT_THAT(row->Text(0), ::testing::StartsWith("$argon2id$"));
  EXPECT_THAT(row->Text(0), Not(HasSubstr(Md5Hex("rosa-pass"))));
}

TEST_P(ProfessorAreaTest, ClassPageShowsLearnersProgressChartAndFlaggedReviews) {
  auto ana = NewLearner("Ana", code), bia = NewLearner("Bia", code), caio = NewLearner("Caio", code);
  ana.client.Post("alterarProgresso.php", {{"idUsuario", ana.id}, {"idModulo", "2"}, {"submodulo", "c"}, {"valor", "1.0"}});
  ana.client.Post("cadastrarTentativa.php", {{"idUsuario", ana.id}, {"idModulo", "2"}, {"submodulo", "a"},
                                             {"tentativa", "1#x#1#0#1@2#y#1#0#1@3#z#0#0#1"}});
  // Ana's essays get a full-marks review and a zero review: they diverge.
  ana.client.Post("cadastrarTentativaAvaliacao.php", {{"idUsuario", ana.id}, {"tentativa", "0#texto#10@1#outro#20"}});
  for (auto [who, level] : {std::pair{&bia, "2"}, {&caio, "0"}}) {
    auto q = who->client.Post("pegarAvaliacaoFila.php", {{"idUsuario", who->id}});
    const std::string id = q.body.substr(0, q.body.find('@'));
    const std::string l = level;
    ASSERT_EQ(who->client.Post("cadastrarCorrecao.php", {{"idCorretor", who->id}, {"idAvaliacao", id},
                                                         {"correcao", "0#" + l + "||" + l + "||" + l + "@1#" + l + "||" + l + "||" + l}}).body,
              "1");
  }
  auto c = server->NewClient();
  ASSERT_EQ(Enter(c, profId, "rosa-pass").status, 303);
  auto page = c.Get("professor/class?id=" + std::to_string(classId));
  ASSERT_EQ(page.status, 200);
  EXPECT_THAT(page.body, HasSubstr("<svg"));
  EXPECT_THAT(page.body, HasSubstr(">Ana</a>"));
  EXPECT_THAT(page.body, HasSubstr("66.67"));
  EXPECT_THAT(page.body, HasSubstr("diverging"));
  EXPECT_THAT(page.body, Not(HasSubstr("<script")));
  auto learner = c.Get("professor/learner?class=" + std::to_string(classId) + "&id=" + ana.id);
  EXPECT_EQ(learner.status, 200);
  EXPECT_THAT(learner.body, HasSubstr("texto"));
  EXPECT_THAT(learner.body, HasSubstr("final grade 50"));
  auto csv = c.Get("professor/class.csv?id=" + std::to_string(classId));
  EXPECT_EQ(csv.status, 200);
  EXPECT_THAT(csv.body, ::testing::StartsWith("id,name,email,m2_c,m2_d,m2_j,m2_a,"));
  EXPECT_THAT(csv.body, HasSubstr(ana.id + ",\"Ana\",\"" + ana.email + "\",1,,,66.67,"));
}

TEST_P(ProfessorAreaTest, AProfessorSeesOnlyTheirOwnClasses) {
  NewProfessor("other@school.test", "Other", "other-pass");
  const std::string otherCode = NewClass("Other class", profId + 1);
  auto ana = NewLearner("Ana", otherCode);
  auto c = server->NewClient();
  ASSERT_EQ(Enter(c, profId, "rosa-pass").status, 303);
  const std::string other = std::to_string(ClassIdOf(otherCode));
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
  const std::string cookie = c.Cookies()["moravel_web"];
  EXPECT_EQ(c.PostRaw("professor/logout", "").status, 200);
  auto replay = server->NewClient();
  replay.Cookies()["moravel_web"] = cookie;
  EXPECT_EQ(replay.Get("professor/").status, 403);
}

MORAVEL_SERVER_BACKENDS(ProfessorAreaTest);

}  // namespace
}  // namespace moravel::server::test
