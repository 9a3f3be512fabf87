/*
 * Takes the upload of one mission attempt and stores it as a new row. The router has checked the
 * fields and matched idUsuario to the session before the handler runs, so the handler checks only
 * the values and then writes through SharedWrite.
 */
#include "missions/mission_scripts.h"

#include "core/text.h"

namespace moravel::server {
namespace {

// Stores the attempt with its progress (0.00 to 1.00, the share of steps done) and both logs
// as sent. "1" accepted, "0" refused.
std::string PostMissionAttempt(ScriptCall& call) {
  const auto mission = ParseInt(call.form.Get("idMissao"));
  const auto progress = ParseUnsignedDecimal(call.form.Get("progressoMissao"));
  if (!mission || *mission < 1 || *mission > 3 || !progress || *progress > 1.0) return "0";
  const int64_t user = *call.sessionUser;
  // Read before SharedWrite, which gives call.db's connection back. A class the user does not
  // belong to is stored as null, and the attempt is still accepted.
  const SqlValue cls = OrNull(ClassField(call));
  SharedWrite(call, [&](SqlConnection& c) {
    c.Query(
        "INSERT INTO mission_attempts(user_id, mission, class_id, progress, answers, board, lang, "
        "created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        {user, *mission, cls, *progress, call.form.Get("respostasMissao"), call.form.Get("respostasTabuleiro"),
         LangField(call), call.now});
  });
  return "1";
}

}  // namespace

void AddMissionScripts(ScriptRouter& router) {
  // The two 64 KiB logs bring this script's body limit to 394,534 bytes.
  router.Add({.name = "cadastrarTentativaMissao.php",
              .fields = {{"idUsuario", 20},
                         {"idTurma", 20, false, FieldKind::Id},
                         {"idMissao", 4},
                         {"progressoMissao", 16},
                         {"respostasMissao", 64 * 1024, true, FieldKind::Text},
                         {"respostasTabuleiro", 64 * 1024, false, FieldKind::Text},
                         {"lang", 8, false}},
              .identity = Identity::UserId},
             PostMissionAttempt);
}

}  // namespace moravel::server
