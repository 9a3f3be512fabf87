/*
 * Prepares each HTTP test: starts its server and makes the learners, professors and classes it
 * needs. Learners go through the app's scripts, while professors and classes are created straight
 * in the server's database. ProfessorClassTest builds on ServerTest::SetUp and makes the professor
 * first, since the class and the sign-in both use that id.
 */
#include "support/server_fixture.h"

#include <ctime>

#include "accounts/users.h"
#include "core/crypto.h"

namespace moravel::server::test {

std::string ParamName(const ::testing::TestParamInfo<Backend>& info) { return BackendName(info.param); }

void ServerTest::SetUp() {
    // GTEST_SKIP returns from this function, so `server` stays null on a skipped run.
    if (GetParam() == Backend::Postgres && TestPostgres().empty())
        GTEST_SKIP() << "PostgreSQL run skipped: MORAVEL_TEST_PG is not set (run the tests under "
                        "scripts/with-postgres.sh)";
    server = std::make_unique<TestServer>(GetParam(), Config());
}

Reply ServerTest::Login(Client& c, const std::string& email, const std::string& password, const std::string& code) {
    return c.Post("checarLogin_v3.php", {{"email", email}, {"senha", password}, {"codigoTurma", code}});
}

Learner ServerTest::NewLearner(const std::string& name, const std::string& classCode) {
    // The counter keeps the accounts of one test apart: learner1 with pass-1, then learner2 with
    // pass-2.
    const int n = ++learners_;
    Learner l{"", "learner" + std::to_string(n) + "@school.test", "pass-" + std::to_string(n), server->NewClient()};
    auto signup = l.client.Post("cadastrarUsuario.php",
                                {{"nome", name}, {"email", l.email}, {"senha", l.password}, {"type", "3"}});
    EXPECT_EQ(signup.body, "1");
    auto login = Login(l.client, l.email, l.password, classCode);
    // The id is the reply up to the first '#'. Without one, find gives npos and the whole reply is
    // kept, which lets the check below catch "class error".
    l.id = login.body.substr(0, login.body.find('#'));
    EXPECT_FALSE(l.id.empty() || l.id == "0" || l.id == "class error") << login.body;
    return l;
}

int64_t ServerTest::NewProfessor(const std::string& email, const std::string& name, const std::string& password) {
    auto c = server->Db().Acquire();
    return CreateUser(*c, email, name, kProfessorType, password, std::time(nullptr));
}

std::string ServerTest::NewClass(const std::string& name, std::optional<int64_t> professor) {
    auto c = server->Db().Acquire();
    return CreateClass(*c, name, professor, std::time(nullptr)).code;
}

int64_t ServerTest::ClassIdOf(const std::string& code) {
    auto c = server->Db().Acquire();
    return FindClassByCode(*c, code)->id;
}

void ProfessorClassTest::SetUp() {
    ServerTest::SetUp();
    // A skip in the base SetUp does not stop this one, and the calls below need the server.
    if (IsSkipped()) return;
    profId = NewProfessor("rosa@school.test", "Prof. Rosa", "rosa-pass");
    code = NewClass("Turma A", profId);
    classId = std::to_string(ClassIdOf(code));
    prof = std::make_unique<Client>(EnterArea(profId, "rosa-pass"));
}

Client ProfessorClassTest::EnterArea(int64_t id, const std::string& password) {
    Client c = server->NewClient();
    // The link carries the MD5 hex of the password; cookies set by the reply stay in the returned
    // client.
    EXPECT_EQ(c.Get("autenticarUsuario.php?idUsuario=" + std::to_string(id) + "&senha=" + Md5Hex(password)).status,
              303);
    return c;
}

}  // namespace moravel::server::test
