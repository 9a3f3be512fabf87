#pragma once
// The course scripts under the base path. Each script declares its fields (with size
// limits), its refusal reply, whether the reply carries a byte-order mark, and which field
// names the user; the router checks all of that, and the session, before the handler runs.
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <semaphore>
#include <string>
#include <vector>

#include "core/context.h"
#include "core/hash_workers.h"
#include "http/form.h"
#include "http/http_server.h"

namespace moravel::server {

enum class Method { Get, Post };

enum class Identity {
  None,    // anyone may call it
  UserId,  // the identity field holds a user id that must be the session's user
  Email,   // the identity field holds an e-mail that must be the session user's
};

struct ScriptSpec {
  std::string name;  // "pegarProgresso.php"
  Method method = Method::Post;
  std::vector<FieldRule> fields;
  std::string refusal = "0";  // bad or missing field, session mismatch
  bool bom = false;           // the app skips a UTF-8 byte-order mark before this reply
  Identity identity = Identity::None;
  std::string identityField = "idUsuario";
  std::string failure;         // body of the 500 reply when storage fails; refusal if empty
  Work work = Work::Quick;     // Hashing for scripts that hash or check a password
  bool storesNothing = false;  // a GET script that only reads also answers HEAD
};

// A script's pooled connection. A script that hashes a password gives it back for the time
// of the hash, so slow hashes never hold a connection that other requests wait for; and such
// scripts take their connections through a lane narrower than the pool, so a flood of logins
// always leaves connections for everything else.
class ScriptConnection {
 public:
  ScriptConnection(Database& db, std::counting_semaphore<>* lane) : db_(db), lane_(lane) { Take(); }
  ~ScriptConnection() { Give(); }
  ScriptConnection(const ScriptConnection&) = delete;
  SqlConnection& operator*() { return **lease_; }
  SqlConnection* operator->() { return &**lease_; }
  operator SqlConnection&() { return **lease_; }
  // Runs a password hash on the hashing threads with the connection back in the pool; a
  // connection is taken again after.
  template <class Work>
  auto WhileHashing(Work&& work) {
    return WithoutConnection([&] { return OnHashWorkers(std::forward<Work>(work)); });
  }
  // Runs `work` with the connection back in the pool (for waits that need none, such as a
  // write that shares another connection's commit); a connection is taken again after.
  template <class Work>
  auto WithoutConnection(Work&& work) {
    Give();
    auto result = work();
    Take();
    return result;
  }

 private:
  void Take() {
    if (lane_) lane_->acquire();
    lease_.emplace(db_.Acquire());
  }
  void Give() {
    if (!lease_) return;
    lease_.reset();
    if (lane_) lane_->release();
  }

  Database& db_;
  std::counting_semaphore<>* lane_;
  std::optional<Database::Lease> lease_;
};

struct ScriptCall {
  const Form& form;
  const HttpRequest& request;
  HttpResponse& response;  // for cookies
  ScriptConnection& db;
  ServerContext& ctx;
  std::optional<int64_t> sessionUser;
  int64_t now;
};

using ScriptHandler = std::function<std::string(ScriptCall&)>;

// The answer of a script that replies later (ScriptRouter::AddLater): call one of these once,
// from any thread.
class LaterReply {
 public:
  LaterReply(std::shared_ptr<const ScriptSpec> script, SendReply send)
      : script_(std::move(script)), send_(std::move(send)) {}
  void Text(const std::string& text) const;  // the script's reply
  void Refuse() const;                       // its refusal
  // A storage failure: logged, and HTTP 500 with the script's failure body.
  void Fail(std::exception_ptr error) const;

 private:
  void Send(int status, const std::string& text) const;
  std::shared_ptr<const ScriptSpec> script_;
  SendReply send_;
};

// The form and the request live for the call only; `reply` may be kept and called later.
struct LaterScriptCall {
  const Form& form;
  const HttpRequest& request;
  boost::asio::io_context& loop;  // the event loop it runs on (Database::Read)
  ServerContext& ctx;
  int64_t now;
  LaterReply reply;
};
using LaterScriptHandler = std::function<void(LaterScriptCall&)>;

// Runs `write` as one durable write that may share its commit with other requests' writes
// (Database::Write), with the request's connection back in the pool while it waits. `write`
// uses only the connection it is given.
void SharedWrite(ScriptCall& call, const std::function<void(SqlConnection&)>& write);

// "lang" as the app sends it: "en", "pt" or "es"; empty for anything else or none.
std::string LangField(const ScriptCall& call);
// "idTurma" when it names a class the session user belongs to. The app sends the class of
// the device's last login with a class, which may be another user's; that is not an error.
std::optional<int64_t> ClassField(const ScriptCall& call);

class ScriptRouter {
 public:
  ScriptRouter(HttpServer& server, ServerContext& ctx)
      : server_(server),
        ctx_(ctx),
        hashingLane_(static_cast<std::ptrdiff_t>(std::max<size_t>(1, ctx.config.dbConnections / 2))) {}

  void Add(ScriptSpec script, ScriptHandler handler);
  // A POST script whose handler waits for storage without holding its event loop. The router
  // checks the form as for any script, but not the session: the handler checks it itself,
  // in the statement it reads with.
  void AddLater(ScriptSpec script, LaterScriptHandler handler);
  // The refusal of the script at `path`, for replies the router never reached.
  std::optional<std::string> RefusalFor(const std::string& path) const;
  const std::string& BasePath() const { return ctx_.config.basePath; }

 private:
  void Serve(const ScriptSpec& script, const ScriptHandler& handler, const HttpRequest& req,
             const std::string& raw, HttpResponse& res);

  HttpServer& server_;
  ServerContext& ctx_;
  std::vector<std::pair<std::string, std::string>> refusals_;  // path, refusal
  std::counting_semaphore<> hashingLane_;                      // connections open to scripts that hash
};

// The body a reply should carry: the text, after a byte-order mark when the script has one.
std::string WithMark(bool bom, const std::string& text);

}  // namespace moravel::server
