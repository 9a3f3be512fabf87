// The HTTP layer alone, for wrk: a fixed 200-byte reply from cpp-httplib as Debian ships it
// ("stock": backlog 5, Nagle on, 5 requests per connection) or as the course server sets it
// up ("tuned": backlog 1024, TCP_NODELAY, long keep-alive).
//   server_http_layer stock|tuned PORT
#include <httplib.h>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>

#include "http/http_server.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: server_http_layer stock|tuned PORT\n";
    return 2;
  }
  std::signal(SIGPIPE, SIG_IGN);
  const std::string mode = argv[1];
  const int port = std::atoi(argv[2]);
  const std::string body(200, 'x');
  auto reply = [&body](const httplib::Request&, httplib::Response& res) { res.set_content(body, "text/plain"); };
  if (mode == "stock") {
    httplib::Server server;
    server.Get("/static", reply);
    server.Post("/static", reply);
    return server.listen("127.0.0.1", port) ? 0 : 1;
  }
  moravel::server::HttpServer server({.threads = 64, .logRequests = false});
  server.Routes().Get("/static", reply);
  server.Routes().Post("/static", reply);
  if (server.Bind("127.0.0.1", port) < 0) return 1;
  return server.Run() ? 0 : 1;
}
