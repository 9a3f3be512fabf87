#include "http/http_server.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdio>

namespace moravel::server {
namespace {

using SteadyClock = std::chrono::steady_clock;
// Each connection is served by one worker thread from start to end, so the start time of
// the request in progress can live in a thread-local.
thread_local SteadyClock::time_point t_requestStart;

}  // namespace

std::string LoggablePath(const std::string& path) {
  std::string out = path.substr(0, 200);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == ' ') c = '?';
  return out;
}

HttpServer::HttpServer(HttpOptions options) : options_(options) {
  const int threads = options_.threads;
  server_.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  server_.set_tcp_nodelay(true);
  // A connection gives its worker back after this many requests, so that connections
  // queued beyond the pool size get served even while others never pause.
  server_.set_keep_alive_max_count(1000);
  server_.set_keep_alive_timeout(5);
  server_.set_read_timeout(10);
  server_.set_write_timeout(10);
  server_.set_payload_max_length(options_.maxBodyBytes);
  server_.set_socket_options([this](socket_t sock) {
    httplib::default_socket_options(sock);
    int one = 1;
    ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    listenFd_ = sock;
  });
  server_.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
    t_requestStart = SteadyClock::now();
    return httplib::Server::HandlerResponse::Unhandled;
  });
  server_.set_error_handler([this](const httplib::Request& req, httplib::Response& res) {
    const bool refused = res.status == 400 || res.status == 413 || res.status == 414;
    if (!refused || !refusalReply_) return;
    if (auto body = refusalReply_(req.path)) res.set_content(*body, "text/plain; charset=utf-8");
  });
  if (options_.logRequests) {
    server_.set_logger([](const httplib::Request& req, const httplib::Response& res) {
      const auto ms = std::chrono::duration<double, std::milli>(SteadyClock::now() - t_requestStart).count();
      // Method, path (never the query, which may carry a digest), status and duration only.
      std::fprintf(stderr, "%s %s %d %.1f\n", req.method.c_str(), LoggablePath(req.path).c_str(),
                   res.status, ms);
    });
  }
}

int HttpServer::Bind(const std::string& host, int port) {
  int bound = -1;
  if (port == 0)
    bound = server_.bind_to_any_port(host);
  else if (server_.bind_to_port(host, port))
    bound = port;
  if (bound < 0 || listenFd_ < 0) return -1;
  // The library listens with a backlog of 5; a second listen() on the bound socket raises
  // it, so that bursts of new connections are queued instead of refused.
  if (::listen(listenFd_, options_.backlog) != 0) return -1;
  return bound;
}

bool HttpServer::Run() { return server_.listen_after_bind(); }

}  // namespace moravel::server
