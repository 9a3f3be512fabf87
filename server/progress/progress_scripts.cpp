#include "progress/progress_scripts.h"

#include "accounts/sessions.h"
#include "core/crypto.h"
#include "core/text.h"
#include "grading/attempt_judge.h"
#include "progress/progress_store.h"

namespace moravel::server {
namespace {

constexpr int64_t kRetryWindowSeconds = 120;

// 32 bits of a retry key (hex digits of a digest), for a lock that copies of one upload share.
int64_t RetryLockKey(const std::string& retryKey) {
  return static_cast<int32_t>(static_cast<uint32_t>(std::stoul(retryKey.substr(0, 8), nullptr, 16)));
}

// The session already matched "idUsuario" to its user.
int64_t UserOf(const ScriptCall& call) { return *call.sessionUser; }

// "idUsuario" as the user id it names, written as ids are written (no sign, no leading zero).
std::optional<int64_t> NamedUser(const std::string& field) {
  auto id = ParseInt(field);
  if (!id || std::to_string(*id) != field) return std::nullopt;
  return id;
}

void GetProgress(LaterScriptCall& call) {
  const auto user = NamedUser(call.form.Get("idUsuario"));
  const std::string token = CookieValue(call.request.Header("Cookie"), kAppCookie);
  if (!user || token.size() != kSessionTokenChars) return call.reply.Refuse();
  ReadProgressOfSession(call.ctx.db, call.loop, Sha256Hex(token), *user, call.now,
                        [reply = call.reply](std::exception_ptr error, std::optional<std::string> progress) {
                          if (error) return reply.Fail(error);
                          if (!progress) return reply.Refuse();
                          reply.Text(*progress);
                        });
}

std::string ChangeProgress(ScriptCall& call) {
  const auto module = ParseProgressModule(call.form.Get("idModulo"));
  const std::string& kind = call.form.Get("submodulo");
  const auto value = ParseUnsignedDecimal(call.form.Get("valor"));
  if (!module || (kind != "c" && kind != "d") || !value || *value > 1) return "0";
  const int64_t user = UserOf(call);
  SharedWrite(call, [&](SqlConnection& c) { SetProgress(c, user, *module, kind, *value, call.now); });
  return "1";
}

std::string PostAttempt(ScriptCall& call) {
  const auto module = ParseProgressModule(call.form.Get("idModulo"));
  const std::string& kind = call.form.Get("submodulo");
  const std::string& record = call.form.Get("tentativa");
  if (!module || (kind != "a" && kind != "j" && kind != "d")) return "-1";
  double value;
  std::string reply;
  SqlValue claimed;  // NULL for a challenge: its record has no flags to set against
  int64_t mismatches = 0;
  if (kind == "d") {
    auto solved = ChallengeResult(record);
    if (!solved) return "-1";
    value = *solved;
    reply = std::to_string(*solved);
  } else {
    // The grade is the server's own judgement of each answer; the record's flags are kept
    // beside it, and a disagreement flags the attempt for the professor.
    auto entries = ReadGameRecord(record);
    if (!entries) return "-1";
    const GameGrade graded = JudgeGameAttempt(call.ctx.keys, kind, *module, LangField(call), *entries);
    value = graded.grade;
    reply = FormatDecimal(graded.grade);
    claimed = graded.claimedGrade;
    mismatches = graded.mismatches;
  }
  const SqlValue cls = OrNull(ClassField(call));
  // A client that lost the reply sends the attempt again: the same fields from the same
  // session within a short window are the same attempt, stored once and answered alike.
  std::string fields = CookieValue(call.request.Header("Cookie"), kAppCookie);
  for (const char* name : {"idModulo", "submodulo", "idTurma", "lang", "tentativa"})
    fields += std::string("\x1F") + call.form.Get(name);
  const std::string retryKey = Sha256Hex(fields);
  const int64_t user = UserOf(call);
  const std::string lang = LangField(call);
  SharedWrite(call, [&](SqlConnection& c) {
    // Two copies at once: the second waits for the first. Copies share their retry key, so
    // the lock is taken on it: a learner's other uploads, and everyone else's, go on beside.
    if (c.GetDialect() == Dialect::Postgres)
      c.Query("SELECT pg_advisory_xact_lock(7365002, CAST(? AS INTEGER))", {RetryLockKey(retryKey)});
    // The key covers the module, so copies share it too.
    if (c.QueryOne("SELECT 1 FROM attempts WHERE user_id = ? AND module = ? AND created_at >= ? AND retry_key = ?",
                   {user, *module, call.now - kRetryWindowSeconds, retryKey}))
      return;
    c.Query(
        "INSERT INTO attempts(user_id, module, kind, class_id, lang, record, grade, created_at, retry_key, "
        "claimed_grade, mismatches) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {user, *module, kind, cls, lang, record, value, call.now, retryKey, claimed, mismatches});
    // A challenge entry is the latest result (the app itself overwrites it); grades keep the best.
    if (kind == "d") SetProgress(c, user, *module, kind, value, call.now);
    else RaiseProgress(c, user, *module, kind, value, call.now);
  });
  return reply;
}

}  // namespace

void AddProgressScripts(ScriptRouter& router) {
  router.AddLater({.name = "pegarProgresso.php",
                   .fields = {{"idUsuario", 20}, {"idModulo", 8, false}, {"submodulo", 8, false}},
                   .bom = true,
                   .identity = Identity::UserId},
                  GetProgress);
  router.Add({.name = "alterarProgresso.php",
              .fields = {{"idUsuario", 20}, {"idModulo", 8}, {"submodulo", 2}, {"valor", 16}},
              .identity = Identity::UserId},
             ChangeProgress);
  router.Add({.name = "cadastrarTentativa.php",
              .fields = {{"idUsuario", 20},
                         {"idModulo", 8},
                         {"idTurma", 20, false, FieldKind::Id},
                         {"submodulo", 2},
                         {"tentativa", 64 * 1024, true, FieldKind::Text},
                         {"lang", 8, false}},
              .refusal = "-1",
              .bom = true,
              .identity = Identity::UserId},
             PostAttempt);
}

}  // namespace moravel::server
