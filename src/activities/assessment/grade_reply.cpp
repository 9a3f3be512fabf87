/*
 * Packs a finished attempt into one form POST and sorts the reply into failure, refusal or grade.
 */
#include "activities/assessment/grade_reply.h"

#include "activities/banks/bank_lines.h"
#include "platform/engine.h"
#include "platform/io/prefs.h"
#include "platform/io/text.h"
#include "shell/pref_keys.h"

namespace moravel {

std::shared_ptr<mv::HttpRequest> PostAssessmentAttempt(mv::Engine& engine, const AttemptUpload& a) {
    mv::FormFields fields{{"idUsuario", a.idUsuario},
                          {"idModulo", std::to_string(a.idModulo)},
                          {"idTurma", a.idTurma},
                          {"submodulo", "a"},
                          {"tentativa", a.tentativa}};
    static const char* const kLang[] = {"en", "pt", "es"};
    // The range is tested before kLang is indexed, so a code of 3 adds no field.
    if (a.language >= 0 && a.language <= 2) fields.emplace_back("lang", kLang[a.language]);
    return engine.http().PostForm(engine.prefs().GetString(keys::serverURL) + "cadastrarTentativa.php",
                                  std::move(fields));
}

GradeReply ReadGradeReply(bool failed, const std::string& text) {
    if (failed) return {GradeReply::Kind::Failed, {}, std::nullopt};
    // Must come before the general case, which would take "-1" for a grade.
    if (mv::Trim(text) == "-1") return {GradeReply::Kind::Refused, text, std::nullopt};
    std::optional<double> value;
    // "7.5" yields both text and value; "A" is still a Grade, with its text but no value.
    if (auto v = ParseDecimal(text)) value = *v;
    return {GradeReply::Kind::Grade, text, value};
}

}  // namespace moravel
