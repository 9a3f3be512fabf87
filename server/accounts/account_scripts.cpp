#include "accounts/account_scripts.h"

#include "accounts/client_address.h"
#include "accounts/login_throttle.h"
#include "accounts/password_reset.h"
#include "accounts/sessions.h"
#include "accounts/users.h"
#include "core/crypto.h"
#include "core/text.h"

namespace moravel::server {
namespace {

constexpr size_t kMinPasswordBytes = 6;

// Verifying against a fixed hash when the e-mail is unknown keeps the reply time the same,
// so timing does not tell which e-mails have accounts.
const std::string& DummyHash() {
  static const std::string h = HashSecret("not a password of anyone");
  return h;
}

std::string Login(ScriptCall& call) {
  const auto& cfg = call.ctx.config;
  const std::string email = NormaliseEmail(call.form.Get("email"));
  const std::string& password = call.form.Get("senha");
  const std::string code(Trim(call.form.Get("codigoTurma")));
  auto user = FindUserByEmail(call.db, email);
  const LoginGate gate(call.db, cfg.throttle, email, user ? std::optional(user->id) : std::nullopt,
                       ClientAddress(call.request, cfg.trustedProxies), call.now);
  if (gate.Refused(call.db)) return "0";

  // On the hashing threads, like every hash (the fixed one too, made there once).
  const bool ok = call.db.WhileHashing([&] {
    return VerifySecret(user ? user->passwordHash : DummyHash(), password);
  }) && user;
  if (!ok) {
    gate.RecordFailure(call.db);
    return "0";
  }
  std::optional<ClassInfo> cls;
  if (!code.empty()) {
    cls = FindClassByCode(call.db, code);
    if (!cls) return "class error";
  }
  // One commit for the login's writes.
  Transaction tx(call.db);
  gate.RecordSuccess(call.db);
  if (cls) RecordMembership(call.db, user->id, cls->id, call.now);
  const std::string token = CreateSession(call.db, user->id, SessionKind::App, call.now, cfg.sessionSeconds);
  tx.Commit();
  call.response.SetHeader("Set-Cookie", SessionCookie(kAppCookie, token, cfg.basePath, cfg.sessionSeconds,
                                                      "Lax", cfg.secureCookies));
  // Fields 2 and 3 are not read by the app and stay empty.
  std::string reply = std::to_string(user->id) + "#" + std::to_string(user->type) + "###" + user->name;
  if (cls) reply += "#" + std::to_string(cls->id) + "#" + cls->name;
  return reply;
}

std::string SignUp(ScriptCall& call) {
  const std::string& name = call.form.Get("nome");
  const std::string email = NormaliseEmail(call.form.Get("email"));
  const std::string& password = call.form.Get("senha");
  // Only learner accounts are open to sign-up; professors are created by an administrator.
  if (call.form.Get("type") != "3" || !LooksLikeEmail(email) || !IsAcceptableName(name) ||
      password.size() < kMinPasswordBytes)
    return "0";
  if (FindUserByEmail(call.db, email)) return "email";
  const PasswordHashes hashes = call.db.WhileHashing([&] { return HashPassword(password, kLearnerType); });
  try {
    CreateUser(call.db, email, name, kLearnerType, hashes, call.now);
  } catch (const StorageError&) {
    // Two sign-ups of one e-mail at once: the unique key lets only one in.
    if (FindUserByEmail(call.db, email)) return "email";
    throw;
  }
  return "1";
}

std::string Recover(ScriptCall& call) {
  const std::string email = NormaliseEmail(call.form.Get("email"));
  if (!LooksLikeEmail(email)) return "0";
  // The same reply whether or not the e-mail has an account.
  if (auto user = FindUserByEmail(call.db, email)) SendResetMail(call.ctx, call.db, *user, call.now);
  return "1";
}

// The app's Logout: ends the session the request carries (other devices stay signed in).
std::string SignOut(ScriptCall& call) {
  const auto& cfg = call.ctx.config;
  EndSession(call.db, CookieValue(call.request.Header("Cookie"), kAppCookie));
  call.response.SetHeader("Set-Cookie",
                          SessionCookie(kAppCookie, "", cfg.basePath, 0, "Lax", cfg.secureCookies));
  return "1";
}

}  // namespace

void AddAccountScripts(ScriptRouter& router) {
  router.Add({.name = "checarLogin_v3.php",
              .fields = {{"email", 254}, {"senha", 256}, {"codigoTurma", 64, false}},
              .work = Work::Hashing},
             Login);
  router.Add({.name = "cadastrarUsuario.php",
              .fields = {{"nome", 100}, {"email", 254}, {"senha", 256}, {"type", 4}},
              .bom = true,
              .work = Work::Hashing},
             SignUp);
  router.Add({.name = "recuperarSenha.php", .fields = {{"email", 254}}}, Recover);
  router.Add({.name = "encerrarSessao.php", .fields = {{"idUsuario", 20}}, .identity = Identity::UserId},
             SignOut);
}

}  // namespace moravel::server
