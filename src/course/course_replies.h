// The reply grammars of the course server's endpoints, as pure functions of the reply
// bytes. Each one decodes the body the way its endpoint is sent (byte-order mark skipped or
// not, trimmed or not) and returns the parsed reply, or a refusal or malformed-reply error.
// Transport failures and error statuses are the client's business (course_client.h).
#pragma once

#include "course/course_result.h"
#include "course/ranking.h"
#include "shell/course_model.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace moravel {

// The body after its three-byte UTF-8 byte-order mark; a body without the mark is returned
// whole, and one shorter than the mark reads as "".
std::string SkipMark(std::string_view body);

// --- Account ---

// "checarLogin_v3.php": the whole body, neither trimmed nor stripped of a mark. "class error"
// and "0" are refusals; otherwise "#"-separated fields, the class only with 7 or more.
struct LoginReply {
    std::string idUsuario;
    std::string idType;  // "2" professor
    std::string nomeUsuario;
    bool hasClass = false;
    std::string idTurma, nomeTurma;
};
CourseResult<LoginReply> ParseLoginReply(std::string_view body);

// "cadastrarUsuario.php": after the mark, not trimmed. "0" and "email" are refusals.
struct SignUpReply {};
CourseResult<SignUpReply> ParseSignUpReply(std::string_view body);

// --- Progress ---

// One "module#kind#value" entry of the progress download.
struct ProgressItem {
    int module = MEMBRANES;
    ProgressEntry entry = CONTENT;
    double value = kNotDone;
};
struct ProgressReply {
    std::string text;                   // the trimmed list, as kept under "progressStr"
    std::vector<ProgressItem> items;    // in reply order
    std::vector<std::string> rejected;  // entries skipped, for the log
};
// "pegarProgresso.php": after the mark; "0" means no progress (a refusal). Otherwise the
// trimmed body is a list of entries joined by "@". An entry with fewer than three fields, a
// module outside 2..14 or a value that is neither "-1" nor an unsigned decimal number is
// rejected; a module field that is not an integer means module 2; an unknown kind letter
// is the content entry.
CourseResult<ProgressReply> ParseProgressReply(std::string_view body);
// The entry list alone (already trimmed), as ParseProgressReply reads it.
ProgressReply ParseProgressEntries(std::string_view list);

// "getInfo.php": trimmed, "#"-separated; field 0 the challenge flag, field 1 the organelle
// quiz flag. Fewer than two fields is malformed.
struct CourseInfo {
    std::string doneChallenge;
    std::string doneOrganeleQuiz;
};
CourseResult<CourseInfo> ParseCourseInfoReply(std::string_view body);

// "getRanking.php": after the mark, a JSON array of {"id","nome","pontuacao"} objects, read
// as the object {"ranking":BODY}. Members other than the three are ignored, a missing one
// stays empty, a number is taken as its text. Anything else is malformed.
std::optional<Ranking> ParseRanking(const std::string& body);
CourseResult<Ranking> ParseRankingReply(std::string_view body);

// --- Attempts ---

// "cadastrarTentativa.php": after the mark. "-1" (after trimming) is the server's refusal;
// otherwise the text, unchanged, is the grade, and `grade` holds its value when it is
// digits with an optional "." point and nothing else.
struct GradeReply {
    std::string text;
    std::optional<double> grade;
};
CourseResult<GradeReply> ParseGradeReply(std::string_view body);

// --- Essays and peer review (every reply trimmed) ---

// "pegarQuestoesAvaliacao.php": "0" refused; otherwise the numbers (from 1) of the two
// essay questions, "#"-separated. Fewer than two fields or a non-integer is malformed.
struct EssayQuestions {
    std::array<int, 2> numbers{1, 2};
};
CourseResult<EssayQuestions> ParseEssayQuestionsReply(std::string_view body);

// "cadastrarTentativaAvaliacao.php" and "cadastrarCorrecao.php": "0" refused, anything
// else accepted.
CourseResult<Sent> ParseAcceptedReply(std::string_view body);

// "pegarAvaliacaoFila.php": "0" nothing to review (a refusal); otherwise records joined by
// "@": record 0 the attempt id, then one essay per record, question index (from 0) "#" the
// answer parts joined by "||". Fewer than two records, or an essay whose index is not an
// integer, is malformed; records after the second essay are ignored.
struct ReviewEssay {
    int question = 0;
    std::vector<std::string> parts;
};
struct ReviewItem {
    std::string idAvaliacao;
    std::vector<ReviewEssay> essays;  // one or two
};
CourseResult<ReviewItem> ParseReviewQueueReply(std::string_view body);

// "pegarStatusAvaliacao.php": "0" no essays submitted yet (a refusal); otherwise
// "#"-separated fields: reviews received, final grade ("0" while none), optional date.
// A reply with fewer than two fields still says the essays were submitted; `reviews` and
// `grade` are empty when their field is not a number.
struct PeerStatus {
    std::vector<std::string> fields;
    std::optional<int> reviews;
    std::string gradeText;
    std::optional<double> grade;
    std::optional<std::string> completionDate;
};
CourseResult<PeerStatus> ParsePeerStatusReply(std::string_view body);

// "pegarNQuestoesCorrigidas.php": "0" none given yet (a refusal); otherwise the number of
// classmates reviewed, 0 when the reply is not an integer (100: the review step is done).
CourseResult<int> ParseReviewsGivenReply(std::string_view body);

// --- Missions ---

// "cadastrarTentativaMissao.php": mission 1 takes any reply; missions 2 and 3 refuse on
// "0" (after trimming).
CourseResult<Sent> ParseMissionUploadReply(int mission, std::string_view body);

}  // namespace moravel
