#pragma once
// The moravel-server executable run as a child process on a free port, for tests that must
// kill it (kill -9) or restart it.
#include <sys/types.h>

#include <string>
#include <vector>

namespace moravel::server::test {

class ServerProcess {
public:
    // Starts "moravel-server serve --listen 127.0.0.1:0 --db DATABASE EXTRA..." and waits for its
    // "listening" line; Port() is then the port it took. With `logFile`, its standard error
    // goes there (and the request log with it, unless EXTRA has --quiet).
    ServerProcess(const std::string& dbSpec, const std::vector<std::string>& extra = {"--quiet"},
                  const std::string& logFile = "");
    ~ServerProcess();
    int Port() const { return port_; }
    void Kill9();  // SIGKILL and reap: a crash, not a shutdown

private:
    pid_t pid_ = -1;
    int port_ = 0;
};

}  // namespace moravel::server::test
