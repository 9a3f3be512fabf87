// The HTTP layer alone, for wrk: a fixed 200-byte reply from cpp-httplib as Debian ships it
// ("stock": backlog 5, Nagle on, a thread per connection, 5 requests per connection) or from
// the course server's own layer ("server": Boost.Beast on Asio, as the server sets it up).
//   server_http_layer stock|server PORT
#include <httplib.h>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>

#include "http/http_server.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: server_http_layer stock|server PORT\n";
        return 2;
    }
    std::signal(SIGPIPE, SIG_IGN);
    const std::string mode = argv[1];
    const int port = std::atoi(argv[2]);
    const std::string body(200, 'x');
    if (mode == "stock") {
        auto reply = [&body](const httplib::Request&, httplib::Response& res) { res.set_content(body, "text/plain"); };
        httplib::Server server;
        server.Get("/static", reply);
        server.Post("/static", reply);
        return server.listen("127.0.0.1", port) ? 0 : 1;
    }
    using namespace moravel::server;
    auto reply = [&body](const HttpRequest&, HttpResponse& res) { res.SetContent(body, "text/plain"); };
    HttpServer server({.logRequests = false});
    server.Get("/static", reply);
    server.Post("/static", reply);
    if (server.Bind("127.0.0.1", port) < 0) return 1;
    return server.Run() ? 0 : 1;
}
