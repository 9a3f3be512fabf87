// kill -9 of the server while learners post attempts: after a restart every attempt whose
// reply arrived is stored with its progress entry, on each backend.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <thread>

#include "attempt_load.h"
#include "core/crypto.h"
#include "storage/database.h"
#include "support/server_process.h"
#include "support/test_server.h"

namespace moravel::server::test {
namespace {

class CrashDurabilityTest : public ::testing::TestWithParam<Backend> {};

// Posts attempts from 8 learners until `killWhen` holds, kills the server with kill -9, restarts
// it on the same database and checks that every acknowledged attempt is stored with its
// progress entry.
void KillNineDuringUploads(const TestDatabase& db, const std::function<bool(long acks)>& killWhen) {
    tools::LoadResult load;
    {
        ServerProcess server(db.Location());
        tools::LoadOptions o;
        o.port = server.Port();
        o.learners = 8;
        o.seconds = 40;  // bound; the kill below ends the useful part much earlier
        o.tag = RandomHex(4);
        std::atomic<bool> stop{false};
        std::atomic<long> acks{0};
        o.ackCount = &acks;
        std::thread generator([&] { load = tools::RunAttemptLoad(o, &stop); });
        // Kill in the middle of the load, however slowly sign-up goes (a sanitizer build, a busy
        // machine): once the condition holds, or at the generator's time bound.
        const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!killWhen(acks) && std::chrono::steady_clock::now() < bound)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        server.Kill9();
        // The generator sees the connections fail, then stops.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        stop = true;
        generator.join();
    }
    ASSERT_GT(load.acked.size(), 20u) << "the load generator got too few replies to tell anything";
    ServerProcess restarted(db.Location());  // opens (and recovers) the same database
    auto opened = OpenDatabase(db.Location(), 1);
    auto c = opened->Acquire();
    // An attempt and its progress entry are written together: both must be there.
    size_t missing = 0;
    for (const auto& a : load.acked)
        if (!c->QueryOne("SELECT 1 FROM attempts a JOIN progress p ON p.user_id = a.user_id AND p.module = a.module "
                         "AND p.kind = a.kind WHERE a.user_id = ? AND a.record = ?",
                         {std::stoll(a.userId), a.record}))
            ++missing;
    EXPECT_EQ(missing, 0u) << "of " << load.acked.size() << " acknowledged attempts";
    std::cout << "[ info     ] " << load.acked.size() << " attempts acknowledged before kill -9, " << missing
              << " missing after restart\n";
}

TEST_P(CrashDurabilityTest, EveryAcknowledgedAttemptSurvivesKillNine) {
    if (GetParam() == Backend::Postgres && TestPostgres().empty())
        GTEST_SKIP() << "PostgreSQL run skipped: MORAVEL_TEST_PG is not set (run the tests under "
                        "scripts/with-postgres.sh)";
    TestDatabase db(GetParam());
    KillNineDuringUploads(db, [](long acks) { return acks >= 200; });
}

// SQLite copies its log back into the database file on a thread of its own while uploads go
// on: the kill falls among those copies, after 3,000 acknowledged uploads (the log of several
// of them) and once the file has grown by at least one.
TEST(CrashDurabilitySqliteTest, EveryAcknowledgedAttemptSurvivesKillNineAmidLogCopies) {
    TestDatabase db(Backend::Sqlite);
    const std::string path = db.Location().substr(7);
    std::uintmax_t copiedSize = 0;
    KillNineDuringUploads(db, [&](long acks) {
        std::error_code error;
        const auto size = std::filesystem::file_size(path, error);
        if (error) return false;
        // The first size seen is the new file's; each copy that adds pages grows it.
        if (copiedSize == 0) copiedSize = size + 1;
        return acks >= 3000 && size >= copiedSize;
    });
}

INSTANTIATE_TEST_SUITE_P(Backends, CrashDurabilityTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return BackendName(info.param); });

}  // namespace
}  // namespace moravel::server::test
