/*
 * Builds the requests to the course server and pairs each with the parser for its reply. Every
 * method returns at once with a CourseCall; the caller waits for it and then asks for the result,
 * which is when the parser runs. Form posts go through Post and Address, which put the stored base
 * URL in front of the script name, while the ranking is fetched from a complete address. The order
 * of the form fields is part of the protocol, which is why similar methods spell out their own
 * lists instead of sharing one.
 */
#include "course/course_client.h"

#include "platform/engine.h"
#include "platform/io/md5.h"
#include "platform/io/prefs.h"
#include "platform/io/text.h"
#include "shell/pref_keys.h"

namespace moravel {

namespace {

// For endpoints whose body does not matter: any text counts as success, so such a call fails only
// on a transport error or an HTTP status of 400 or above.
CourseResult<Sent> IgnoreReply(std::string_view) { return Sent{}; }

// Appends at the current end of the list, so the place of the call decides where "lang" lands.
// Outside 0..2 no field is added at all, rather than an empty one.
void AddLang(mv::FormFields& fields, int language) {
    std::string lang = LangField(language);
    if (!lang.empty()) fields.emplace_back("lang", lang);
}

}  // namespace

std::string LangField(int language) {
    switch (language) {
        case 0: return "en";
        case 1: return "pt";
        case 2: return "es";
        default: return "";
    }
}

// The two parts are joined without a separator, so the stored URL has to end in its own slash. It
// is read for each request, and a changed setting applies from the next call on.
std::string CourseClient::Address(std::string_view script) const {
    return engine_.prefs().GetString(keys::serverURL) + std::string(script);
}

std::shared_ptr<mv::HttpRequest> CourseClient::Post(std::string_view script, mv::FormFields fields) {
    return engine_.http().PostForm(Address(script), std::move(fields));
}

// --- Account ---

CourseCall<LoginReply> CourseClient::Login(const std::string& email, const std::string& senha,
                                           const std::string& codigoTurma) {
    // The class code is sent even when empty, so the request has the same three fields with or
    // without a class.
    return {Post("checarLogin_v3.php", {{"email", email}, {"senha", senha}, {"codigoTurma", codigoTurma}}),
            ParseLoginReply};
}

CourseCall<SignUpReply> CourseClient::SignUp(const std::string& nome, const std::string& email,
                                             const std::string& senha) {
    return {Post("cadastrarUsuario.php", {{"nome", nome}, {"email", email}, {"senha", senha}, {"type", "3"}}),
            ParseSignUpReply};
}

CourseCall<Sent> CourseClient::RecoverPassword(const std::string& email) {
    return {Post("recuperarSenha.php", {{"email", email}}), IgnoreReply};
}

CourseCall<Sent> CourseClient::EndSession(const std::string& idUsuario) {
    return {Post("encerrarSessao.php", {{"idUsuario", idUsuario}}), IgnoreReply};
}

std::string CourseClient::ProfessorAreaAddress(const std::string& idUsuario, const std::string& senha) const {
    // The id comes from the server's login reply; escaped, a hostile reply cannot add
    // parameters to the address (a numeric id reads the same either way).
    return Address("autenticarUsuario.php") + "?idUsuario=" + mv::FormEscape(idUsuario) + "&senha=" + mv::Md5Hex(senha);
}

// --- Progress ---

CourseCall<ProgressReply> CourseClient::DownloadProgress(const std::string& idUsuario) {
    return {Post("pegarProgresso.php", {{"idUsuario", idUsuario}, {"idModulo", "0"}, {"submodulo", "0"}}),
            ParseProgressReply};
}

CourseCall<Sent> CourseClient::UpdateProgress(const std::string& idUsuario, int idModulo, const std::string& submodulo,
                                              const std::string& valor) {
    // The value travels as the caller's text, so its number format is decided there; only the
    // module number is converted here.
    return {Post("alterarProgresso.php", {{"idUsuario", idUsuario},
                                          {"idModulo", std::to_string(idModulo)},
                                          {"submodulo", submodulo},
                                          {"valor", valor}}),
            IgnoreReply};
}

CourseCall<CourseInfo> CourseClient::GetInfo(const std::string& useremail) {
    return {Post("getInfo.php", {{"useremail", useremail}}), ParseCourseInfoReply};
}

// With status 500, for example, the body still goes to ParseRankingReply, where the other calls in
// this client would return an HttpStatus error.
CourseCall<Ranking> CourseClient::GetRanking(const std::string& address) {
    // An error status may still carry the list: only a missing reply fails.
    return {engine_.http().Get(address), ParseRankingReply, false};
}

// --- Activity attempts and scores ---

CourseCall<GradeReply> CourseClient::SendAssessmentAttempt(const AttemptUpload& a) {
    // The three attempt methods post to the same script, and "submodulo" tells them apart: "a"
    // here, "j" for the fixing games, "d" for the challenge. This one alone puts idTurma before
    // submodulo.
    mv::FormFields f{{"idUsuario", a.idUsuario},
                     {"idModulo", std::to_string(a.idModulo)},
                     {"idTurma", a.idTurma},
                     {"submodulo", "a"},
                     {"tentativa", a.tentativa}};
    AddLang(f, a.language);
    return {Post("cadastrarTentativa.php", std::move(f)), ParseGradeReply};
}

CourseCall<GradeReply> CourseClient::SendFixingGamesAttempt(const AttemptUpload& a) {
    mv::FormFields f{{"idUsuario", a.idUsuario},
                     {"idModulo", std::to_string(a.idModulo)},
                     {"submodulo", "j"},
                     {"idTurma", a.idTurma}};
    // Here "lang" goes before "tentativa", unlike in the other two attempts. Language 1 sends
    // idTurma, lang=pt, tentativa; language 7 goes straight from idTurma to tentativa.
    AddLang(f, a.language);
    f.emplace_back("tentativa", a.tentativa);
    return {Post("cadastrarTentativa.php", std::move(f)), ParseGradeReply};
}

CourseCall<GradeReply> CourseClient::SendChallengeAttempt(const AttemptUpload& a) {
    mv::FormFields f{{"idUsuario", a.idUsuario},
                     {"idModulo", std::to_string(a.idModulo)},
                     {"submodulo", "d"},
                     {"idTurma", a.idTurma},
                     {"tentativa", a.tentativa}};
    AddLang(f, a.language);
    return {Post("cadastrarTentativa.php", std::move(f)), ParseGradeReply};
}

CourseCall<Sent> CourseClient::SendQuizScore(const QuizScore& s) {
    // The quiz sends a fixed score of "0" and carries its outcome in "result". SendAvaliacaoScore
    // does the reverse on the same script: a real score and an empty result.
    return {Post("sendScore.php", {{"useremail", s.useremail},
                                   {"answers", s.answers},
                                   {"score", "0"},
                                   {"answers_is_correct", s.answersIsCorrect},
                                   {"result", s.result},
                                   {"type", "quiz"}}),
            IgnoreReply};
}

CourseCall<Sent> CourseClient::SendAvaliacaoScore(const AvaliacaoScore& s) {
    // "type" separates the two uses of this upload: "preteste" when isPreTeste is set,
    // "composicao" otherwise.
    return {Post("sendScore.php", {{"useremail", s.useremail},
                                   {"answers", s.answers},
                                   {"answers_is_correct", s.answersIsCorrect},
                                   {"score", std::to_string(s.score)},
                                   {"result", ""},
                                   {"type", s.isPreTeste ? "preteste" : "composicao"}}),
            IgnoreReply};
}

// --- Essays and peer review ---

CourseCall<EssayQuestions> CourseClient::GetEssayQuestions(const std::string& idUsuario, int language) {
    mv::FormFields f{{"idUsuario", idUsuario}};
    AddLang(f, language);
    return {Post("pegarQuestoesAvaliacao.php", std::move(f)), ParseEssayQuestionsReply};
}

CourseCall<Sent> CourseClient::SendEssayAnswers(const std::string& idUsuario, const std::string& idTurma, int language,
                                                const std::string& tentativa) {
    mv::FormFields f{{"idUsuario", idUsuario}, {"idTurma", idTurma}};
    // Called between the two steps so that "lang" falls after idTurma and before the answers.
    AddLang(f, language);
    f.emplace_back("tentativa", tentativa);
    // The body is parsed here, unlike for the score uploads, so the caller can learn of a refusal
    // even when the request itself went through.
    return {Post("cadastrarTentativaAvaliacao.php", std::move(f)), ParseAcceptedReply};
}

CourseCall<ReviewItem> CourseClient::GetEssayToReview(const std::string& idUsuario, int language) {
    mv::FormFields f{{"idUsuario", idUsuario}};
    AddLang(f, language);
    return {Post("pegarAvaliacaoFila.php", std::move(f)), ParseReviewQueueReply};
}

CourseCall<Sent> CourseClient::SendReview(const std::string& idCorretor, const std::string& idAvaliacao,
                                          const std::string& correcao) {
    // Two ids are involved: idCorretor is sent for the reviewer and idAvaliacao for the essay
    // under review. As with the essay upload, the reply is parsed for acceptance.
    return {Post("cadastrarCorrecao.php",
                 {{"idCorretor", idCorretor}, {"idAvaliacao", idAvaliacao}, {"correcao", correcao}}),
            ParseAcceptedReply};
}

CourseCall<PeerStatus> CourseClient::GetPeerStatus(const std::string& idUsuario, int language) {
    mv::FormFields f{{"idUsuario", idUsuario}};
    AddLang(f, language);
    return {Post("pegarStatusAvaliacao.php", std::move(f)), ParsePeerStatusReply};
}

CourseCall<int> CourseClient::GetReviewsGiven(const std::string& idUsuario) {
    // Resolves to a plain int, so a count of 0 is a valid result; test the CourseResult for
    // failure, not the number.
    return {Post("pegarNQuestoesCorrigidas.php", {{"idUsuario", idUsuario}}), ParseReviewsGivenReply};
}

// --- Missions ---

CourseCall<Sent> CourseClient::SendMissionAttempt(const MissionUpload& u) {
    std::string mission = std::to_string(u.mission);
    mv::FormFields f;
    // Mission 1 sends idTurma before idMissao, the other missions the other way round. The
    // remaining fields follow in the same order for all, with "lang" last.
    if (u.mission == 1) f = {{"idUsuario", u.idUsuario}, {"idTurma", u.idTurma}, {"idMissao", mission}};
    else f = {{"idUsuario", u.idUsuario}, {"idMissao", mission}, {"idTurma", u.idTurma}};
    f.emplace_back("progressoMissao", u.progressoMissao);
    f.emplace_back("respostasMissao", u.respostasMissao);
    f.emplace_back("respostasTabuleiro", u.respostasTabuleiro);
    AddLang(f, u.language);
    // Copied so that the parser can hold it by value: it runs after the reply has arrived, when
    // the upload passed by reference may no longer exist. The parser needs the number because
    // ParseMissionUploadReply reads the reply according to the mission.
    int id = u.mission;
    return {Post("cadastrarTentativaMissao.php", std::move(f)),
            [id](std::string_view body) { return ParseMissionUploadReply(id, body); }};
}

}  // namespace moravel
