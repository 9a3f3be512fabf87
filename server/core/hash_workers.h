#pragma once
// Password hashes (argon2id: tens of MiB and a noticeable time each) run on threads of their
// own, one per core, at a lower CPU priority, so a burst of logins yields the cores to every
// other request. The caller waits holding nothing (no connection, no lock), and the hashing
// threads take no lock that other requests need, so their low priority never holds anyone up.
#include <functional>
#include <future>
#include <utility>

namespace moravel::server {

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
