#pragma once
// Durable writes that share one commit. Callers hand their writes to one writer thread with a
// connection of its own; it runs everything queued meanwhile in one transaction, each write
// in a savepoint of its own (a write that fails undoes only itself), and commits once. A
// caller returns only after that commit, so a reply sent after it still follows a durable
// write; while one commit waits for the disk, the next batch gathers. Another thread wakes
// the callers of a committed batch, so that the writer goes on to the next batch at once
// (waking a dozen threads takes it about a sixth of a batch's time).
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

#include "storage/database.h"

namespace moravel::server {

class GroupCommitter {
 public:
  using Write = std::function<void(SqlConnection&)>;
  explicit GroupCommitter(Database::Opener opener);
  ~GroupCommitter();  // finishes what is queued
  GroupCommitter(const GroupCommitter&) = delete;
  GroupCommitter& operator=(const GroupCommitter&) = delete;

  // Runs `write` in the next batch; returns once it is committed, or rethrows its own error
  // or the batch's.
  void Run(const Write& write);

 private:
  struct Job {
    const Write* write;
    std::promise<void> done;
    std::exception_ptr error;  // its own, or its batch's
  };
  void Loop();
  void CommitBatch(std::deque<Job>& batch);
  void Answer();

  Database::Opener opener_;
  std::unique_ptr<SqlConnection> conn_;  // the writer thread's; reopened after it breaks
  std::mutex m_;
  std::condition_variable cv_;
  std::deque<Job> queue_;
  bool stopping_ = false;
  std::mutex answerMutex_;
  std::condition_variable answerCv_;
  std::deque<Job> committed_;  // whose callers are still to be woken
  bool answered_ = false;      // the writer has stopped: nothing more comes
  std::thread answerer_;
  std::thread writer_;
};

}  // namespace moravel::server
