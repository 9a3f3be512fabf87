// Durability of the preference file under kill -9: this test binary runs itself again as a
// writer that saves state after state, kills it at random moments and checks after every
// kill that the file holds one complete state, no older than the last one acknowledged.
#include "platform/io/prefs.h"

#include "platform/io/test_support.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <random>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace mv {
namespace {

constexpr const char* kWriterPathVar = "MORAVEL_PREFS_KILL_WRITER";
constexpr const char* kWriterAckVar = "MORAVEL_PREFS_KILL_ACK";
constexpr int kKeys = 300;

std::string TextOf(int n) { return std::string(2000, static_cast<char>('a' + n % 26)) + std::to_string(n); }

// State n: every key holds n, so a mixed or partial file shows at once.
void WriteState(Prefs& prefs, int n) {
    prefs.SetInt("counter", n);
    for (int k = 0; k < kKeys; ++k) prefs.SetInt("k" + std::to_string(k), n);
    prefs.SetFloat("half", n / 2.0f);
    prefs.SetString("text", TextOf(n));
}

// Writer mode: saves state after state until killed; after each save it writes the number
// to the acknowledgement pipe. Runs before main so that no test of the binary starts.
[[noreturn]] void RunWriter(const char* path, int ackFd) {
    Prefs prefs(path);
    if (!prefs.warnings().empty()) _exit(3);
    for (int n = prefs.GetInt("counter") + 1;; ++n) {
        WriteState(prefs, n);
        if (!prefs.FlushIfChanged().ok()) _exit(4);
        if (write(ackFd, &n, sizeof n) != sizeof n) _exit(5);
    }
}

[[maybe_unused]] const bool kWriterMode = [] {
    const char* path = std::getenv(kWriterPathVar);
    if (path) RunWriter(path, std::atoi(std::getenv(kWriterAckVar)));
    return false;
}();

std::string SelfPath() {
    char buffer[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

// The last acknowledgement waiting in the pipe, or `last` when there is none.
int DrainAcks(int fd, int last) {
    int n;
    while (read(fd, &n, sizeof n) == sizeof n) last = n;
    return last;
}

TEST(PrefsKill, FileAlwaysHoldsACompleteRecentState) {
    test::ScratchDir dir;
    std::string path = dir.File("prefs.json");
    std::string self = SelfPath();
    int ack[2];
    ASSERT_EQ(pipe2(ack, O_NONBLOCK), 0);

    std::string pathVar = std::string(kWriterPathVar) + "=" + path;
    std::string ackVar = std::string(kWriterAckVar) + "=" + std::to_string(ack[1]);
    std::vector<char*> env;
    for (char** e = environ; *e; ++e) env.push_back(*e);
    env.push_back(pathVar.data());
    env.push_back(ackVar.data());
    env.push_back(nullptr);
    char* argv[] = {self.data(), nullptr};

    std::mt19937 random(12345);
    int acknowledged = 0, killsMidRun = 0;
    const int kRounds = 150;
    for (int round = 0; round < kRounds; ++round) {
        pid_t child;
        ASSERT_EQ(posix_spawn(&child, self.c_str(), nullptr, nullptr, argv, env.data()), 0);
        // Most rounds kill while states are being saved, some while the writer loads.
        if (round % 5 != 0) {
            auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            int before = acknowledged;
            while ((acknowledged = DrainAcks(ack[0], acknowledged)) == before &&
                   std::chrono::steady_clock::now() < deadline)
                usleep(200);
            ASSERT_GT(acknowledged, before) << "the writer saved nothing";
            ++killsMidRun;
        }
        usleep(std::uniform_int_distribution<int>(0, 4000)(random));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer ended by itself, status " << status;
        acknowledged = DrainAcks(ack[0], acknowledged);

        if (!std::filesystem::exists(path)) {
            ASSERT_EQ(acknowledged, 0);
            continue;
        }
        Prefs check(path);
        ASSERT_TRUE(check.warnings().empty()) << "round " << round << ": " << check.warnings()[0];
        int n = check.GetInt("counter");
        // Saved states are never lost; the one being saved at the kill may have landed.
        ASSERT_GE(n, acknowledged) << "round " << round;
        ASSERT_LE(n, acknowledged + 1) << "round " << round;
        for (int k = 0; k < kKeys; ++k) ASSERT_EQ(check.GetInt("k" + std::to_string(k)), n) << "round " << round;
        ASSERT_EQ(check.GetFloat("half"), n / 2.0f);
        ASSERT_EQ(check.GetString("text"), TextOf(n));
        acknowledged = n;
    }
    close(ack[0]);
    close(ack[1]);
    EXPECT_GT(killsMidRun, kRounds / 2);
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().string().find(".damaged-"), std::string::npos) << entry.path();
}

}  // namespace
}  // namespace mv
