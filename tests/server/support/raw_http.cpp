/*
 * Drives one TCP connection to the local server by hand and turns the bytes it answers into
 * status, head and body. PostFrom shows the usual path: connect, send the request, ReadReply,
 * ParseRawReply. RawConnection owns its socket, with fd_ at -1 when there is none. Bytes received
 * past the end of a reply stay in pending_ for the next ReadReply, while ClosedByServer reads
 * straight from the socket and drops what it gets.
 */
#include "support/raw_http.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace moravel::server::test {

RawConnection::RawConnection(int port, const std::string& source) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd_ < 0) return;
    // The local port stays zero, so the system picks a free one; binding before connecting is what
    // makes the server see `source` as the client address.
    sockaddr_in local{};
    local.sin_family = AF_INET;
    ::inet_pton(AF_INET, source.c_str(), &local.sin_addr);
    sockaddr_in remote{};
    remote.sin_family = AF_INET;
    remote.sin_port = htons(static_cast<uint16_t>(port));
    ::inet_pton(AF_INET, "127.0.0.1", &remote.sin_addr);
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        ::connect(fd_, reinterpret_cast<sockaddr*>(&remote), sizeof remote) != 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

RawConnection::~RawConnection() {
    if (fd_ >= 0) ::close(fd_);
}

bool RawConnection::Send(const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to a
        // closed connection into an error instead of a SIGPIPE that would end the test process.
        const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

namespace {

// Reads what is available within the time left; false on EOF, error or timeout.
bool ReadSome(int fd, std::string& into, std::chrono::steady_clock::time_point until) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    // poll takes a negative timeout as no limit, so a passed deadline must return before it.
    if (left.count() <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
    char buf[65536];
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) return false;
    into.append(buf, static_cast<size_t>(n));
    return true;
}

}  // namespace

std::string RawConnection::ReadReply(int timeoutMs) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const size_t end = pending_.find("\r\n\r\n");
        if (end != std::string::npos) {
            // Without the header the length stays 0 and the reply ends at the blank line. The
            // value starts 16 characters after the match, the length of "Content-Length: ".
            size_t length = 0;
            const std::string head = pending_.substr(0, end);
            for (const char* name : {"Content-Length: ", "content-length: "})
                if (size_t at = head.find(name); at != std::string::npos)
                    length = std::strtoul(head.c_str() + at + 16, nullptr, 10);
            // With `end` at 100 and a length of 20, the reply is complete at 124 bytes.
            if (pending_.size() >= end + 4 + length) {
                std::string reply = pending_.substr(0, end + 4 + length);
                pending_.erase(0, reply.size());
                return reply;
            }
        }
        if (!ReadSome(fd_, pending_, until)) return {};
    }
}

bool RawConnection::ClosedByServer(int timeoutMs) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < until) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, 50) > 0) {
            char buf[65536];
            // Data is read and dropped; 0 (EOF) or -1 (reset) means the connection is gone.
            if (::recv(fd_, buf, sizeof buf, 0) <= 0) return true;
        }
    }
    return false;
}

RawReply ParseRawReply(const std::string& reply) {
    RawReply r;
    const size_t end = reply.find("\r\n\r\n");
    // In "HTTP/1.1 200" the status starts at offset 9, and 12 characters just reach its last
    // digit. Anything shorter, or without the blank line, keeps status 0.
    if (reply.size() < 12 || end == std::string::npos) return r;
    r.status = std::atoi(reply.c_str() + 9);
    r.head = reply.substr(0, end);
    r.body = reply.substr(end + 4);
    if (r.body.rfind("\xEF\xBB\xBF", 0) == 0) r.body.erase(0, 3);
    return r;
}

RawReply PostFrom(int port, const std::string& source, const std::string& path, const std::string& body,
                  const std::string& cookie) {
    RawConnection c(port, source);
    if (!c.Ok()) return {};
    std::string req = "POST " + path +
                      " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
                      "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                      std::to_string(body.size()) + "\r\n";
    if (!cookie.empty()) req += "Cookie: " + cookie + "\r\n";
    c.Send(req + "\r\n" + body);
    return ParseRawReply(c.ReadReply());
}

}  // namespace moravel::server::test
