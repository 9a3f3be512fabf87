/*
 * Registers the reporting endpoints and answers them with short texts. Every handler reads form
 * fields of its call. The two tied to an email first look up the user and answer "0" when there is
 * none, while the event and device handlers store their rows without a user. Inserts go through
 * SharedWrite, and "1" is answered only after it returns. The quiz rows that one endpoint stores
 * are what another counts for its second flag.
 */
#include "reports/report_scripts.h"

#include "accounts/users.h"

namespace moravel::server {
namespace {

// Must match the BETWEEN range in GetInfo, which spans 13 - 2 + 1 = 12 modules; change both
// together.
constexpr int64_t kStudyModules = 12;  // modules 2 to 13

// "challenge#quiz": the challenge flag is 1 once every study module's challenge is solved,
// the quiz flag once a questionnaire result is stored.
std::string GetInfo(ScriptCall& call) {
  // An unknown user gets a bare "0" without "#", distinct from the "0#0" of a known user who has
  // finished nothing.
  auto user = FindUserByEmail(call.db, call.form.Get("useremail"));
  if (!user) return "0";
  // Counts rows, not distinct modules, so the flag relies on progress holding at most one such row
  // per user and module. With 11 rows the first flag is "0", with 12 it is "1".
  auto solved = call.db->QueryOne(
      "SELECT COUNT(*) FROM progress WHERE user_id = ? AND kind = 'd' AND value >= 1 "
      "AND module BETWEEN 2 AND 13",
      {user->id});
  auto quiz =
      call.db->QueryOne("SELECT COUNT(*) FROM score_results WHERE user_id = ? AND type = 'quiz'", {user->id});
  const bool challenge = solved && solved->Int(0) >= kStudyModules;
  return std::string(challenge ? "1" : "0") + "#" + (quiz && quiz->Int(0) > 0 ? "1" : "0");
}

std::string SendScore(ScriptCall& call) {
  const std::string& type = call.form.Get("type");
  // Checked before the user lookup, so a refused type costs no query. Only "quiz" rows raise the
  // flag in GetInfo; the other two types are just stored.
  if (type != "quiz" && type != "preteste" && type != "composicao") return "0";
  auto user = FindUserByEmail(call.db, call.form.Get("useremail"));
  if (!user) return "0";
  // The lambda captures user, type and call by reference, so it must have run by the time this
  // function returns.
  SharedWrite(call, [&](SqlConnection& c) {
    c.Query(
        "INSERT INTO score_results(user_id, type, answers, answers_is_correct, score, result, created_at) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)",
        {user->id, type, call.form.Get("answers"), call.form.Get("answers_is_correct"), call.form.Get("score"),
         call.form.Get("result"), call.now});
  });
  return "1";
}

std::string StoreEvent(ScriptCall& call, const char* kind, const std::string& name,
                       const std::string& paramName, const std::string& paramValue) {
  // If the write throws, the exception passes through and no "1" is answered.
  SharedWrite(call, [&](SqlConnection& c) {
    c.Query("INSERT INTO usage_events(kind, name, param_name, param_value, created_at) VALUES (?, ?, ?, ?, ?)",
            {std::string(kind), name, paramName, paramValue, call.now});
  });
  return "1";
}

std::string StoreAnalytics(ScriptCall& call, const char* script) {
  // The names read here must agree with DeviceFields. fromLink is read for both scripts, though
  // only one of them declares it.
  const auto& f = call.form;
  SharedWrite(call, [&](SqlConnection& c) {
    c.Query(
        "INSERT INTO analytics_records(script, device_id, device_model, device_name, device_os, "
        "device_type, native_language, from_app, from_link, created_at) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {std::string(script), f.Get("userId"), f.Get("deviceModel"), f.Get("deviceName"), f.Get("deviceOS"),
         f.Get("deviceType"), f.Get("nativeLanguage"), f.Get("fromApp"), f.Get("fromLink"), call.now});
  });
  return "1";
}

std::vector<FieldRule> DeviceFields(bool withLink) {
  std::vector<FieldRule> rules = {{"userId", 128},   {"deviceModel", 128}, {"deviceName", 128},
                                  {"deviceOS", 128}, {"deviceType", 32},   {"nativeLanguage", 64},
                                  {"fromApp", 64}};
  if (withLink) rules.push_back({"fromLink", 32});
  return rules;
}

}  // namespace

void AddReportScripts(ScriptRouter& router) {
  router.Add({.name = "getInfo.php",
              .fields = {{"useremail", 254}},
              .identity = Identity::Email,
              .identityField = "useremail"},
             GetInfo);
  router.Add({.name = "sendScore.php",
              .fields = {{"useremail", 254},
                         {"answers", 16 * 1024, true, FieldKind::Text},
                         {"score", 32},
                         {"answers_is_correct", 16 * 1024, true, FieldKind::Text},
                         {"result", 4096, true, FieldKind::Text},
                         {"type", 16}},
              .identity = Identity::Email,
              .identityField = "useremail"},
             SendScore);
  // A screen view has no parameter, so both parameter columns get empty text rather than NULL.
  router.Add({.name = "enviarTelaGA.php", .method = Method::Get, .fields = {{"screen", 256}}},
             [](ScriptCall& call) { return StoreEvent(call, "screen", call.form.Get("screen"), "", ""); });
  router.Add({.name = "enviarEventoGA.php",
              .method = Method::Get,
              .fields = {{"evento", 256}, {"paramName", 256}, {"paramValue", 256}}},
             [](ScriptCall& call) {
               return StoreEvent(call, "event", call.form.Get("evento"), call.form.Get("paramName"),
                                 call.form.Get("paramValue"));
             });
  // The script name is also stored in each row and tells the two scripts' records apart in their
  // common table.
  router.Add({.name = "insertUser_3DMoravel.php", .fields = DeviceFields(false)},
             [](ScriptCall& call) { return StoreAnalytics(call, "insertUser_3DMoravel.php"); });
  router.Add({.name = "insertTalvexBannerClick.php", .fields = DeviceFields(true)},
             [](ScriptCall& call) { return StoreAnalytics(call, "insertTalvexBannerClick.php"); });
}

}  // namespace moravel::server
