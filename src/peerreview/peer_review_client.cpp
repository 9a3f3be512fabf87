/*
 * Gathers the form fields of one exchange and hands them to the engine's HTTP client through Post.
 * The user id, and the class id where it is sent, are read from the stored preferences on each
 * call, so a change there shows in the next request. Nothing here waits or looks at the outcome:
 * the caller keeps the returned request until it has finished, then reads it with TrimmedReply.
 */
#include "peerreview/peer_review_client.h"

#include "platform/engine.h"
#include "platform/io/http.h"
#include "platform/io/prefs.h"
#include "platform/io/text.h"
#include "shell/language.h"
#include "shell/pref_keys.h"

namespace moravel::peerreview {

namespace {

// The base URL and the script name are joined as they are, so any slash between them has to be
// part of the stored value.
Request Post(mv::Engine& engine, const char* script, mv::FormFields fields) {
    return engine.http().PostForm(engine.prefs().GetString(keys::serverURL) + script, std::move(fields));
}

std::string UserId(mv::Engine& engine) { return engine.prefs().GetString(keys::idUsuario); }

void AddLang(mv::FormFields& fields, int language) {
    // Static, so that a reference to one of the strings outlives the choice between them.
    static const std::string en = "en", pt = "pt", es = "es", none;
    const std::string& code = ByLanguage(language, en, pt, es, none);
    if (!code.empty()) fields.emplace_back("lang", code);
}

}  // namespace

Request RequestQuestions(mv::Engine& engine, int language) {
    mv::FormFields fields{{"idUsuario", UserId(engine)}};
    AddLang(fields, language);
    return Post(engine, "pegarQuestoesAvaliacao.php", std::move(fields));
}

Request SendAnswers(mv::Engine& engine, int language, const std::string& tentativa) {
    mv::FormFields fields{{"idUsuario", UserId(engine)}, {"idTurma", engine.prefs().GetString(keys::idTurma)}};
    AddLang(fields, language);
    // Appended after AddLang to keep the order idUsuario, idTurma, lang, tentativa.
    fields.emplace_back("tentativa", tentativa);
    return Post(engine, "cadastrarTentativaAvaliacao.php", std::move(fields));
}

Request RequestQueue(mv::Engine& engine, int language) {
    mv::FormFields fields{{"idUsuario", UserId(engine)}};
    AddLang(fields, language);
    return Post(engine, "pegarAvaliacaoFila.php", std::move(fields));
}

// Here the user's id goes out as idCorretor, and no language is sent.
Request SendReview(mv::Engine& engine, const std::string& idAvaliacao, const std::string& correcao) {
    return Post(engine, "cadastrarCorrecao.php",
                {{"idCorretor", UserId(engine)}, {"idAvaliacao", idAvaliacao}, {"correcao", correcao}});
}

Request RequestStatus(mv::Engine& engine, int language) {
    mv::FormFields fields{{"idUsuario", UserId(engine)}};
    AddLang(fields, language);
    return Post(engine, "pegarStatusAvaliacao.php", std::move(fields));
}

Request RequestReviewsGiven(mv::Engine& engine) {
    return Post(engine, "pegarNQuestoesCorrigidas.php", {{"idUsuario", UserId(engine)}});
}

// Trimming lets a reply such as "0" followed by a line break compare equal to "0".
std::string TrimmedReply(const mv::HttpRequest& request) { return mv::Trim(request.text()); }

}  // namespace moravel::peerreview
