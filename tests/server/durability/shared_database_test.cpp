// Two server processes on one database (started together, so their migrations race): a
// learner signs up on one, logs in on the other, and both see the same progress.
#include <gmock/gmock.h>

#include <future>

#include "support/bank_records.h"
#include "support/server_process.h"
#include "support/test_server.h"

namespace moravel::server::test {
namespace {

// The parameter is the storage backend, so the test runs once on each.
class SharedDatabaseTest : public ::testing::TestWithParam<Backend> {};

TEST_P(SharedDatabaseTest, TwoProcessesServeOneDatabase) {
    if (GetParam() == Backend::Postgres && TestPostgres().empty())
        GTEST_SKIP() << "PostgreSQL run skipped: MORAVEL_TEST_PG is not set (run the tests under "
                        "scripts/with-postgres.sh)";
    // Declared before the servers, so it is destroyed after them.
    TestDatabase db(GetParam());
    // The async policy gives each start its own thread. Under a deferred policy the constructors
    // would run one after the other inside get(), and the migrations would never overlap.
    auto startA = std::async(std::launch::async, [&] { return std::make_unique<ServerProcess>(db.Location()); });
    auto startB = std::async(std::launch::async, [&] { return std::make_unique<ServerProcess>(db.Location()); });
    // Waits for the start to finish and rethrows here whatever the constructor threw.
    auto a = startA.get();
    auto b = startB.get();
    Client onA(a->Port(), "/Moravel/webservices/"), onB(b->Port(), "/Moravel/webservices/");
    ASSERT_EQ(onA.Post("cadastrarUsuario.php",
                       {{"nome", "Ana"}, {"email", "ana@school.test"}, {"senha", "ana-pass"}, {"type", "3"}})
                  .body,
              "1");
    // The same address again, on the other process: B can answer "email" only if it sees the row A
    // has just written.
    EXPECT_EQ(onB.Post("cadastrarUsuario.php",
                       {{"nome", "Ana"}, {"email", "ana@school.test"}, {"senha", "ana-pass"}, {"type", "3"}})
                  .body,
              "email");
    auto login =
        onB.Post("checarLogin_v3.php", {{"email", "ana@school.test"}, {"senha", "ana-pass"}, {"codigoTurma", ""}});
    // The reply starts with the learner's id, up to the first '#'. A refusal is a bare "0" with no
    // '#', so substr returns all of it and the next check catches it.
    const std::string id = login.body.substr(0, login.body.find('#'));
    ASSERT_NE(id, "0");
    // The session made by B is honoured by A: it lives in the database.
    onA.Cookies() = onB.Cookies();
    // One right answer of two gives 50, written through A with B's session.
    EXPECT_EQ(onA.Post("cadastrarTentativa.php", {{"idUsuario", id},
                                                  {"idModulo", "3"},
                                                  {"submodulo", "a"},
                                                  {"tentativa", HonestRecord("a", 3, {true, false})}})
                  .body,
              "50");
    // The better grade goes through B, so the row that A wrote has to be raised to 100.
    EXPECT_EQ(
        onB.Post(
               "cadastrarTentativa.php",
               {{"idUsuario", id}, {"idModulo", "3"}, {"submodulo", "a"}, {"tentativa", HonestRecord("a", 3, {true})}})
            .body,
        "100");
    // Had A kept its own copy of the progress, it would still say 50 here.
    for (Client* c : {&onA, &onB}) EXPECT_EQ(c->Post("pegarProgresso.php", {{"idUsuario", id}}).body, "3#a#100");
}

INSTANTIATE_TEST_SUITE_P(Backends, SharedDatabaseTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return BackendName(info.param); });

}  // namespace
}  // namespace moravel::server::test
