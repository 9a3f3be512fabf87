#pragma once
// One running course server: storage, the HTTP layer and every script, page and document
// under the base path.
#include <memory>
#include <thread>

#include "accounts/mailer.h"
#include "core/clock.h"
#include "core/config.h"
#include "core/context.h"
#include "http/http_server.h"
#include "http/script_router.h"
#include "storage/database.h"

namespace moravel::server {

class CourseServer {
 public:
  // Opens the database (bringing its schema up to date) and registers every route.
  CourseServer(ServerConfig config, const Clock& clock, std::unique_ptr<Mailer> mailer,
               bool logRequests = true);
  ~CourseServer();

  // Binds the configured address (port 0 picks one); returns the port or -1.
  int Bind();
  bool Run() { return http_->Run(); }
  // Runs on a background thread until Stop() (tests).
  void Start();
  void Stop();
  Database& Db() { return *db_; }
  const ServerConfig& Config() const { return config_; }

 private:
  ServerConfig config_;
  const Clock& clock_;
  std::unique_ptr<Mailer> mailer_;
  std::unique_ptr<AnswerKeys> keys_;
  std::unique_ptr<Database> db_;
  std::unique_ptr<ServerContext> ctx_;
  std::unique_ptr<HttpServer> http_;
  std::unique_ptr<ScriptRouter> router_;
  std::thread thread_;
};

}  // namespace moravel::server
