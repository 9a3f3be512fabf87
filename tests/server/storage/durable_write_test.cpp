// Durable writes from many threads at once, on each backend: every write that returns is
// stored whole, and a write that fails leaves nothing while the writes beside it stand.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "storage/database.h"
#include "support/test_server.h"

namespace moravel::server::test {
namespace {

// Checks that a database write is all or nothing when many threads write at once. Each write
// inserts two rows under one writer number, so a torn write would show as a part 1 without its
// part 2. Some writes throw between the two rows, and the counts taken after all threads have
// joined tell whether those left anything behind.
class DurableWriteTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        // The skip returns from SetUp before a database is opened, and the test body is then not
        // run.
        if (GetParam() == Backend::Postgres && TestPostgres().empty())
            GTEST_SKIP() << "PostgreSQL run skipped: MORAVEL_TEST_PG is not set";
        location_ = std::make_unique<TestDatabase>(GetParam());
        db_ = OpenDatabase(location_->Location(), 4);
        db_->Acquire()->ExecScript("CREATE TABLE written(writer INTEGER, part INTEGER)");
    }
    int64_t Count(const std::string& where) {
        return db_->Acquire()->QueryOne("SELECT COUNT(*) FROM written WHERE " + where)->Int(0);
    }

    // Declared before db_ so that it is destroyed after it: the connections close before the test
    // database goes away.
    std::unique_ptr<TestDatabase> location_;
    std::unique_ptr<Database> db_;
};

TEST_P(DurableWriteTest, WritesFromManyThreadsAreStoredWholeAndAFailedOneLeavesNothing) {
    constexpr int kThreads = 16, kWrites = 25;
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    // The thread number is captured by value because the loop goes on changing it; everything else
    // outlives the threads, which are joined below.
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int w = 0; w < kWrites; ++w) {
                // Unique per write, since w stays below 1000: thread 3, write 5 gives 3005. The
                // last count splits it again with / 1000 and % 1000.
                const int64_t writer = t * 1000 + w;
                try {
                    db_->Write([&](SqlConnection& c) {
                        c.Query("INSERT INTO written(writer, part) VALUES (?, 1)", {writer});
                        // Every fifth write of the odd threads fails after its first row.
                        if (t % 2 == 1 && w % 5 == 0) throw std::runtime_error("refused");
                        c.Query("INSERT INTO written(writer, part) VALUES (?, 2)", {writer});
                    });
                } catch (const std::runtime_error& e) {
                    EXPECT_STREQ(e.what(), "refused");
                    ++failures;
                }
            }
        });
    for (auto& t : threads) t.join();
    // Eight odd threads each fail 5 of their 25 writes, 40 in all, which leaves 360 of the 400
    // stored.
    const int failed = kThreads / 2 * kWrites / 5;
    EXPECT_EQ(failures, failed);
    EXPECT_EQ(Count("part = 1"), kThreads * kWrites - failed);
    EXPECT_EQ(Count("part = 2"), kThreads * kWrites - failed);
    // Looks for either row of a refused write, so a first row left behind would be counted here.
    EXPECT_EQ(Count("writer % 1000 % 5 = 0 AND writer / 1000 % 2 = 1"), 0);
}

TEST_P(DurableWriteTest, AStatementErrorFailsOnlyItsOwnWrite) {
    EXPECT_THROW(db_->Write([](SqlConnection& c) { c.Query("INSERT INTO no_such_table VALUES (1)"); }),
                 StorageError);
    // Uses the same database object after the failure, to show that the error does not carry over
    // into a later write.
    db_->Write([](SqlConnection& c) { c.Query("INSERT INTO written(writer, part) VALUES (1, 1)"); });
    EXPECT_EQ(Count("writer = 1"), 1);
}

INSTANTIATE_TEST_SUITE_P(Backends, DurableWriteTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return BackendName(info.param); });

}  // namespace
}  // namespace moravel::server::test
