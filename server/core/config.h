#pragma once
// Settings of one server process (command line of "serve"; defaults fit a single school).
#include <cstddef>
#include <cstdint>
#include <string>

namespace moravel::server {

struct ThrottleSettings {
  int64_t freeAccountFailures = 5;    // failed logins of one e-mail before delays start
  int64_t freeAddressFailures = 50;   // failed logins from one address before delays start
  int64_t firstDelaySeconds = 2;      // doubles with every further failure
  int64_t maxDelaySeconds = 900;
  int64_t forgetAfterSeconds = 86400; // a quiet day clears the count
};

struct ServerConfig {
  std::string listenHost = "127.0.0.1";
  int listenPort = 8750;
  std::string database;                         // sqlite:PATH or postgres:CONNINFO
  std::string basePath = "/Moravel/webservices/";
  std::string staticDir;                        // TCLE/ and videos/ served below basePath
  std::string outboxDir = "outbox";             // default mail hook: one file per mail
  std::string publicUrl;                        // scheme://host[:port] used in mailed links
  int essayQuestions = 10;                      // essay questions to draw from (numbered 1..N)
  int httpThreads = 64;                         // workers that run requests (not one per connection)
  bool sharePort = false;                       // let other processes listen on the same port
  size_t dbConnections = 16;
  bool secureCookies = false;                   // add "Secure" when served behind HTTPS
  int64_t sessionSeconds = 30 * 86400;
  int64_t webSessionSeconds = 8 * 3600;
  int64_t resetLinkSeconds = 3600;
  ThrottleSettings throttle;
};

}  // namespace moravel::server
