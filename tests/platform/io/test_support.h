// Helpers shared by the io tests: a scratch folder, an HTTP server on 127.0.0.1 running on
// its own thread, a listener that never answers, and a Poll loop with a deadline.
#pragma once

#include "support/loopback.h"

#include "platform/io/http.h"

#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace mv::test {

// A fresh folder under the system's temporary folder, removed with the object.
class ScratchDir {
public:
    ScratchDir() {
        char pattern[] = "/tmp/moravel-io-XXXXXX";
        path_ = mkdtemp(pattern);
    }
    ~ScratchDir() { std::filesystem::remove_all(path_); }
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// A cpp-httplib server on 127.0.0.1 and a free port; routes are added before Start().
class TestServer {
public:
    httplib::Server server;

    void Start() {
        port_ = server.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~TestServer() {
        server.stop();
        if (thread_.joinable()) thread_.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    int port_ = 0;
    std::thread thread_;
};

using moravel::testsupport::SilentListener;

inline int ClosedPort() { return moravel::testsupport::UnusedLoopbackPort(); }

// Polls the client the way the frame loop does until the request is done or time runs out.
inline bool PollUntilDone(HttpClient& client, const HttpRequest& request,
                          std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!request.done() && std::chrono::steady_clock::now() < deadline) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return request.done();
}

}  // namespace mv::test
