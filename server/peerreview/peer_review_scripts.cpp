/*
 * Answers the app's peer review requests: it draws questions, takes essays, hands out an essay to
 * review, takes the review and reports status. The handlers turn form fields into calls on the
 * store and its results into "#" and "@" separated text, with "0" for a refusal or nothing to
 * give. They dereference sessionUser freely because the scripts below all declare
 * Identity::UserId.
 */
#include "peerreview/peer_review_scripts.h"

#include <ctime>

#include "accounts/users.h"
#include "core/text.h"
#include "peerreview/peer_review_store.h"

namespace moravel::server {
namespace {

// The completion date as the app shows it: month first in English only.
std::string DisplayDate(int64_t when, const std::string& lang) {
  const std::time_t t = static_cast<std::time_t>(when);
  std::tm tm{};
  // The date is that of the server's local time zone.
  localtime_r(&t, &tm);
  char buf[16];
  // 9 March 2024 gives "03/09/2024" in English or with no language, and "09/03/2024" otherwise.
  std::strftime(buf, sizeof buf, lang == "en" || lang.empty() ? "%m/%d/%Y" : "%d/%m/%Y", &tm);
  return buf;
}

std::string Questions(ScriptCall& call) {
  auto [a, b] = DrawQuestions(call.db, *call.sessionUser, call.ctx.config.essayQuestions, call.now);
  return std::to_string(a) + "#" + std::to_string(b);
}

std::string SendEssays(ScriptCall& call) {
  const std::string& raw = call.form.Get("tentativa");
  auto answers = ParseAnswerString(raw, call.ctx.config.essayQuestions);
  if (!answers) return "0";
  const int64_t user = *call.sessionUser;
  std::optional<int64_t> cls = ClassField(call);
  // An upload without a usable class falls back to the user's current one. With neither, the
  // attempt is stored without a class.
  if (!cls) cls = CurrentClass(call.db, user);
  SubmitEssays(call.db, user, cls, LangField(call), *answers, raw, call.now);
  return "1";
}

std::string Queue(ScriptCall& call) {
  // This also records the hand-out, which SubmitReview later requires, so the call is more than a
  // read.
  auto attempt = NextForReview(call.db, *call.sessionUser, call.now);
  if (!attempt) return "0";
  // The wide limit keeps a stored attempt readable after the configured number of questions has
  // shrunk.
  auto answers = ParseAnswerString(attempt->answers, 1 << 30);
  if (!answers) return "0";
  std::string reply = std::to_string(attempt->id);
  // The reply looks like "12@0#text@4#text": attempt id, then question and parts, with the seconds
  // left out.
  for (const auto& a : *answers) reply += "@" + std::to_string(a.question) + "#" + QueueSafe(a.parts);
  return reply;
}

std::string SendReview(ScriptCall& call) {
  auto attemptId = ParseInt(call.form.Get("idAvaliacao"));
  const std::string& raw = call.form.Get("correcao");
  auto review = ParseReviewString(raw);
  if (!attemptId || !review) return "0";
  return SubmitReview(call.db, *call.sessionUser, *attemptId, *review, raw, call.now) ? "1" : "0";
}

std::string Status(ScriptCall& call) {
  auto attempt = LatestAttempt(call.db, *call.sessionUser);
  // A lone "0" means no attempt, whereas an ungraded attempt gives "0#0#" and its date. An
  // override can show a grade while the count is still 0.
  if (!attempt) return "0";
  const auto reviews = CountingReviewsOf(call.db, attempt->id);
  auto grade = ShownGrade(call.db, attempt->id);
  return std::to_string(reviews.size()) + "#" + (grade ? FormatDecimal(*grade) : "0") + "#" +
         DisplayDate(attempt->submittedAt, LangField(call));
}

std::string ReviewCount(ScriptCall& call) { return std::to_string(ReviewsGiven(call.db, *call.sessionUser)); }

}  // namespace

void AddPeerReviewScripts(ScriptRouter& router) {
  router.Add({.name = "pegarQuestoesAvaliacao.php",
              .fields = {{"idUsuario", 20}, {"lang", 8, false}},
              .identity = Identity::UserId},
             Questions);
  router.Add({.name = "cadastrarTentativaAvaliacao.php",
              .fields = {{"idUsuario", 20},
                         {"idTurma", 20, false, FieldKind::Id},
                         {"lang", 8, false},
                         {"tentativa", 64 * 1024, true, FieldKind::Text}},
              .identity = Identity::UserId},
             SendEssays);
  router.Add({.name = "pegarAvaliacaoFila.php",
              .fields = {{"idUsuario", 20}, {"lang", 8, false}},
              .identity = Identity::UserId},
             Queue);
  // The reviewer's id comes in idCorretor here, so that field is the one matched against the
  // session.
  router.Add({.name = "cadastrarCorrecao.php",
              .fields = {{"idCorretor", 20}, {"idAvaliacao", 20}, {"correcao", 256}},
              .identity = Identity::UserId,
              .identityField = "idCorretor"},
             SendReview);
  router.Add({.name = "pegarStatusAvaliacao.php",
              .fields = {{"idUsuario", 20}, {"lang", 8, false}},
              .identity = Identity::UserId},
             Status);
  router.Add(
      {.name = "pegarNQuestoesCorrigidas.php", .fields = {{"idUsuario", 20}}, .identity = Identity::UserId},
      ReviewCount);
}

}  // namespace moravel::server
