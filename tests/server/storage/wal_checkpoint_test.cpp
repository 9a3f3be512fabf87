// SQLite's write-ahead log under a steady stream of durable writes: copied back into the file
// beside the writers, started again from its beginning rather than growing without end, and
// copied whole once the writes stop, with every write kept.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "storage/database.h"
#include "storage/sqlite/wal_checkpointer.h"
#include "support/test_server.h"

namespace moravel::server::test {
namespace {

namespace fs = std::filesystem;

// The log header's checkpoint sequence number: it goes up each time the log restarts.
int64_t LogRestarts(const std::string& walPath) {
    std::ifstream in(walPath, std::ios::binary);
    unsigned char h[16] = {};
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return -1;
    return int64_t{h[12]} << 24 | int64_t{h[13]} << 16 | int64_t{h[14]} << 8 | h[15];
}

TEST(WalCheckpointTest, AStreamOfWritesKeepsTheLogCopiedAndRestartingAndIdleCopiesItWhole) {
    TestDatabase location(Backend::Sqlite);
    const std::string path = location.Location().substr(7);
    const std::string wal = path + "-wal";
    auto db = OpenDatabase(location.Location(), 4);
    db->Acquire()->ExecScript("CREATE TABLE slots(id INTEGER PRIMARY KEY, writes INTEGER, body TEXT)");
    constexpr int kThreads = 8;
    for (int t = 0; t < kThreads; ++t)
        db->Write([&](SqlConnection& c) { c.Query("INSERT INTO slots VALUES (?, 0, '')", {int64_t{t}}); });
    const auto fileBefore = fs::file_size(path);

    // Each write rewrites its slot with 16 KB of a letter of its own (SQLite writes only the
    // pages whose bytes change): about five pages of log per write while the file itself stays
    // small, until the log has held well over the restart bound.
    const auto body = [](int w) { return std::string(16 * 1024, static_cast<char>('a' + w % 26)); };
    constexpr int kWrites = 5 * kWalRestartFrames / 2 / 4 / kThreads;
    const int64_t restartsBefore = LogRestarts(wal);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int w = 0; w < kWrites; ++w)
                db->Write([&](SqlConnection& c) {
                    c.Query("UPDATE slots SET writes = writes + 1, body = ? WHERE id = ?",
                            {body(w), int64_t{t}});
                });
        });
    for (auto& t : threads) t.join();
    EXPECT_GT(LogRestarts(wal), restartsBefore) << "the log never started again from its beginning";
    EXPECT_GT(fs::file_size(path), fileBefore) << "nothing of the log was copied into the file";

    // Idle: the log is copied whole into the file, which then holds every write on its own
    // (waited for, however slow the machine: a copy of the file made without its log).
    const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    const std::string copy = path + ".alone";
    const auto sum = [&] {
        fs::remove(copy + "-wal");
        fs::copy_file(path, copy, fs::copy_options::overwrite_existing);
        auto alone = OpenDatabase("sqlite:" + copy, 1);
        return alone->Acquire()->QueryOne("SELECT SUM(writes) FROM slots")->Int(0);
    };
    while (sum() != int64_t{kThreads} * kWrites && std::chrono::steady_clock::now() < bound)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(sum(), int64_t{kThreads} * kWrites);
    auto c = db->Acquire();
    EXPECT_EQ(c->QueryOne("SELECT COUNT(*) FROM slots WHERE body = ?", {body(kWrites - 1)})->Int(0), kThreads);
}

}  // namespace
}  // namespace moravel::server::test
