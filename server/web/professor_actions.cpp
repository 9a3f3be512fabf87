/*
 * Registers the form posts by which a professor changes essay grades, review requests and classes.
 * AddProfessorActions gives each action a name, its fields and a function, and AddAction wraps
 * them in the shared steps: sign-in and form token, then the class, then the field rules. The
 * function runs only after these pass, works from an ActionCall and returns the address to go back
 * to. Returning nothing leads to the not-found page, so an action refuses through its result and
 * does not write the response itself.
 */
#include "web/professor_actions.h"

#include <cmath>
#include <functional>

#include "core/text.h"
#include "http/form.h"
#include "peerreview/peer_review_store.h"
#include "web/area_forms.h"
#include "web/labels.h"
#include "web/professor_pages.h"
#include "web/web_common.h"

namespace moravel::server {
namespace {

// Refers to variables of the handler that is running, so an action must not keep it, or the cls
// pointer, beyond its call.
struct ActionCall {
  ServerContext& ctx;
  SqlConnection& db;
  const User& professor;
  const Form& form;
  const ClassInfo* cls;  // the form's "class", owned by the professor (null for a new class)
};
// Returns the address below the area to go back to, or nothing when the form does not fit.
using Action = std::function<std::optional<std::string>(ActionCall&)>;

void AddAction(HttpServer& server, ServerContext& ctx, const std::string& name, std::vector<FieldRule> fields,
               bool needsClass, Action action) {
  const std::string area = ctx.config.basePath + kProfessorArea;
  fields.push_back({kFormTokenField, 64});
  if (needsClass) fields.push_back({"class", 20, true, FieldKind::Id});
  // The handler outlives this function, so area, fields and action are captured by copy. The
  // context is captured by reference and must live as long as the server can call the handler.
  server.Post(area + name,
              [&ctx, area, fields, needsClass, action](const HttpRequest& req, HttpResponse& res) {
                const Labels& l = RequestLabels(req);
                auto db = ctx.db.Acquire();
                auto prof = SignedInProfessor(ctx, *db, req);
                // Sign-in and token are settled before the class is looked up. Failing here
                // answers 403, while a bad field, a missing class or a refusing action answers
                // 404.
                auto form = ParseForm(req.body);
                if (!prof || !form || !FormTokenMatches(req, *form))
                  return SendPage(res, 403, l, "Moravel", PlainBody(l.professorArea, l.openFromApp));
                std::optional<ClassInfo> cls;
                if (needsClass) cls = OwnedClass(*db, *prof, form->Get("class"));
                std::optional<std::string> back;
                if (CheckForm(*form, fields).empty() && (!needsClass || cls)) {
                  ActionCall call{ctx, *db, *prof, *form, cls ? &*cls : nullptr};
                  back = action(call);
                }
                if (!back) return SendPage(res, 404, l, "Moravel", PlainBody(l.notFound, l.notFoundText));
                SetPageHeaders(res);
                // After a 303 the browser fetches the page with GET, so reloading it does not send
                // the form again.
                res.Redirect(area + *back, 303);
              });
}

// The learner's latest essay attempt when the learner is in the class and the attempt is of it.
std::optional<EssayAttempt> ClassAttempt(ActionCall& call) {
  // The ids come from the form and are checked against each other: the learner must be a member of
  // the class, and the attempt must be that learner's own.
  auto learner = ParseInt(call.form.Get("learner"));
  auto attemptId = ParseInt(call.form.Get("attempt"));
  if (!learner || !attemptId || !IsMember(call.db, *learner, call.cls->id)) return std::nullopt;
  auto attempt = AttemptById(call.db, *attemptId);
  if (!attempt || attempt->userId != *learner) return std::nullopt;
  return attempt;
}

std::string LearnerPage(const ActionCall& call) {
  return "learner?class=" + std::to_string(call.cls->id) + "&id=" + call.form.Get("learner");
}

// A grade from 0 to 100 with "." or "," as the decimal mark.
std::optional<double> ParseGrade(std::string text) {
  for (char& c : text)
    if (c == ',') c = '.';
  // "87,456" becomes 87.456 and then 87.46. The range is tested before rounding, so 100.001 is
  // refused instead of becoming 100.
  auto v = ParseUnsignedDecimal(Trim(text));
  if (!v || *v < 0 || *v > 100) return std::nullopt;
  return std::round(*v * 100) / 100;
}

std::optional<std::string> NewClassName(const ActionCall& call) {
  // Trimming first means that a name made of spaces counts as empty and that outer spaces are not
  // stored.
  std::string name(Trim(call.form.Get("name")));
  if (name.empty() || !IsAcceptableName(name)) return std::nullopt;
  return name;
}

}  // namespace

void AddProfessorActions(HttpServer& server, ServerContext& ctx) {
  const std::vector<FieldRule> essay = {{"learner", 20, true, FieldKind::Id},
                                        {"attempt", 20, true, FieldKind::Id}};
  // A copy, because essay-review uses the list without the grade field.
  auto withGrade = essay;
  withGrade.push_back({"grade", 16, false});
  AddAction(server, ctx, "essay-grade", withGrade, true, [](ActionCall& call) -> std::optional<std::string> {
    auto attempt = ClassAttempt(call);
    if (!attempt) return std::nullopt;
    // An empty grade gives the computed grade back.
    std::optional<double> grade;
    // An empty box and a bad grade must stay apart: the empty one skips ParseGrade and leaves
    // grade without a value, while 101 ends the action before anything is stored.
    if (!Trim(call.form.Get("grade")).empty() && !(grade = ParseGrade(call.form.Get("grade"))))
      return std::nullopt;
    if (!SetGradeOverride(call.db, attempt->id, call.cls->id, grade)) return std::nullopt;
    return LearnerPage(call);
  });
  AddAction(server, ctx, "essay-review", essay, true, [](ActionCall& call) -> std::optional<std::string> {
    auto attempt = ClassAttempt(call);
    if (!attempt || !RequestAnotherReview(call.db, attempt->id, call.cls->id, call.ctx.clock.Now()))
      return std::nullopt;
    return LearnerPage(call);
  });
  AddAction(server, ctx, "class-new", {{"name", 120}}, false,
            [](ActionCall& call) -> std::optional<std::string> {
              // This action is registered without a class, so call.cls is null here and must not
              // be used.
              auto name = NewClassName(call);
              if (!name) return std::nullopt;
              const auto cls = CreateClass(call.db, *name, call.professor.id, call.ctx.clock.Now());
              return "class?id=" + std::to_string(cls.id);
            });
  AddAction(server, ctx, "class-rename", {{"name", 120}}, true,
            [](ActionCall& call) -> std::optional<std::string> {
              auto name = NewClassName(call);
              if (!name) return std::nullopt;
              // The row is selected by id alone; that the class is the professor's was settled by
              // OwnedClass in AddAction.
              call.db.Query("UPDATE classes SET name = ? WHERE id = ?", {*name, call.cls->id});
              return "class?id=" + std::to_string(call.cls->id);
            });
  AddAction(
      server, ctx, "class-remove", {{"learner", 20, true, FieldKind::Id}}, true,
      [](ActionCall& call) -> std::optional<std::string> {
        auto learner = ParseInt(call.form.Get("learner"));
        if (!learner || !IsMember(call.db, *learner, call.cls->id)) return std::nullopt;
        // Only the membership row is deleted. The way back is the class page, since the learner
        // has just left the class.
        call.db.Query("DELETE FROM memberships WHERE user_id = ? AND class_id = ?", {*learner, call.cls->id});
        return "class?id=" + std::to_string(call.cls->id);
      });
}

}  // namespace moravel::server
