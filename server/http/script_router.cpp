/*
 * Registers the course scripts as HTTP routes and puts shared checks in front of their handlers.
 * Add routes requests to Serve, which checks the form, takes a pooled connection, resolves the
 * session cookie, compares the claimed identity and sends the text the handler returns. AddLater
 * checks the form alone and gives the handler a LaterReply to answer with. Scripts must be
 * registered before requests arrive, since nothing guards the refusals_ list that RefusalFor
 * reads.
 */
#include "http/script_router.h"

#include <cstdio>

#include "accounts/sessions.h"
#include "accounts/users.h"
#include "core/text.h"

namespace moravel::server {
namespace {

// Form encoding may triple a field's size; a little room for names and separators.
size_t BodyLimit(const ScriptSpec& script) {
  // One 20-byte field named "idUsuario" gives 1024 + 60 + 9 + 2 = 1095 bytes.
  size_t total = 1024;
  for (const auto& f : script.fields) total += 3 * f.maxBytes + f.name.size() + 2;
  return total;
}

// For a script with an identity, true also means that a session user exists, so its handler may
// dereference sessionUser.
bool IdentityMatches(const ScriptSpec& script, const Form& form, SqlConnection& db,
                     std::optional<int64_t> user) {
  if (script.identity == Identity::None) return true;
  if (!user) return false;
  const std::string& claimed = form.Get(script.identityField);
  // Compared as text, so "07" does not match user 7.
  if (script.identity == Identity::UserId) return claimed == std::to_string(*user);
  auto u = FindUserById(db, *user);
  return u && u->email == NormaliseEmail(claimed);
}

// The form of a request within the script's limits, or nothing (the script's refusal).
std::optional<Form> CheckedForm(const ScriptSpec& script, const std::string& raw) {
  if (raw.size() > BodyLimit(script)) return std::nullopt;
  auto form = ParseForm(raw);
  if (!form || !CheckForm(*form, script.fields).empty()) return std::nullopt;
  return form;
}

const char* const kTextType = "text/plain; charset=utf-8";

}  // namespace

void LaterReply::Text(const std::string& text) const { Send(200, text); }

void LaterReply::Refuse() const { Send(200, script_->refusal); }

void LaterReply::Fail(std::exception_ptr error) const {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "error in %s: %s\n", script_->name.c_str(), e.what());
  } catch (...) {
    std::fprintf(stderr, "error in %s\n", script_->name.c_str());
  }
  Send(500, script_->failure.empty() ? script_->refusal : script_->failure);
}

void LaterReply::Send(int status, const std::string& text) const {
  HttpResponse res;
  res.status = status;
  res.SetHeader("Cache-Control", "no-store");
  res.SetContent(WithMark(script_->bom, text), kTextType);
  send_(std::move(res));
}

void SharedWrite(ScriptCall& call, const std::function<void(SqlConnection&)>& write) {
  // If `write` throws, no connection is taken again, so a handler that catches the error must not
  // touch call.db.
  call.db.WithoutConnection([&] {
    call.ctx.db.Write(write);
    // WithoutConnection stores the result of its callable, so this one has to return something.
    return true;
  });
}

std::string LangField(const ScriptCall& call) {
  const std::string& lang = call.form.Get("lang");
  return (lang == "en" || lang == "pt" || lang == "es") ? lang : "";
}

std::optional<int64_t> ClassField(const ScriptCall& call) {
  // A script open to anyone may have no session user, hence the test before the membership query.
  auto id = ParseInt(Trim(call.form.Get("idTurma")));
  if (id && call.sessionUser && IsMember(call.db, *call.sessionUser, *id)) return id;
  return std::nullopt;
}

std::string WithMark(bool bom, const std::string& text) { return bom ? "\xEF\xBB\xBF" + text : text; }

void ScriptRouter::Add(ScriptSpec script, ScriptHandler handler) {
  const std::string path = ctx_.config.basePath + script.name;
  refusals_.emplace_back(path, WithMark(script.bom, script.refusal));
  const RouteOptions options{
      .bodyLimit = BodyLimit(script), .work = script.work, .head = script.storesNothing};
  if (script.method == Method::Get) {
    server_.Get(
        path,
        [this, script, handler](const HttpRequest& req, HttpResponse& res) {
          Serve(script, handler, req, req.Query(), res);
        },
        options);
    return;
  }
  // A body past the script's limit never gets here: the HTTP layer answers it with the
  // script's refusal.
  server_.Post(
      path,
      [this, script, handler](const HttpRequest& req, HttpResponse& res) {
        Serve(script, handler, req, req.body, res);
      },
      options);
}

void ScriptRouter::AddLater(ScriptSpec script, LaterScriptHandler handler) {
  const std::string path = ctx_.config.basePath + script.name;
  refusals_.emplace_back(path, WithMark(script.bom, script.refusal));
  const RouteOptions options{.bodyLimit = BodyLimit(script), .work = script.work, .head = false};
  // Shared because a reply may outlive this call. The move empties `script`, so path, refusal and
  // options are taken first.
  auto route = std::make_shared<const ScriptSpec>(std::move(script));
  server_.PostLater(
      path,
      [this, route, handler](const HttpRequest& req, boost::asio::io_context& loop, SendReply send) {
        LaterReply reply(route, std::move(send));
        const auto form = CheckedForm(*route, req.body);
        if (!form) return reply.Refuse();
        LaterScriptCall call{*form, req, loop, ctx_, ctx_.clock.Now(), reply};
        // This catches what the handler throws before it returns; work that fails later must call
        // Fail itself. A handler that has already replied must not throw, or a second reply is
        // sent.
        try {
          handler(call);
        } catch (...) {
          reply.Fail(std::current_exception());
        }
      },
      options);
}

std::optional<std::string> ScriptRouter::RefusalFor(const std::string& path) const {
  // Paths compare whole, base path included, and the stored text already carries its mark.
  for (const auto& [p, r] : refusals_)
    if (p == path) return r;
  return std::nullopt;
}

void ScriptRouter::Serve(const ScriptSpec& script, const ScriptHandler& handler, const HttpRequest& req,
                         const std::string& raw, HttpResponse& res) {
  const char* type = kTextType;
  res.SetHeader("Cache-Control", "no-store");
  auto refuse = [&] { res.SetContent(WithMark(script.bom, script.refusal), type); };

  const auto form = CheckedForm(script, raw);
  if (!form) return refuse();

  try {
    // Taken after the form check, so a malformed request costs no connection. With 10 configured
    // connections, hashing scripts hold at most 5 at a time.
    ScriptConnection db(ctx_.db, script.work == Work::Hashing ? &hashingLane_ : nullptr);
    const int64_t now = ctx_.clock.Now();
    std::optional<int64_t> user;
    const std::string token = CookieValue(req.Header("Cookie"), kAppCookie);
    // A missing cookie is no refusal by itself: scripts with Identity::None run with an empty
    // user.
    if (!token.empty()) user = ResolveSession(*db, token, SessionKind::App, now);
    if (!IdentityMatches(script, *form, *db, user)) return refuse();
    ScriptCall call{*form, req, res, db, ctx_, user, now};
    res.SetContent(WithMark(script.bom, handler(call)), type);
  } catch (const std::exception& e) {
    // Unwinding has already given the connection back at this point.
    std::fprintf(stderr, "error in %s: %s\n", script.name.c_str(), e.what());
    res.status = 500;
    res.SetContent(WithMark(script.bom, script.failure.empty() ? script.refusal : script.failure), type);
  }
}

}  // namespace moravel::server
