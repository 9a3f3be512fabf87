// The typed client of the course server: one call per endpoint, each sending its fields in
// the order the server reads them and resolving to the parsed reply or an error.
//
// Every call is awaited inside the caller's own task, which holds it (and so the request)
// as a local:
//
//   auto call = CourseClient(engine()).Login(email, password, classCode);
//   co_await mv::WaitFor(call);
//   auto reply = call.result();
//   if (!reply) ... reply.error().kind, reply.refusal() ...
//
// The address is the stored base URL ("serverURL") followed by the script name; the ranking
// alone is fetched from the address it is given (RankingAddress). A call fails with a transport error
// or an HTTP status of 400 or above (the ranking only with a transport error); otherwise the
// endpoint's grammar (course_replies.h) reads the reply. Abandoning the task drops the request.
#pragma once

#include "course/course_replies.h"
#include "platform/core/task.h"
#include "platform/io/http.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace mv {
class Engine;
}

namespace moravel {

template <class T>
class CourseCall {
public:
    using Parser = std::function<CourseResult<T>(std::string_view)>;

    CourseCall(std::shared_ptr<mv::HttpRequest> request, Parser parse, bool statusIsFailure = true)
        : request_(std::move(request)), parse_(std::move(parse)), statusIsFailure_(statusIsFailure) {}

    bool done() const { return request_->done(); }
    const mv::HttpRequest& request() const { return *request_; }

    // The outcome once done().
    CourseResult<T> result() const {
        if (request_->transportError()) return CourseError{CourseError::Kind::Transport, 0, {}, request_->error()};
        if (statusIsFailure_ && request_->status() >= 400)
            return CourseError{CourseError::Kind::HttpStatus, request_->status(), {}, request_->error()};
        return parse_(request_->body());
    }

private:
    std::shared_ptr<mv::HttpRequest> request_;
    Parser parse_;
    bool statusIsFailure_;
};

// The fields of an activity attempt sent to "cadastrarTentativa.php".
struct AttemptUpload {
    std::string idUsuario;
    int idModulo = 0;
    std::string idTurma;
    std::string tentativa;  // the attempt record
    int language = 0;       // the "lang" field is left out outside 0..2
};

// The organelle quiz's answers for "sendScore.php".
struct QuizScore {
    std::string useremail, answers, answersIsCorrect, result;
};

// The true/false-and-text assessment's answers for "sendScore.php".
struct AvaliacaoScore {
    std::string useremail, answers, answersIsCorrect;
    int score = 0;
    bool isPreTeste = false;
};

// A mission attempt for "cadastrarTentativaMissao.php".
struct MissionUpload {
    int mission = 1;  // 1, 2 or 3
    std::string idUsuario, idTurma;
    std::string progressoMissao;  // "0.00" pattern
    std::string respostasMissao, respostasTabuleiro;
    int language = 0;
};

// "en", "pt", "es" for 0, 1, 2; empty (the field is left out) otherwise.
std::string LangField(int language);

class CourseClient {
public:
    explicit CourseClient(mv::Engine& engine) : engine_(engine) {}

    // Account.
    CourseCall<LoginReply> Login(const std::string& email, const std::string& senha, const std::string& codigoTurma);
    CourseCall<SignUpReply> SignUp(const std::string& nome, const std::string& email, const std::string& senha);
    CourseCall<Sent> RecoverPassword(const std::string& email);
    // Ends the session this device holds on the server ("1"; "0" when it had none).
    CourseCall<Sent> EndSession(const std::string& idUsuario);
    // The professor area, opened in the system browser: the id as given, the password as
    // its MD5 digest.
    std::string ProfessorAreaAddress(const std::string& idUsuario, const std::string& senha) const;

    // Progress.
    CourseCall<ProgressReply> DownloadProgress(const std::string& idUsuario);
    CourseCall<Sent> UpdateProgress(const std::string& idUsuario, int idModulo, const std::string& submodulo,
                                    const std::string& valor);
    CourseCall<CourseInfo> GetInfo(const std::string& useremail);
    // The ranking lives under the build's base URL, not the stored one.
    static std::string RankingAddress(const std::string& baseURL) { return baseURL + "getRanking.php"; }
    CourseCall<Ranking> GetRanking(const std::string& address);

    // Activity attempts and scores.
    CourseCall<GradeReply> SendAssessmentAttempt(const AttemptUpload& attempt);
    CourseCall<GradeReply> SendFixingGamesAttempt(const AttemptUpload& attempt);
    CourseCall<GradeReply> SendChallengeAttempt(const AttemptUpload& attempt);
    CourseCall<Sent> SendQuizScore(const QuizScore& score);
    CourseCall<Sent> SendAvaliacaoScore(const AvaliacaoScore& score);

    // Essays and peer review.
    CourseCall<EssayQuestions> GetEssayQuestions(const std::string& idUsuario, int language);
    CourseCall<Sent> SendEssayAnswers(const std::string& idUsuario, const std::string& idTurma, int language,
                                      const std::string& tentativa);
    CourseCall<ReviewItem> GetEssayToReview(const std::string& idUsuario, int language);
    CourseCall<Sent> SendReview(const std::string& idCorretor, const std::string& idAvaliacao,
                                const std::string& correcao);
    CourseCall<PeerStatus> GetPeerStatus(const std::string& idUsuario, int language);
    CourseCall<int> GetReviewsGiven(const std::string& idUsuario);

    // Missions.
    CourseCall<Sent> SendMissionAttempt(const MissionUpload& upload);

private:
    std::string Address(std::string_view script) const;
    std::shared_ptr<mv::HttpRequest> Post(std::string_view script, mv::FormFields fields);

    mv::Engine& engine_;
};

}  // namespace moravel
