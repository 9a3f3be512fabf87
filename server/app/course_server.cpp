/*
 * Assembles a course server from its configuration and controls its life. The constructor loads
 * the answer keys, opens the database, builds the shared context and registers the routes; after
 * that Bind takes the port, and either Run serves on the calling thread or Start serves on a
 * background one. Stop ends both forms, and the destructor calls it before the database's waiting
 * reads are dropped.
 */
#include "app/course_server.h"

#include <chrono>

#include "accounts/account_scripts.h"
#include "accounts/password_reset.h"
#include "http/script_router.h"
#include "missions/mission_scripts.h"
#include "peerreview/peer_review_scripts.h"
#include "progress/progress_scripts.h"
#include "ranking/ranking_scripts.h"
#include "reports/report_scripts.h"
#include "web/professor_actions.h"
#include "web/professor_login.h"
#include "web/professor_pages.h"

namespace moravel::server {

// Order matters: the context is built from the database, mailer and keys, and the router and pages
// from the context. The body reads config_ because the parameter has been moved from.
CourseServer::CourseServer(ServerConfig config, const Clock& clock, std::unique_ptr<Mailer> mailer,
                           bool logRequests)
    : config_(std::move(config)), clock_(clock), mailer_(std::move(mailer)) {
  // The empty test comes first because front() and back() are undefined on an empty string. The
  // closing "/" lets the mounts below append a folder name directly.
  if (config_.basePath.empty() || config_.basePath.front() != '/' || config_.basePath.back() != '/')
    throw std::invalid_argument("the base path must start and end with \"/\"");
  keys_ = std::make_unique<AnswerKeys>(AnswerKeys::Load(config_.contentDir));
  db_ = OpenDatabase(config_.database, config_.dbConnections, config_.dbPipelines);
  ctx_ = std::make_unique<ServerContext>(ServerContext{*db_, config_, clock_, *mailer_, *keys_});
  http_ = std::make_unique<HttpServer>(HttpOptions{
      .threads = config_.httpThreads, .logRequests = logRequests, .sharePort = config_.sharePort});

  auto& routes = *http_;
  router_ = std::make_unique<ScriptRouter>(routes, *ctx_);
  AddAccountScripts(*router_);
  AddProgressScripts(*router_);
  AddReportScripts(*router_);
  AddMissionScripts(*router_);
  AddPeerReviewScripts(*router_);
  AddRankingScripts(*router_);
  AddPasswordResetPage(routes, *ctx_);
  AddProfessorLogin(routes, *ctx_);
  AddProfessorPages(routes, *ctx_);
  AddProfessorActions(routes, *ctx_);
  http_->SetRefusalReply([this](const std::string& path) { return router_->RefusalFor(path); });

  if (!config_.staticDir.empty()) {
    routes.Mount(config_.basePath + "TCLE", config_.staticDir + "/TCLE");
    routes.Mount(config_.basePath + "videos", config_.staticDir + "/videos");
  }
  if (!config_.webDir.empty()) {
    // Cuts the closing slashes, "/Moravel/app/" becoming "/Moravel/app", but leaves a lone "/"
    // intact.
    std::string prefix = config_.webPath;
    while (prefix.size() > 1 && prefix.back() == '/') prefix.pop_back();
    routes.Mount(prefix, config_.webDir, "index.html");
  }
}

CourseServer::~CourseServer() {
  Stop();
  // Reads still waiting in the database's pipelines hold replies bound for the event loops,
  // which go with the HTTP layer: they are dropped first.
  db_->StopReads();
}

int CourseServer::Bind() {
  const int port = http_->Bind(config_.listenHost, config_.listenPort);
  // With port 0 the system chooses; storing the result makes Config() report the real port.
  if (port > 0) config_.listenPort = port;
  return port;
}

void CourseServer::Start() {
  thread_ = std::thread([this] { http_->Run(); });
  // Waits up to about five seconds for the loop to come up, then returns whether or not it has.
  for (int i = 0; i < 5000 && !http_->IsRunning(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void CourseServer::Stop() {
  if (http_) http_->Stop();
  // After Run(), or on a second call, there is no thread to join, and joining one anyway would
  // throw.
  if (thread_.joinable()) thread_.join();
}

}  // namespace moravel::server
