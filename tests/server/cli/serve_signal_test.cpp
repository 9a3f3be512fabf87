// A stop signal must end "moravel-server serve" at any moment of its start-up, also before
// its listen loop runs; a server left running would hang whoever stops it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "support/test_server.h"

extern char** environ;

namespace moravel::server::test {
namespace {

// Waits up to `limit` for the child; true when it exited.
bool Reaped(pid_t pid, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

TEST(ServeSignalTest, StopSignalAtAnyPointOfStartUpEndsTheServer) {
    TestDatabase db(Backend::Sqlite);
    for (int delayUs : {0, 200, 1000, 3000, 10000, 30000, 100000}) {
        for (int sig : {SIGTERM, SIGINT}) {
            std::vector<std::string> args = {MORAVEL_SERVER_BIN, "serve",  "--listen", "127.0.0.1:0", "--db",
                                             db.Location(),      "--quiet"};
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            posix_spawn_file_actions_t actions;
            posix_spawn_file_actions_init(&actions);
            posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
            pid_t pid = -1;
            ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
            posix_spawn_file_actions_destroy(&actions);
            usleep(delayUs);
            kill(pid, sig);
            const bool ended = Reaped(pid, std::chrono::seconds(20));
            if (!ended) {
                kill(pid, SIGKILL);
                waitpid(pid, nullptr, 0);
            }
            EXPECT_TRUE(ended) << "signal " << sig << " " << delayUs << " us after start left the server running";
        }
    }
}

}  // namespace
}  // namespace moravel::server::test
