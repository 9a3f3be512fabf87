/*
 * Turns the command line into a ServerConfig, prepares the process and runs a CourseServer until a
 * signal stops it. Options that are absent leave the configuration's defaults in place, and wrong
 * ones end the command with status 2 before a server exists. Hashing cost, signal mask and
 * descriptor limit are set next, because the server's threads and connections depend on them. Then
 * the server is built, bound and run on the main thread, while a helper thread waits for SIGINT or
 * SIGTERM.
 */
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <thread>

#include "app/course_server.h"
#include "cli/arguments.h"
#include "cli/commands.h"
#include "core/crypto.h"
#include "core/text.h"
#include "web/web_common.h"

namespace moravel::server {
namespace {

const char* kServeHelp =
    R"(usage: moravel-server serve --listen HOST:PORT --db sqlite:PATH|postgres:CONNINFO [options]

Serves the course scripts, documents and the professor area.

  --listen HOST:PORT      address to listen on (default 127.0.0.1:8750)
  --db DATABASE           sqlite:PATH (WAL file, created when missing) or
                          postgres:CONNINFO (a libpq connection string)
  --base-path PATH        path of the scripts, starting and ending with "/"
                          (default /Moravel/webservices/)
  --static DIR            folder whose TCLE/ and videos/ are served below the base path
  --web DIR               the app's browser build (build-web/, from scripts/build-web.sh),
                          served with its page at the web path
  --web-path PATH         path of the browser build, starting and ending with "/"
                          (default /Moravel/app/)
  --content DIR           the course content folder; the answer keys of graded attempts
                          are read from its banks/ (default: the content folder of the
                          build, MORAVEL_CONTENT)
  --outbox DIR            folder where the default mail hook writes mails (default: outbox
                          beside the SQLite file, else ./outbox)
  --public-url URL        scheme://host[:port] of the server as users reach it, for links
                          in mails (default http://HOST:PORT)
  --essay-questions N     essay questions to draw from, numbered 1..N (default 10)
  --essay-attention-days N  the professor area flags essays still short of two
                          reviews after N days (default 7)
  --threads N             event loops that read connections and run their requests
                          (default 64); open connections take none while they send or
                          wait, and password hashing has its own workers, one per core
  --share-port            let other processes listen on the same port (SO_REUSEPORT);
                          without it, a port in use is refused
  --db-connections N      pooled database connections (default 16)
  --db-pipelines N        PostgreSQL: connections beside the pool, one per event loop, on
                          which a loop's progress downloads go out together (default 8;
                          loops beyond that read through the pool)
  --argon2-memory-mib N   argon2id memory per password hash, at least 19 (default 64)
  --argon2-ops N          argon2id iterations, at least 2 (default 2)
  --time-zone ZONE        time zone of the times in the professor area, a name such as
                          America/Sao_Paulo (default: the server's own)
  --secure-cookies        mark session cookies Secure (when served behind HTTPS)
  --trusted-proxy LIST    addresses of reverse proxies (comma-separated, e.g. 127.0.0.1)
                          whose X-Forwarded-For names the client for login throttling;
                          the header is ignored from any other peer
  --quiet                 no request log
  --help                  this text
)";

// An absent option counts as success and leaves `out` alone, so the caller's initial value serves
// as the default. Text that is no number, or one below `min`, returns false and also leaves `out`
// unchanged.
bool ParsePositive(const std::optional<std::string>& v, int64_t& out, int64_t min) {
  if (!v) return true;
  auto n = ParseInt(*v);
  if (!n || *n < min) return false;
  out = *n;
  return true;
}

}  // namespace

const OptionSet kServeOptions{
    {"--listen", "--db", "--base-path", "--static", "--web", "--web-path", "--content", "--outbox",
     "--public-url", "--essay-questions", "--essay-attention-days", "--threads", "--db-connections",
     "--db-pipelines", "--argon2-memory-mib", "--argon2-ops", "--time-zone", "--trusted-proxy"},
    {"--secure-cookies", "--share-port", "--quiet", "--help"}};

int RunServe(int argc, char** argv) {
  std::string error;
  auto args = Arguments::Parse(argc, argv, 2, kServeOptions, error);
  if (!args || args->Flag("--help")) {
    if (!args) std::cerr << "moravel-server serve: " << error << "\n";
    std::cout << kServeHelp;
    return args ? 0 : 2;
  }
  ServerConfig cfg;
  if (auto listen = args->Value("--listen")) {
    // Splits at the last colon, so a host that contains colons stays whole: "::1:8750" gives "::1"
    // and 8750.
    const size_t colon = listen->rfind(':');
    auto port = colon == std::string::npos ? std::nullopt : ParseInt(listen->substr(colon + 1));
    // Port 0 is allowed and lets the system pick a free one, which is printed once bound.
    if (!port || *port < 0 || *port > 65535) {
      std::cerr << "moravel-server serve: --listen needs HOST:PORT\n";
      return 2;
    }
    cfg.listenHost = listen->substr(0, colon);
    cfg.listenPort = static_cast<int>(*port);
  }
  auto db = args->Value("--db");
  if (!db) {
    std::cerr << "moravel-server serve: --db is required\n" << kServeHelp;
    return 2;
  }
  cfg.database = *db;
  // Not checked here: CourseServer's constructor refuses a path without the outer slashes by
  // throwing, which ends in the handler below with status 1.
  if (auto v = args->Value("--base-path")) cfg.basePath = *v;
  if (auto v = args->Value("--static")) cfg.staticDir = *v;
  if (auto v = args->Value("--web")) cfg.webDir = *v;
  if (auto v = args->Value("--web-path")) {
    // The length test refuses a lone "/", which starts and ends with a slash but would put the
    // browser build at the root of the server.
    if (v->size() < 2 || v->front() != '/' || v->back() != '/') {
      std::cerr << "moravel-server serve: --web-path must start and end with \"/\"\n";
      return 2;
    }
    cfg.webPath = *v;
  }
  cfg.contentDir = args->Value("--content").value_or(MORAVEL_SERVER_CONTENT_DIR);
  // 7 is the length of "sqlite:". "sqlite:/srv/course/data.db" gives "/srv/course/outbox", and
  // "sqlite:data.db" gives the relative "outbox". For PostgreSQL the configuration's default
  // stands.
  if (auto v = args->Value("--outbox")) cfg.outboxDir = *v;
  else if (StartsWith(cfg.database, "sqlite:"))
    cfg.outboxDir = (std::filesystem::path(cfg.database.substr(7)).parent_path() / "outbox").string();
  if (auto v = args->Value("--public-url")) cfg.publicUrl = *v;
  if (auto v = args->Value("--time-zone")) {
    if (!UseTimeZone(*v)) {
      std::cerr << "moravel-server serve: unknown --time-zone " << *v << "\n";
      return 2;
    }
  }
  cfg.secureCookies = args->Flag("--secure-cookies");
  cfg.sharePort = args->Flag("--share-port");
  if (auto v = args->Value("--trusted-proxy"))
    for (const auto& a : Split(*v, ","))
      if (!Trim(a).empty()) cfg.trustedProxies.emplace_back(Trim(a));
  int64_t attentionDays = cfg.essayAttentionDays;
  // Start from the configured defaults, since ParsePositive writes to them just when an option is
  // given. They are 64 bits wide to match its parameter and are narrowed once the checks have
  // passed.
  int64_t essays = cfg.essayQuestions, threads = cfg.httpThreads,
          conns = static_cast<int64_t>(cfg.dbConnections), pipes = static_cast<int64_t>(cfg.dbPipelines),
          mib = 64, ops = 2;
  if (!ParsePositive(args->Value("--essay-questions"), essays, 2) ||
      !ParsePositive(args->Value("--threads"), threads, 2) ||
      !ParsePositive(args->Value("--essay-attention-days"), attentionDays, 1) ||
      !ParsePositive(args->Value("--db-connections"), conns, 1) ||
      !ParsePositive(args->Value("--db-pipelines"), pipes, 1) ||
      !ParsePositive(args->Value("--argon2-memory-mib"), mib, 19) ||
      !ParsePositive(args->Value("--argon2-ops"), ops, 2)) {
    std::cerr << "moravel-server serve: a number is missing or too small\n";
    return 2;
  }
  cfg.essayQuestions = static_cast<int>(essays);
  cfg.essayAttentionDays = static_cast<int>(attentionDays);
  cfg.httpThreads = static_cast<int>(threads);
  cfg.dbConnections = static_cast<size_t>(conns);
  cfg.dbPipelines = static_cast<size_t>(pipes);
  // Memory is given in MiB and passed on in bytes: 64 becomes 67,108,864. This comes before the
  // server is built, so its password hashes are made at the chosen cost.
  SetHashCost({static_cast<unsigned long long>(ops), static_cast<size_t>(mib) * 1024 * 1024});

  // SIGINT and SIGTERM are taken by one thread that stops the server; every other thread
  // inherits the blocked mask.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // Must come before the server or the stopper thread is created: a thread started earlier would
  // keep the signals unblocked and could be ended by them, and sigwait needs them blocked.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // Writing to a connection the client has closed would otherwise raise SIGPIPE and end the
  // process; ignored, the write fails with an error instead.
  std::signal(SIGPIPE, SIG_IGN);
  // Every open connection is a descriptor: take all the system allows.
  rlimit files{};
  // Raising the soft limit up to the hard one needs no privilege. If it fails, the server carries
  // on with the limit it had.
  if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
    files.rlim_cur = files.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &files);
  }

  // Declared ahead of the server, which keeps a reference to it, so the clock is destroyed after
  // the server.
  SystemClock clock;
  try {
    const std::string outbox = cfg.outboxDir;
    // Receives a copy of cfg, so the messages below can go on using this one.
    CourseServer server(cfg, clock, std::make_unique<OutboxMailer>(outbox), !args->Flag("--quiet"));
    const int port = server.Bind();
    if (port < 0) {
      std::cerr << "moravel-server: cannot listen on " << cfg.listenHost << ":" << cfg.listenPort
                << " (in use? --share-port lets several processes share a port)\n";
      return 1;
    }
    // Sleeps in sigwait until a stop signal arrives, then calls Stop, which makes Run on the main
    // thread return.
    std::thread stopper([&] {
      int sig = 0;
      sigwait(&stopSignals, &sig);
      server.Stop();
    });
    // Detached because Run can also return without a signal; joining would then wait for one that
    // may not come.
    stopper.detach();
    // Prints the port that Bind returned, since cfg.listenPort would still say 0 when the system
    // picked it.
    std::fprintf(stderr, "moravel-server listening on http://%s:%d%s\n", cfg.listenHost.c_str(), port,
                 cfg.basePath.c_str());
    if (!cfg.webDir.empty())
      std::fprintf(stderr, "the app in a browser: http://%s:%d%s\n", cfg.listenHost.c_str(), port,
                   cfg.webPath.c_str());
    return server.Run() ? 0 : 1;
  } catch (const std::exception& e) {
    std::cerr << "moravel-server: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace moravel::server
