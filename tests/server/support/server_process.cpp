#include "support/server_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <regex>
#include <stdexcept>

extern char** environ;

namespace moravel::server::test {

namespace {

const std::regex kListening("listening on http://127\\.0\\.0\\.1:([0-9]+)/");

// Reads lines until the listening line; 0 when the stream ends first.
int ReadPort(FILE* f) {
    char line[512];
    std::smatch m;
    while (fgets(line, sizeof line, f)) {
        const std::string s = line;
        if (std::regex_search(s, m, kListening)) return std::stoi(m[1]);
    }
    return 0;
}

}  // namespace

ServerProcess::ServerProcess(const std::string& dbSpec, const std::vector<std::string>& extra,
                             const std::string& logFile) {
    std::vector<std::string> args = {MORAVEL_SERVER_BIN,    "serve", "--listen", "127.0.0.1:0", "--db", dbSpec,
                                     "--argon2-memory-mib", "19"};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int fds[2];
    // Close-on-exec, so that a server started at the same time from another thread does not
    // inherit this pipe and keep it open.
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (logFile.empty()) posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    else posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) throw std::runtime_error("cannot start moravel-server");
    FILE* err = fdopen(fds[0], "r");
    if (logFile.empty()) {
        port_ = ReadPort(err);
    } else {
        for (int i = 0; i < 500 && port_ == 0; ++i) {
            if (FILE* log = fopen(logFile.c_str(), "r")) {
                port_ = ReadPort(log);
                fclose(log);
            }
            if (port_ == 0) usleep(10000);
        }
    }
    // The rest of its output is not needed; closing our end is fine since the server
    // ignores SIGPIPE.
    fclose(err);
    if (port_ == 0) {
        Kill9();
        throw std::runtime_error("moravel-server did not start");
    }
}

ServerProcess::~ServerProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

void ServerProcess::Kill9() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

}  // namespace moravel::server::test
