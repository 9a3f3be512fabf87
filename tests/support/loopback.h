// Loopback sockets for tests: a port nobody listens on, and a listener that never answers.
#pragma once

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace moravel::testsupport {

// Binds a socket on 127.0.0.1 to a port the kernel picks; `listening` keeps it open.
inline int BindLoopback(int& fd, bool listening) {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    if (listening) ::listen(fd, 16);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

// A port on 127.0.0.1 that was free a moment ago and has nothing listening: connections
// to it are refused at once (and a server can be started on it).
inline int UnusedLoopbackPort() {
    int fd = -1;
    int port = BindLoopback(fd, false);
    ::close(fd);
    return port;
}

// Listens but never accepts or answers: the kernel completes the connection, so a request
// to it waits forever.
class SilentListener {
public:
    SilentListener() { port_ = BindLoopback(fd_, true); }
    ~SilentListener() { ::close(fd_); }
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    int fd_ = -1;
    int port_ = 0;
};

}  // namespace moravel::testsupport
