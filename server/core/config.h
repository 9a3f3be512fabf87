#pragma once
// Settings of one server process (command line of "serve"; defaults fit a single school).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace moravel::server {

// Password guessing: each count fills by one per failure and drains by one every few
// seconds; a full count refuses the logins it governs (login_throttle.h says which).
struct ThrottleSettings {
  int64_t accountGuesses = 10;      // failures of one account in a burst...
  int64_t accountDrainSeconds = 6;  // ...then one more every 6 s: 10 a minute
  int64_t addressGuesses = 100;     // failures from one address on accounts it does not know
  int64_t addressDrainSeconds = 1;
  int64_t usualAddressSeconds = 90 * 86400;  // a successful login makes an address usual this long
  int64_t forgetAfterSeconds = 86400;        // quiet counts are dropped after a day
};

struct ServerConfig {
  std::string listenHost = "127.0.0.1";
  int listenPort = 8750;
  std::string database;  // sqlite:PATH or postgres:CONNINFO
  std::string basePath = "/Moravel/webservices/";
  std::string staticDir;                  // TCLE/ and videos/ served below basePath
  std::string webDir;                     // the browser build of the app (build-web/)
  std::string webPath = "/Moravel/app/";  // where webDir is served, with its index.html
  std::string contentDir;                 // the course content: its banks/ judge graded attempts
  std::string outboxDir = "outbox";       // default mail hook: one file per mail
  std::string publicUrl;                  // scheme://host[:port] used in mailed links
  int essayQuestions = 10;                // essay questions to draw from (numbered 1..N)
  int essayAttentionDays = 7;             // essays with fewer than two reviews after this are flagged
  int httpThreads = 64;                   // workers that run requests (not one per connection)
  bool sharePort = false;                 // let other processes listen on the same port
  size_t dbConnections = 16;
  size_t dbPipelines = 8;      // PostgreSQL: pipelined read connections beside the pool, one per loop
  bool secureCookies = false;  // add "Secure" when served behind HTTPS
  std::vector<std::string> trustedProxies;  // peers whose X-Forwarded-For names the client
  int64_t sessionSeconds = 30 * 86400;
  int64_t webSessionSeconds = 8 * 3600;
  int64_t resetLinkSeconds = 3600;
  ThrottleSettings throttle;
};

}  // namespace moravel::server
