#pragma once
// Copies a SQLite file's write-ahead log back into the file on a thread and connection of its
// own, so that no commit waits for it: SQLite's own checkpoint runs inside the commit that
// fills the log, writing and syncing the main file while that batch's callers wait. Copies
// run beside the writers; since the log starts again from its beginning only once it has
// been copied whole with no commit in between, a log that keeps growing under a steady
// stream of writes is copied once more with the writers held back, and then restarts; so is
// the log of a file without writes for a moment.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace moravel::server {

// Frames in the log not yet copied after which a copy starts.
constexpr int kWalCheckpointFrames = 1000;
// Frames in the log after which it is restarted (about 80 MB with 4 KB pages); at twice as many
// the restart also waits for readers.
constexpr int kWalRestartFrames = 20000;
// Bytes the log file is cut back to when it restarts. Otherwise it keeps its size, so that the
// next writes go over blocks already on the disk rather than growing the file, whose new size
// each fsync would then write too.
constexpr int64_t kWalSizeLimit = 96ll << 20;

class WalCheckpointer {
 public:
  // `writers` is the mutex this process's writers of `path` take before they write.
  WalCheckpointer(std::string path, std::mutex& writers);
  ~WalCheckpointer();
  WalCheckpointer(const WalCheckpointer&) = delete;
  WalCheckpointer& operator=(const WalCheckpointer&) = delete;

  // Installed on every connection to the file in place of SQLite's own checkpoints.
  static int OnCommit(void* self, sqlite3* db, const char* schema, int logFrames);

 private:
  enum class Copy {
    Beside,    // what the log holds, while the writers go on
    Whole,     // then what they added meanwhile, with them held back, so that the log restarts
    Restart,   // the same, waiting for the readers still on the log too (also when idle)
  };
  int Pending() const;
  void Loop();
  bool Open();
  // Returns the frames of the log now copied into the file (-1 when it failed) and sets
  // `logFrames` to those in the log.
  int Checkpoint(Copy copy, int& logFrames);

  const std::string path_;
  std::mutex& writers_;
  sqlite3* db_ = nullptr;  // the checkpoint thread's own, opened on its first checkpoint
  std::mutex m_;
  std::condition_variable cv_;
  int logFrames_ = 0;   // frames in the log after the latest commit
  int copied_ = 0;      // of those, already in the file
  int logStarts_ = 0;   // times the log was seen to start again from its beginning
  bool written_ = false;  // a commit since the last checkpoint
  std::chrono::steady_clock::time_point lastCommit_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace moravel::server
