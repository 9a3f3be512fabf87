#pragma once
// The HTTP layer: Boost.Beast on Asio. Event loops, a thread each, read every connection
// without blocking, under deadlines (the header, the body, the idle time between requests), so
// a slow or silent client costs a socket and a buffer, never a thread. Only a complete request
// reaches a handler: quick ones run on the connection's own loop, so a request passes from
// thread to thread nowhere on its way; routes that hash passwords run on a pool of their own,
// so a burst of logins never holds the loops other requests need.
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "http/http_message.h"

namespace boost::asio {
class io_context;
}

namespace moravel::server {

struct HttpOptions {
  int threads = 64;     // event loops: each reads its share of the connections and runs their requests
  int hashThreads = 0;  // workers for routes that hash passwords; 0: two per core
  int backlog = 1024;
  size_t maxBodyBytes = 4u * 1024u * 1024u;  // hard cap; routes may set lower ones
  bool logRequests = true;
  bool sharePort = false;                   // SO_REUSEPORT: let other processes listen on the same port
  std::chrono::seconds headerDeadline{10};  // from the first byte of a request to its last header
  std::chrono::seconds bodyDeadline{60};    // for the whole body
  std::chrono::seconds idleTimeout{5};      // a kept-alive connection with no new request
  std::chrono::seconds writeTimeout{10};    // for each part of a reply the client must take
};

enum class Work {
  Quick,    // storage reads and writes
  Hashing,  // hashes or checks a password: runs on workers of its own
};

struct RouteOptions {
  size_t bodyLimit = 0;  // 0: the hard cap
  Work work = Work::Quick;
  bool head = true;  // a GET route answers HEAD too; false where a GET stores something (405)
};

using HttpHandler = std::function<void(const HttpRequest&, HttpResponse&)>;
// Sends the reply of a request whose handler answers later: called once, from any thread.
using SendReply = std::function<void(HttpResponse)>;
// A handler that returns at once and answers through `send` when what it waits for arrives,
// so its event loop (`loop`, on whose thread it runs) goes on with other connections meanwhile.
// The request lives until then.
using LaterHandler = std::function<void(const HttpRequest&, boost::asio::io_context& loop, SendReply send)>;

class HttpServer {
 public:
  explicit HttpServer(HttpOptions options);
  ~HttpServer();

  // Exact paths.
  void Get(const std::string& path, HttpHandler handler, RouteOptions options = {});
  void Post(const std::string& path, HttpHandler handler, RouteOptions options = {});
  void PostLater(const std::string& path, LaterHandler handler, RouteOptions options = {});
  // Serves the files of `dir` below `prefix` (plain names only, no sub-folders); `index`, when
  // given, is the file served for `prefix` + "/". A file with a gzip copy beside it (NAME.gz)
  // is sent compressed to clients that accept it. Replies carry Last-Modified and must be
  // revalidated (a rebuilt app is picked up at once); an unchanged file gets 304.
  void Mount(const std::string& prefix, const std::string& dir, const std::string& index = "");
  // Body of the reply to a request turned away before any handler (malformed, too long, too
  // large), by path: the script's refusal, or nothing for paths that are not scripts.
  void SetRefusalReply(std::function<std::optional<std::string>(const std::string& path)> reply) {
    refusalReply_ = std::move(reply);
  }

  // Binds and listens; port 0 picks a free one. Returns the port, or -1 (also when the port is
  // in use, unless sharing it was asked for).
  int Bind(const std::string& host, int port);
  // Serves until Stop(); false when it could not.
  bool Run();
  void Stop();
  bool IsRunning() const { return running_; }

  struct Route {
    HttpHandler handler;  // or:
    LaterHandler later;
    RouteOptions options;
  };
  class Impl;

 private:
  HttpOptions options_;
  std::map<std::string, Route> gets_, posts_;
  struct MountPoint {
    std::string prefix, dir, index;
  };
  std::vector<MountPoint> mounts_;
  std::function<std::optional<std::string>(const std::string&)> refusalReply_;
  std::unique_ptr<Impl> impl_;
  std::atomic<bool> running_{false};
};

// Path of a request fit for the log: control characters replaced, at most 200 bytes.
std::string LoggablePath(const std::string& path);

}  // namespace moravel::server
