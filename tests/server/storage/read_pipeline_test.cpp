// Progress downloads through the pipelined PostgreSQL reads, over the real server: several
// requests in flight on one connection when its backend is killed get the route's storage
// failure reply, and the downloads after it succeed on a new connection; a Unix socket
// connection setting works as a TCP one does. The pipelined reads, which take their results in
// binary, give the same rows as the pooled connection's text.
#include <gtest/gtest.h>

#include <utility>  // before Asio, whose headers use std::exchange without it

#include <boost/asio.hpp>

#include <chrono>
#include <cstdlib>
#include <future>
#include <thread>
#include <vector>

#include "core/crypto.h"
#include "storage/database.h"
#include "support/server_process.h"
#include "support/test_server.h"

namespace moravel::server::test {
namespace {

constexpr const char* kProgress = "2#c#1@2#d#0@5#c#1";

class ReadPipelineTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (TestPostgres().empty())
            GTEST_SKIP() << "PostgreSQL run skipped: MORAVEL_TEST_PG is not set (run the tests under "
                            "scripts/with-postgres.sh)";
        db_ = std::make_unique<TestDatabase>(Backend::Postgres);
        admin_ = OpenDatabase(db_->Location(), 2);  // one may hold a lock while the other looks
    }

    // A learner with three progress entries; the client keeps the session cookie.
    std::string SeedLearner(Client& c) {
        EXPECT_EQ(c.Post("cadastrarUsuario.php",
                         {{"nome", "Ana"}, {"email", "ana@school.test"}, {"senha", "pass-ana"}, {"type", "3"}})
                      .body,
                  "1");
        auto login = c.Post("checarLogin_v3.php", {{"email", "ana@school.test"}, {"senha", "pass-ana"}});
        const std::string id = login.body.substr(0, login.body.find('#'));
        for (auto [module, kind, value] : {std::tuple{"2", "c", "1.0"}, {"2", "d", "0.0"}, {"5", "c", "1.0"}})
            EXPECT_EQ(c.Post("alterarProgresso.php",
                             {{"idUsuario", id}, {"idModulo", module}, {"submodulo", kind}, {"valor", value}})
                          .body,
                      "1");
        return id;
    }

    static Reply Download(Client& c, const std::string& id) {
        return c.Post("pegarProgresso.php", {{"idUsuario", id}, {"idModulo", "0"}, {"submodulo", "0"}});
    }

    int64_t Count(const std::string& sql) { return admin_->Acquire()->QueryOne(sql)->Int(0); }

    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<Database> admin_;
};

TEST_F(ReadPipelineTest, DownloadsInFlightWhenTheConnectionDiesFailAndTheNextOnesSucceed) {
    // The server's connections carry a name of their own, so that only they are killed.
    const std::string app = "mv_pipeline_" + RandomHex(4);
    ServerProcess server(db_->Location() + " application_name=" + app, {"--quiet", "--threads", "2"});
    const std::string base = "/Moravel/webservices/";
    Client seed(server.Port(), base);
    const std::string id = SeedLearner(seed);
    ASSERT_EQ(Download(seed, id).body, kProgress);

    // A lock on the progress table holds the downloads in flight: with two event loops, six
    // clients put three on each loop's read connection at once.
    auto locker = admin_->Acquire();
    locker->Begin();
    locker->Query("LOCK TABLE progress IN ACCESS EXCLUSIVE MODE");
    constexpr int kClients = 6;
    std::vector<Client> clients;
    for (int i = 0; i < kClients; ++i) {
        clients.emplace_back(server.Port(), base);
        clients.back().Cookies() = seed.Cookies();
    }
    std::vector<std::future<Reply>> inFlight;
    for (auto& c : clients) inFlight.push_back(std::async(std::launch::async, [&] { return Download(c, id); }));
    // One query per connection waits on the lock, the others queued behind it on the same
    // connection: two waiting backends, one per event loop, carry all six.
    const std::string waiting =
        "SELECT COUNT(*) FROM pg_stat_activity WHERE application_name = '" + app + "' AND wait_event_type = 'Lock'";
    for (int i = 0; i < 1000 && Count(waiting) < 2; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(Count(waiting), 2) << "the downloads never reached the database";
    std::this_thread::sleep_for(std::chrono::seconds(1));  // the other four, sent at the same time, follow
    EXPECT_GT(
        Count("SELECT COUNT(pg_terminate_backend(pid)) FROM pg_stat_activity WHERE application_name = '" + app + "'"),
        0);
    for (auto& f : inFlight) {
        const Reply r = f.get();
        EXPECT_EQ(r.status, 500);
        EXPECT_TRUE(r.hadMark);
        EXPECT_EQ(r.body, "0");
    }
    locker->Rollback();

    // The same clients (the same event loops) again: on new connections, every one succeeds.
    for (int round = 0; round < 3; ++round)
        for (auto& c : clients) {
            const Reply r = Download(c, id);
            EXPECT_EQ(r.status, 200);
            EXPECT_EQ(r.body, kProgress);
        }
}

TEST_F(ReadPipelineTest, AUnixSocketSettingServesDownloads) {
    const char* socket = std::getenv("MORAVEL_TEST_PG_SOCKET");
    if (!socket) GTEST_SKIP() << "MORAVEL_TEST_PG_SOCKET is not set (scripts/with-postgres.sh sets it)";
    // The test database's schema, reached through the socket instead of TCP.
    std::string location = db_->Location();
    location.replace(location.find(TestPostgres()), TestPostgres().size(), socket);
    ServerProcess server(location);
    Client c(server.Port(), "/Moravel/webservices/");
    const std::string id = SeedLearner(c);
    const Reply r = Download(c, id);
    EXPECT_TRUE(r.hadMark);
    EXPECT_EQ(r.body, kProgress);
    EXPECT_EQ(Download(c, "1" + id).body, "0") << "another user's id is refused";
}

TEST_F(ReadPipelineTest, PipelinedReadsGiveTheRowsThePoolGives) {
    auto db = OpenDatabase(db_->Location(), 1, 1);
    boost::asio::io_context loop;
    auto read = [&](const std::string& sql, const SqlParams& params) {
        std::exception_ptr error;
        SqlRows rows;
        bool done = false;
        db->Read(loop, sql, params, [&](std::exception_ptr e, SqlRows r) {
            error = e;
            rows = std::move(r);
            done = true;
        });
        // The connection always waits to read, so the loop never runs out of work.
        while (!done) loop.run_one();
        if (error) std::rethrow_exception(error);
        return rows;
    };
    const std::string columns =
        "SELECT CAST(? AS BIGINT), CAST(? AS INTEGER), CAST(? AS SMALLINT), CAST(? AS DOUBLE PRECISION), "
        "CAST(? AS REAL), CAST(? AS TEXT), CAST(? AS VARCHAR(20)), CAST(? AS BOOLEAN), CAST(NULL AS BIGINT)";
    const std::vector<SqlParams> cases = {
        {int64_t{0}, int64_t{0}, int64_t{0}, 0.0, 0.0, std::string(), std::string(), std::string("false")},
        {int64_t{-9223372036854775807LL - 1}, int64_t{-2147483647 - 1}, int64_t{-32768}, -0.1, -1.5,
         std::string("célula # @"), std::string("núcleo"), std::string("true")},
        {int64_t{9223372036854775807LL}, int64_t{2147483647}, int64_t{32767}, 1e-05, 0.25, std::string("a"),
         std::string("b"), std::string("true")},
        {int64_t{48}, int64_t{7}, int64_t{1}, 0.1 + 0.2, 3.0, std::string("x"), std::string(""), std::string("f")},
        {int64_t{1}, int64_t{1}, int64_t{1}, 1e300, 1e-30, std::string("y"), std::string("z"), std::string("t")},
    };
    for (const auto& params : cases) {
        const SqlRows pooled = db->Acquire()->Query(columns, params);
        const SqlRows piped = read(columns, params);
        ASSERT_EQ(piped.size(), 1u);
        ASSERT_EQ(piped[0].Size(), pooled[0].Size());
        for (size_t c = 0; c < pooled[0].Size(); ++c) {
            EXPECT_EQ(piped[0].IsNull(c), pooled[0].IsNull(c)) << "column " << c;
            if (c == 3 || c == 4) EXPECT_EQ(piped[0].Double(c), pooled[0].Double(c)) << "column " << c;
            else EXPECT_EQ(piped[0].Text(c), pooled[0].Text(c)) << "column " << c;
        }
    }
    // A type with no binary reading is the read's error; the connection goes on serving.
    EXPECT_THROW(read("SELECT CAST(? AS NUMERIC)", {int64_t{5}}), StorageError);
    EXPECT_EQ(read("SELECT CAST(? AS BIGINT)", {int64_t{6}}).at(0).Text(0), "6");
}

}  // namespace
}  // namespace moravel::server::test
