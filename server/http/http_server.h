#pragma once
// The HTTP layer: cpp-httplib with the listen backlog raised to 1024, Nagle off, long
// keep-alive, a worker per connection from a fixed pool, and one log line per request.
#include <httplib.h>

#include <functional>
#include <optional>
#include <string>

namespace moravel::server {

struct HttpOptions {
  int threads = 64;
  int backlog = 1024;
  size_t maxBodyBytes = 4u * 1024u * 1024u;  // hard cap; scripts apply their own lower ones
  bool logRequests = true;
};

class HttpServer {
 public:
  explicit HttpServer(HttpOptions options);

  httplib::Server& Routes() { return server_; }
  // Binds and listens; port 0 picks a free one. Returns the port, or -1.
  int Bind(const std::string& host, int port);
  // Serves until Stop(); false when the socket failed.
  bool Run();
  void Stop() { server_.stop(); }
  bool IsRunning() const { return server_.is_running(); }

  // Body of the reply to a request the library turns away itself (malformed, too long, too
  // large), by path: the script's refusal, or nothing for paths that are not scripts.
  void SetRefusalReply(std::function<std::optional<std::string>(const std::string& path)> reply) {
    refusalReply_ = std::move(reply);
  }

 private:
  HttpOptions options_;
  httplib::Server server_;
  int listenFd_ = -1;
  std::function<std::optional<std::string>(const std::string&)> refusalReply_;
};

// Path of a request fit for the log: control characters replaced, at most 200 bytes.
std::string LoggablePath(const std::string& path);

}  // namespace moravel::server
