#pragma once
// Password hashes (argon2id: tens of MiB and a noticeable time each) run on threads of their
// own, one per core, at a lower CPU priority, so a burst of logins yields the cores to every
// other request. The caller waits holding nothing (no connection, no lock), and the hashing
// threads take no lock that other requests need, so their low priority never holds anyone up.
// Each hashing thread keeps its hash memory between hashes (hash_memory.h) and gives it back
// after a quiet spell, so an idle server holds none.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace moravel::server {

class HashWorkerPool {
 public:
  HashWorkerPool(unsigned threads, std::chrono::milliseconds releaseAfterIdle);
  ~HashWorkerPool();
  HashWorkerPool(const HashWorkerPool&) = delete;
  HashWorkerPool& operator=(const HashWorkerPool&) = delete;
  void Post(std::function<void()> task);

 private:
  void Run();

  const std::chrono::milliseconds releaseAfterIdle_;
  std::mutex m_;
  std::condition_variable cv_;
  std::deque<std::function<void()>> tasks_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

void PostToHashWorkers(std::function<void()> task);

// Runs `work` on a hashing thread and returns its result (or throws what it threw).
template <class Work>
auto OnHashWorkers(Work&& work) {
  std::packaged_task<decltype(work())()> task(std::forward<Work>(work));
  auto result = task.get_future();
  PostToHashWorkers([&task] { task(); });
  return result.get();
}

}  // namespace moravel::server
