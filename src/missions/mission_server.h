// The missions' one exchange with the course server: the attempt upload.
#pragma once

#include "platform/io/http.h"

#include <memory>
#include <string>

namespace mv { class Engine; }

namespace moravel::missions {

struct MissionAttempt {
    std::string idUsuario, idTurma;
    int idMissao = 0;
    std::string progressoMissao;      // "0.00" .. "1.00"
    std::string respostasMissao;      // the step log
    std::string respostasTabuleiro;   // the board log
    std::string lang;                 // empty: the field is left out
};

// Posts "cadastrarTentativaMissao.php" below the stored base URL. Mission 1 sends
// idUsuario, idTurma, idMissao; missions 2 and 3 idUsuario, idMissao, idTurma; then the rest.
std::shared_ptr<mv::HttpRequest> PostMissionAttempt(mv::Engine& engine, const MissionAttempt& attempt);

// Whether the server stored the attempt: a reply arrived with a success status and its
// trimmed text is not the refusal "0".
bool MissionAttemptStored(const mv::HttpRequest& request);

}  // namespace moravel::missions
