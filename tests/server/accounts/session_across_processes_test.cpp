// Two server processes on one database: a session ended through one stops working on the
// other once that process's memory of it runs out (at most kSessionCacheSeconds), and at
// once on the process that ended it.
#include <gmock/gmock.h>

#include <chrono>
#include <thread>

#include "accounts/sessions.h"
#include "support/server_process.h"
#include "support/test_server.h"

namespace moravel::server::test {
namespace {

class SessionAcrossProcessesTest : public ::testing::TestWithParam<Backend> {};

TEST_P(SessionAcrossProcessesTest, SignOutOnOneProcessReachesTheOtherWithinTheSessionMemory) {
    if (GetParam() == Backend::Postgres && TestPostgres().empty())
        GTEST_SKIP() << "PostgreSQL run skipped: MORAVEL_TEST_PG is not set (run the tests under "
                        "scripts/with-postgres.sh)";
    TestDatabase db(GetParam());
    ServerProcess a(db.Location()), b(db.Location());
    Client onA(a.Port(), "/Moravel/webservices/"), onB(b.Port(), "/Moravel/webservices/");
    ASSERT_EQ(onA.Post("cadastrarUsuario.php",
                       {{"nome", "Bia"}, {"email", "bia@school.test"}, {"senha", "bia-pass"}, {"type", "3"}})
                  .body,
              "1");
    const auto login =
        onA.Post("checarLogin_v3.php", {{"email", "bia@school.test"}, {"senha", "bia-pass"}, {"codigoTurma", ""}});
    const std::string id = login.body.substr(0, login.body.find('#'));
    ASSERT_NE(id, "0");
    onB.Cookies() = onA.Cookies();
    auto write = [&](Client& c, const std::string& module) {
        return c
            .Post("alterarProgresso.php",
                  {{"idUsuario", id}, {"idModulo", module}, {"submodulo", "c"}, {"valor", "1.0"}})
            .body;
    };
    // B looks the session up and remembers it from here.
    const auto remembered = std::chrono::steady_clock::now();
    ASSERT_EQ(write(onB, "2"), "1");
    ASSERT_EQ(onA.Post("encerrarSessao.php", {{"idUsuario", id}}).body, "1");
    onA.Cookies() = onB.Cookies();  // the sign-out cleared A's copy; send the ended token again
    EXPECT_EQ(write(onA, "3"), "0");
    std::this_thread::sleep_until(remembered + std::chrono::seconds(kSessionCacheSeconds + 1));
    EXPECT_EQ(write(onB, "4"), "0");
    EXPECT_EQ(onB.Post("pegarProgresso.php", {{"idUsuario", id}}).body, "0");
    // Nothing the ended session sent after the sign-out reached the database through A.
    Client fresh(a.Port(), "/Moravel/webservices/");
    fresh.Post("checarLogin_v3.php", {{"email", "bia@school.test"}, {"senha", "bia-pass"}, {"codigoTurma", ""}});
    EXPECT_THAT(fresh.Post("pegarProgresso.php", {{"idUsuario", id}}).body,
                ::testing::Not(::testing::HasSubstr("3#c")));
}

INSTANTIATE_TEST_SUITE_P(Backends, SessionAcrossProcessesTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return BackendName(info.param); });

}  // namespace
}  // namespace moravel::server::test
