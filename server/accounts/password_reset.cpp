/*
 * Lets a user who lost a password set a new one through a mailed token. SendResetMail stores the
 * token's hash and mails the token in a link; the GET handler checks it and shows a form that
 * carries it in a hidden field; the POST handler checks it again, hashes the new password and
 * spends the token. The rows of password_resets tie these steps together. An unknown, used or
 * expired token gets the same reply, so the page does not tell which it was.
 */
#include "accounts/password_reset.h"

#include "accounts/sessions.h"
#include "core/crypto.h"
#include "core/hash_workers.h"
#include "http/form.h"
#include "web/html.h"

namespace moravel::server {
namespace {

constexpr size_t kMinPasswordBytes = 6;

// Slashes at the end of the base are dropped because `basePath` brings its own at the front; it
// must end in one too, as kResetPage starts without. With no `publicUrl` the link names the
// listening host and port.
std::string LinkBase(const ServerContext& ctx) {
  const auto& cfg = ctx.config;
  std::string base = cfg.publicUrl.empty() ? "http://" + cfg.listenHost + ":" + std::to_string(cfg.listenPort)
                                           : cfg.publicUrl;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + cfg.basePath + kResetPage;
}

std::string Page(const std::string& body) {
  return HtmlPage("Moravel", "<main><h1>Moravel</h1>" + body + "</main>");
}

std::string FormHtml(const std::string& token, const std::string& message) {
  return Page((message.empty() ? "" : "<p class=\"error\">" + HtmlEscape(message) + "</p>") +
              "<form method=\"post\"><input type=\"hidden\" name=\"token\" value=\"" + HtmlEscape(token) +
              "\"><label>New password / Nova senha / Nueva contraseña<br>"
              "<input type=\"password\" name=\"senha\" required minlength=\"6\"></label><br>"
              "<label>Repeat / Repita / Repita<br>"
              "<input type=\"password\" name=\"senha2\" required minlength=\"6\"></label><br>"
              "<button type=\"submit\">Save / Salvar / Guardar</button></form>");
}

std::optional<int64_t> ValidToken(SqlConnection& c, const std::string& token, int64_t now) {
  // The length of the tokens SendResetMail makes; anything else is turned away without a query.
  // The check spends nothing, and at the very second of `expires_at` a token is already invalid.
  if (token.size() != 64) return std::nullopt;
  auto row =
      c.QueryOne("SELECT user_id FROM password_resets WHERE token_hash = ? AND used = 0 AND expires_at > ?",
                 {Sha256Hex(token), now});
  if (!row) return std::nullopt;
  return row->Int(0);
}

const char* kExpired =
    "This link is no longer valid. / Este link não é mais válido. / Este enlace ya no es válido.";

}  // namespace

void SendResetMail(ServerContext& ctx, SqlConnection& c, const User& user, int64_t now) {
  // Used links count too, as only `created_at` matters: after links at minutes 0, 10 and 20, a
  // request at minute 59 sends nothing, while one at minute 61 no longer counts the first and goes
  // through.
  auto recent = c.QueryOne("SELECT COUNT(*) FROM password_resets WHERE user_id = ? AND created_at > ?",
                           {user.id, now - 3600});
  if (recent && recent->Int(0) >= 3) return;
  const std::string token = RandomHex(32);
  // The table gets the hash alone, so reading it does not yield a working link.
  c.Query(
      "INSERT INTO password_resets(token_hash, user_id, created_at, expires_at, used) "
      "VALUES (?, ?, ?, ?, 0)",
      {Sha256Hex(token), user.id, now, now + ctx.config.resetLinkSeconds});
  const std::string link = LinkBase(ctx) + "?token=" + token;
  // The text promises one hour whatever `resetLinkSeconds` holds, so change the two together.
  ctx.mailer.Send({user.email, "Moravel: password / senha / contraseña",
                   "Hello " + user.name +
                       ",\n\nTo choose a new password for Moravel, open this link within one hour:\n" + link +
                       "\n\nPara escolher uma nova senha, abra este link em até uma hora.\n"
                       "Para elegir una nueva contraseña, abra este enlace dentro de una hora.\n\n"
                       "If you did not ask for this, ignore this mail.\n"});
}

void AddPasswordResetPage(HttpServer& server, ServerContext& ctx) {
  const std::string path = ctx.config.basePath + kResetPage;
  // The token is part of the page's URL and its form: no-referrer keeps it from being passed on to
  // other sites, no-store keeps the page out of caches.
  auto secureHeaders = [](HttpResponse& res) {
    res.SetHeader("Cache-Control", "no-store");
    res.SetHeader("Referrer-Policy", "no-referrer");
  };
  server.Get(path, [&ctx, secureHeaders](const HttpRequest& req, HttpResponse& res) {
    secureHeaders(res);
    const std::string token = req.Param("token");
    auto db = ctx.db.Acquire();
    // Showing the form leaves the token unspent, so reloading the page or a mail program's preview
    // does not use up the link.
    if (!ValidToken(*db, token, ctx.clock.Now())) {
      res.status = 400;
      res.SetContent(Page("<p>" + std::string(kExpired) + "</p>"), "text/html; charset=utf-8");
      return;
    }
    res.SetContent(FormHtml(token, ""), "text/html; charset=utf-8");
  });
  server.Post(
      path,
      [&ctx, secureHeaders](const HttpRequest& req, HttpResponse& res) {
        secureHeaders(res);
        auto form = ParseForm(req.body);
        if (!form || !CheckForm(*form, {{"token", 64}, {"senha", 256}, {"senha2", 256}}).empty()) {
          res.status = 400;
          res.SetContent(Page("<p>" + std::string(kExpired) + "</p>"), "text/html; charset=utf-8");
          return;
        }
        const std::string& token = form->Get("token");
        const std::string& password = form->Get("senha");
        // Checked before the token is touched and before the costly hash, so the user can correct
        // a typing error with the same link.
        if (password != form->Get("senha2") || password.size() < kMinPasswordBytes) {
          res.SetContent(FormHtml(token, "The two passwords must match and have at least 6 characters."),
                         "text/html; charset=utf-8");
          return;
        }
        // Read once for both checks, so a link that runs out while the password is being hashed
        // still works.
        const int64_t now = ctx.clock.Now();
        std::optional<User> user;
        {
          auto db = ctx.db.Acquire();
          // This first look supplies the account type HashPassword needs and turns bad links away
          // before hashing; the UPDATE further down has the final say.
          if (auto userId = ValidToken(*db, token, now)) user = FindUserById(*db, *userId);
        }
        if (!user) {
          res.status = 400;
          res.SetContent(Page("<p>" + std::string(kExpired) + "</p>"), "text/html; charset=utf-8");
          return;
        }
        // Hashed with no connection held; the token is then spent and the password set in one
        // transaction, by whichever of several posts of the link marks the token first.
        const PasswordHashes hashes = OnHashWorkers([&] { return HashPassword(password, user->type); });
        bool changed = false;
        {
          auto db = ctx.db.Acquire();
          Transaction tx(*db);
          // A row comes back only to the post that turns `used` from 0 to 1; a second post of the
          // same link gets none and leaves the password alone.
          changed = !db->Query(
                           "UPDATE password_resets SET used = 1 "
                           "WHERE token_hash = ? AND used = 0 AND expires_at > ? RETURNING user_id",
                           {Sha256Hex(token), now})
                         .empty();
          if (changed) {
            // Other links still open for this account are spent as well, so an older mail cannot
            // change the password again.
            db->Query("UPDATE password_resets SET used = 1 WHERE user_id = ?", {user->id});
            SetPassword(*db, user->id, hashes);
            tx.Commit();
          }
        }
        if (!changed) {
          res.status = 400;
          res.SetContent(Page("<p>" + std::string(kExpired) + "</p>"), "text/html; charset=utf-8");
          return;
        }
        res.SetContent(Page("<p>Password changed. / Senha alterada. / Contraseña cambiada.</p>"),
                       "text/html; charset=utf-8");
      },
      {.work = Work::Hashing});
}

}  // namespace moravel::server
