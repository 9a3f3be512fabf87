#include "core/hash_workers.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <boost/asio/post.hpp>
#include <boost/asio/thread_pool.hpp>
#include <thread>

namespace moravel::server {

void PostToHashWorkers(std::function<void()> task) {
  static boost::asio::thread_pool workers(std::max(2u, std::thread::hardware_concurrency()));
  boost::asio::post(workers, [task = std::move(task)] {
    thread_local const bool lowered =
        ::setpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)), 10) == 0;
    (void)lowered;
    task();
  });
}

}  // namespace moravel::server
