/*
 * Runs posted tasks in order of arrival from one locked queue shared by a fixed set of threads.
 * Post adds a task and wakes one thread; the destructor lets the queue run empty before it joins
 * them.
 */
#include "core/hash_workers.h"

#include "core/hash_memory.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>

namespace moravel::server {

HashWorkerPool::HashWorkerPool(unsigned threads, std::chrono::milliseconds releaseAfterIdle)
    : releaseAfterIdle_(releaseAfterIdle) {
  // At least one thread is started, or posted tasks would never run.
  for (unsigned i = 0; i < std::max(1u, threads); ++i) threads_.emplace_back([this] { Run(); });
}

HashWorkerPool::~HashWorkerPool() {
  {
    std::lock_guard lock(m_);
    stopping_ = true;
  }
  cv_.notify_all();
  for (auto& t : threads_) t.join();
}

void HashWorkerPool::Post(std::function<void()> task) {
  {
    std::lock_guard lock(m_);
    tasks_.push_back(std::move(task));
  }
  cv_.notify_one();
}

void HashWorkerPool::Run() {
  ::setpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)), 10);
  const auto ready = [this] { return stopping_ || !tasks_.empty(); };
  std::unique_lock lock(m_);
  for (;;) {
    // After a quiet spell the thread gives back its hash memory with the mutex released, then
    // waits without a time limit, so it frees once per idle period.
    if (!cv_.wait_for(lock, releaseAfterIdle_, ready)) {
      lock.unlock();
      ReleaseThreadHashMemory();
      lock.lock();
      cv_.wait(lock, ready);
    }
    if (tasks_.empty()) break;  // stopping, nothing left to run
    auto task = std::move(tasks_.front());
    tasks_.pop_front();
    lock.unlock();
    // Runs unlocked so that other threads can post and take tasks. An exception leaving the task
    // would end the process; OnHashWorkers avoids that with a packaged_task, which hands it to the
    // caller.
    task();
    lock.lock();
  }
  lock.unlock();
  ReleaseThreadHashMemory();
}

void PostToHashWorkers(std::function<void()> task) {
  static HashWorkerPool workers(std::max(2u, std::thread::hardware_concurrency()), std::chrono::seconds(30));
  workers.Post(std::move(task));
}

}  // namespace moravel::server
