#pragma once
// HTTP by hand over a plain socket, for what a library client hides: the source address of
// a connection (127.0.0.x stand for different clients), requests sent byte by byte or left
// unfinished, and what the server does with the connection afterwards.
#include <string>

namespace moravel::server::test {

class RawConnection {
public:
    // Connects to 127.0.0.1:port from `source` (any 127.0.0.x); check Ok().
    explicit RawConnection(int port, const std::string& source = "127.0.0.1");
    ~RawConnection();
    RawConnection(RawConnection&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }
    RawConnection(const RawConnection&) = delete;
    bool Ok() const { return fd_ >= 0; }
    bool Send(const std::string& bytes);
    // One reply: status line, headers and a Content-Length body; empty when the connection
    // closed or nothing came within `timeoutMs`.
    std::string ReadReply(int timeoutMs = 5000);
    // True when the server closed the connection (EOF or reset) within `timeoutMs`.
    bool ClosedByServer(int timeoutMs = 5000);

private:
    int fd_ = -1;
    std::string pending_;
};

struct RawReply {
    int status = 0;
    std::string head, body;
};
RawReply ParseRawReply(const std::string& reply);
// A POST of a form body from `source`, with an optional Cookie header.
RawReply PostFrom(int port, const std::string& source, const std::string& path, const std::string& body,
                  const std::string& cookie = "");

}  // namespace moravel::server::test
