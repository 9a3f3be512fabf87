// The HTTP layer listens with a backlog of 1024 (the library alone uses 5) and keeps
// connections alive.
#include "http/http_server.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <array>
#include <cstdio>
#include <thread>

namespace moravel::server {
namespace {

std::string Shell(const std::string& cmd) {
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    std::array<char, 512> buf;
    while (fgets(buf.data(), buf.size(), p)) out += buf.data();
    pclose(p);
  }
  return out;
}

TEST(HttpServerTest, ListensWithALargeBacklogAndKeepsConnectionsAlive) {
  HttpServer server({.threads = 4, .logRequests = false});
  server.Get("/ping", [](const HttpRequest&, HttpResponse& res) { res.SetContent("pong", "text/plain"); });
  const int port = server.Bind("127.0.0.1", 0);
  ASSERT_GT(port, 0);
  std::thread t([&] { server.Run(); });
  while (!server.IsRunning()) std::this_thread::yield();

  httplib::Client c("127.0.0.1", port);
  c.set_keep_alive(true);
  // More requests than the library's default of 5 per connection, on one connection.
  for (int i = 0; i < 20; ++i) {
    auto r = c.Get("/ping");
    ASSERT_TRUE(r);
    EXPECT_NE(r->get_header_value("Connection"), "close") << i;  // the library alone closes the 5th
  }
  const std::string listening = Shell("ss -ltnH 'sport = :" + std::to_string(port) + "' 2>/dev/null");
  server.Stop();
  t.join();
  if (listening.empty()) GTEST_SKIP() << "ss (iproute2) is not available to read the backlog";
  // ss shows a listening socket's backlog in its Send-Q column.
  EXPECT_NE(listening.find(" 1024 "), std::string::npos) << listening;
}

}  // namespace
}  // namespace moravel::server
