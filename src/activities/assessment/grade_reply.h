// The course server's exchange at the end of an assessment game: the attempt upload to
// "cadastrarTentativa.php" and the reading of its reply.
#pragma once

#include "platform/io/http.h"

#include <memory>
#include <optional>
#include <string>

namespace mv {
class Engine;
}

namespace moravel {

struct AttemptUpload {
    std::string idUsuario;
    int idModulo = 0;
    std::string idTurma;
    std::string tentativa;
    int language = 0;
};

// Form POST with idUsuario, idModulo, idTurma, submodulo "a", tentativa and lang (left out
// for a language code other than 0, 1, 2), in that order.
std::shared_ptr<mv::HttpRequest> PostAssessmentAttempt(mv::Engine& engine, const AttemptUpload& attempt);

struct GradeReply {
    enum class Kind { Failed, Refused, Grade } kind = Kind::Failed;
    std::string text;             // the grade as the server wrote it
    std::optional<double> value;  // the grade when the text is a number
};

// Transport or HTTP error: Failed. "-1" (surrounding white space ignored): Refused.
// Otherwise the text after the byte-order mark, and its value when it is digits with one
// optional "." point.
GradeReply ReadGradeReply(bool failed, const std::string& textAfterMark);

}  // namespace moravel
