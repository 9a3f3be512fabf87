/*
 * Signs a professor in from an address that carries an id and a digest, and signs them out again.
 * The login route checks the shape of both values, asks a LoginGate, verifies the digest against
 * the stored hash and then creates a web session whose token travels in a cookie. A failure at any
 * of these checks ends in Refuse, with the same status and page. The logout route ends the session
 * named by the cookie and replaces the cookie.
 */
#include "web/professor_login.h"

#include "accounts/client_address.h"
#include "accounts/login_throttle.h"
#include "accounts/sessions.h"
#include "accounts/users.h"
#include "core/crypto.h"
#include "core/hash_workers.h"
#include "core/text.h"
#include "http/form.h"
#include "web/html.h"
#include "web/web_common.h"

namespace moravel::server {
namespace {

// Capital letters are refused, not converted, so the digest is verified exactly as it was sent.
bool IsDigest(const std::string& s) {
  if (s.size() != 32) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

void Refuse(const HttpRequest& req, HttpResponse& res) {
  const Labels& l = RequestLabels(req);
  SendPage(res, 403, l, "Moravel", PlainBody(l.professorArea, l.onlyProfessors));
}

}  // namespace

void AddProfessorLogin(HttpServer& server, ServerContext& ctx) {
  const std::string base = ctx.config.basePath;
  server.Get(base + "autenticarUsuario.php",
             [&ctx](const HttpRequest& req, HttpResponse& res) {
               // The values come in the query, which is read with the form parser; without a "?"
               // it gets an empty text.
               const size_t q = req.target.find('?');
               auto form = ParseForm(q == std::string::npos ? "" : req.target.substr(q + 1));
               if (!form || !CheckForm(*form, {{"idUsuario", 20}, {"senha", 32}}).empty())
                 return Refuse(req, res);
               auto id = ParseInt(form->Get("idUsuario"));
               const std::string& digest = form->Get("senha");
               if (!id || !IsDigest(digest)) return Refuse(req, res);

               const int64_t now = ctx.clock.Now();
               // Both live outside the block because they are needed after its connection is given
               // back: the gate is asked before the hash check and told the outcome after it.
               std::optional<User> user;
               std::optional<LoginGate> gate;
               {
                 auto db = ctx.db.Acquire();
                 user = FindUserById(*db, *id);
                 // The key is built from the id asked for, so an id with no user passes through
                 // the gate as well, just without an account.
                 gate.emplace(*db, ctx.config.throttle, "web:" + std::to_string(*id),
                              user ? std::optional(user->id) : std::nullopt,
                              ClientAddress(req, ctx.config.trustedProxies), now);
                 if (gate->Refused(*db)) return Refuse(req, res);
               }
               // The hash is checked with no connection held.
               const bool ok = user && user->type == kProfessorType && !user->digestHash.empty() &&
                               OnHashWorkers([&] { return VerifySecret(user->digestHash, digest); });
               // A second connection is taken for the outcome. The gate must be told of failure or
               // success on every path from here, before the answer is sent.
               auto db = ctx.db.Acquire();
               if (!ok) {
                 gate->RecordFailure(*db);
                 return Refuse(req, res);
               }
               gate->RecordSuccess(*db);
               const std::string token =
                   CreateSession(*db, user->id, SessionKind::Web, now, ctx.config.webSessionSeconds);
               SetPageHeaders(res);
               res.SetHeader("Set-Cookie",
                             SessionCookie(kWebCookie, token, ctx.config.basePath,
                                           ctx.config.webSessionSeconds, "Strict", ctx.config.secureCookies));
               // The address redirected to has no query, so the page the browser ends on does not
               // carry the id and digest.
               res.Redirect(ctx.config.basePath + kProfessorArea, 303);
             },
             // A HEAD (a link checker, a mail scanner) must not sign anyone in.
             {.work = Work::Hashing, .head = false});

  server.Post(base + kProfessorArea + "logout", [&ctx](const HttpRequest& req, HttpResponse& res) {
    const std::string token = CookieValue(req.Header("Cookie"), kWebCookie);
    // With no cookie there is no session to end and no connection is taken, but the empty cookie
    // is sent either way.
    if (!token.empty()) {
      auto db = ctx.db.Acquire();
      EndSession(*db, token);
    }
    SetPageHeaders(res);
    res.SetHeader("Set-Cookie",
                  SessionCookie(kWebCookie, "", ctx.config.basePath, 0, "Strict", ctx.config.secureCookies));
    const Labels& l = RequestLabels(req);
    SendPage(res, 200, l, "Moravel", PlainBody(l.professorArea, l.signedOut));
  });
}

}  // namespace moravel::server
