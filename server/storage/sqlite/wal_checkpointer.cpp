#include "storage/sqlite/wal_checkpointer.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>

namespace moravel::server {
namespace {

// No commit for this long: the log is copied whole, to start again at the next write.
constexpr auto kIdle = std::chrono::milliseconds(500);
constexpr int kFileGrowthStep = 8 << 20;

}  // namespace

WalCheckpointer::WalCheckpointer(std::string path, std::mutex& writers)
    : path_(std::move(path)), writers_(writers), thread_([this] { Loop(); }) {}

WalCheckpointer::~WalCheckpointer() {
  {
    std::lock_guard lock(m_);
    stopping_ = true;
  }
  cv_.notify_one();
  thread_.join();
  sqlite3_close(db_);
}

int WalCheckpointer::OnCommit(void* self, sqlite3*, const char*, int logFrames) {
  auto& c = *static_cast<WalCheckpointer*>(self);
  bool due;
  {
    std::lock_guard lock(c.m_);
    if (logFrames < c.logFrames_) {  // the log started again from its beginning
      c.copied_ = 0;
      ++c.logStarts_;
    }
    c.logFrames_ = logFrames;
    c.written_ = true;
    c.lastCommit_ = std::chrono::steady_clock::now();
    due = c.Pending() >= kWalCheckpointFrames;
  }
  if (due) c.cv_.notify_one();
  return SQLITE_OK;
}

int WalCheckpointer::Pending() const { return std::max(0, logFrames_ - copied_); }

void WalCheckpointer::Loop() {
  std::unique_lock lock(m_);
  while (!stopping_) {
    cv_.wait_for(lock, kIdle, [&] { return stopping_ || Pending() >= kWalCheckpointFrames; });
    if (stopping_) break;
    Copy copy;
    if (Pending() >= kWalCheckpointFrames)
      copy = logFrames_ >= 2 * kWalRestartFrames ? Copy::Restart
             : logFrames_ >= kWalRestartFrames   ? Copy::Whole
                                                 : Copy::Beside;
    else if (written_ && std::chrono::steady_clock::now() - lastCommit_ >= kIdle)
      copy = Copy::Restart;
    else
      continue;
    written_ = false;
    const int logStarts = logStarts_;
    lock.unlock();
    int logFrames = -1;
    const int copied = Checkpoint(copy, logFrames);
    lock.lock();
    if (copied >= 0) {
      // What was copied of a log that has started again since is no longer in it.
      if (logStarts_ == logStarts) copied_ = copied;
      // Without a commit since, the log is as the checkpoint left it.
      if (!written_) logFrames_ = logFrames;
    } else {
      // A file that cannot be checkpointed now (a full disk, another process's checkpoint):
      // tried again a moment later rather than at once.
      written_ = true;
      cv_.wait_for(lock, kIdle, [&] { return stopping_; });
    }
  }
}

bool WalCheckpointer::Open() {
  if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK &&
      sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) == SQLITE_OK) {
    // Only restarting waits, for the readers still on the log.
    sqlite3_busy_timeout(db_, 2000);
    // The file grows in steps: a checkpoint that only rewrites its pages syncs no new size.
    int chunk = kFileGrowthStep;
    sqlite3_file_control(db_, "main", SQLITE_FCNTL_CHUNK_SIZE, &chunk);
    return true;
  }
  std::fprintf(stderr, "sqlite: cannot open %s to checkpoint it: %s\n", path_.c_str(),
               db_ ? sqlite3_errmsg(db_) : "out of memory");
  sqlite3_close(db_);
  db_ = nullptr;
  return false;
}

int WalCheckpointer::Checkpoint(Copy copy, int& logFrames) {
  if (!db_ && !Open()) return -1;
  int copied = -1;
  auto run = [&](int mode) { return sqlite3_wal_checkpoint_v2(db_, nullptr, mode, &logFrames, &copied); };
  if (copy == Copy::Beside) return run(SQLITE_CHECKPOINT_PASSIVE) == SQLITE_OK ? copied : -1;
  // The bulk beside the writers; then, with them held back, the little they added meanwhile,
  // so that the log is copied whole and the next writer starts it again from its beginning.
  // Held here, the writers queue on the mutex instead of polling SQLite's lock. A reader still
  // on the log makes the writer go on at its end: the next copy tries again, and a log twice
  // the bound also waits for the readers.
  run(SQLITE_CHECKPOINT_PASSIVE);
  std::lock_guard hold(writers_);
  const int rc = run(copy == Copy::Whole ? SQLITE_CHECKPOINT_PASSIVE : SQLITE_CHECKPOINT_RESTART);
  return rc == SQLITE_OK ? copied : -1;
}

}  // namespace moravel::server
