/*
 * Uploads one mission attempt as a form post and judges the outcome from the same request object:
 * PostMissionAttempt returns it, and once it has finished MissionAttemptStored reads its status
 * and text.
 */
#include "missions/mission_server.h"

#include "platform/engine.h"
#include "platform/io/prefs.h"
#include "platform/io/text.h"
#include "shell/pref_keys.h"

namespace moravel::missions {

std::shared_ptr<mv::HttpRequest> PostMissionAttempt(mv::Engine& engine, const MissionAttempt& a) {
    mv::FormFields form{{"idUsuario", a.idUsuario}};
    std::pair<std::string, std::string> turma{"idTurma", a.idTurma}, missao{"idMissao", std::to_string(a.idMissao)};
    // The form is an ordered list, so the two prepared pairs are pushed in the order that belongs
    // to the mission.
    if (a.idMissao == 1) {
        form.push_back(turma);
        form.push_back(missao);
    } else {
        form.push_back(missao);
        form.push_back(turma);
    }
    form.emplace_back("progressoMissao", a.progressoMissao);
    form.emplace_back("respostasMissao", a.respostasMissao);
    form.emplace_back("respostasTabuleiro", a.respostasTabuleiro);
    if (!a.lang.empty()) form.emplace_back("lang", a.lang);
    return engine.http().PostForm(engine.prefs().GetString(keys::serverURL) + "cadastrarTentativaMissao.php",
                                  std::move(form));
}

bool MissionAttemptStored(const mv::HttpRequest& request) {
    if (request.failed()) return false;
    // A reply may start with a byte-order mark; a short one such as "0" has none to skip.
    std::string body = request.text();
    // rfind with position 0 matches only at the very start. The three bytes go before the
    // comparison, so a marked "0" is still recognised as the refusal.
    if (body.rfind("\xEF\xBB\xBF", 0) == 0) body.erase(0, 3);
    return mv::Trim(body) != "0";
}

}  // namespace moravel::missions
