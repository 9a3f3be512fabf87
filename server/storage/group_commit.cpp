#include "storage/group_commit.h"

namespace moravel::server {
namespace {

// Bounds how long the last write of a batch waits behind the others.
constexpr size_t kMaxBatch = 256;

}  // namespace

GroupCommitter::GroupCommitter(Database::Opener opener)
    : opener_(std::move(opener)), answerer_([this] { Answer(); }), writer_([this] { Loop(); }) {}

GroupCommitter::~GroupCommitter() {
  {
    std::lock_guard lock(m_);
    stopping_ = true;
  }
  cv_.notify_one();
  writer_.join();
  {
    std::lock_guard lock(answerMutex_);
    answered_ = true;
  }
  answerCv_.notify_one();
  answerer_.join();
}

void GroupCommitter::Answer() {
  std::unique_lock lock(answerMutex_);
  while (true) {
    answerCv_.wait(lock, [&] { return answered_ || !committed_.empty(); });
    if (committed_.empty()) return;  // stopping, and every caller woken
    std::deque<Job> jobs;
    jobs.swap(committed_);
    lock.unlock();
    for (auto& job : jobs) {
      if (job.error) job.done.set_exception(job.error);
      else job.done.set_value();
    }
    lock.lock();
  }
}

void GroupCommitter::Run(const Write& write) {
  std::future<void> done;
  {
    std::lock_guard lock(m_);
    queue_.push_back(Job{&write, {}, nullptr});
    done = queue_.back().done.get_future();
  }
  cv_.notify_one();
  done.get();
}

void GroupCommitter::Loop() {
  std::unique_lock lock(m_);
  while (true) {
    cv_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) return;  // stopping, and nothing left
    std::deque<Job> batch;
    while (!queue_.empty() && batch.size() < kMaxBatch) {
      batch.push_back(std::move(queue_.front()));
      queue_.pop_front();
    }
    lock.unlock();
    CommitBatch(batch);
    lock.lock();
  }
}

void GroupCommitter::CommitBatch(std::deque<Job>& batch) {
  std::vector<std::exception_ptr> failed(batch.size());
  std::exception_ptr batchError;
  bool begun = false;
  try {
    if (!conn_) {
      conn_ = opener_();
      // Pages that the uploads of a class touch stay in the one writer's cache between
      // batches, rather than being read back from the file (SQLite's default holds 2 MB).
      if (conn_->GetDialect() == Dialect::Sqlite) conn_->ExecScript("PRAGMA cache_size=-32768");
    }
    conn_->Begin();
    begun = true;
    for (size_t i = 0; i < batch.size(); ++i) {
      // Statements rather than scripts: prepared once per connection.
      conn_->Query("SAVEPOINT write");
      try {
        (*batch[i].write)(*conn_);
        conn_->Query("RELEASE write");
      } catch (...) {
        failed[i] = std::current_exception();
        // Should undoing it fail too, the connection is in doubt: the whole batch fails.
        conn_->Query("ROLLBACK TO write");
        conn_->Query("RELEASE write");
      }
    }
    conn_->Commit();
  } catch (...) {
    batchError = std::current_exception();
    if (begun) {
      try {
        conn_->Rollback();
      } catch (...) {
        // Reported through batchError; an unhealthy connection is replaced below.
      }
    }
    if (conn_ && !conn_->Healthy()) conn_.reset();
  }
  for (size_t i = 0; i < batch.size(); ++i) batch[i].error = batchError ? batchError : failed[i];
  {
    std::lock_guard lock(answerMutex_);
    for (auto& job : batch) committed_.push_back(std::move(job));
  }
  answerCv_.notify_one();
}

}  // namespace moravel::server
