#include "shell/check_connection.h"

#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/io/http.h"
#include "platform/io/prefs.h"
#include "platform/ui/label.h"
#include "shell/pref_keys.h"
#include "shell/scene_index.h"

namespace moravel {

void CheckConnection::Start() {
    auto& prefs = engine().prefs();
    if (auto* label = connectingTxt.get()) {
        if (prefs.GetInt(keys::language, 0) == 1) label->text = "Conectando ao servidor...";
        if (prefs.GetInt(keys::language, 0) == 2) label->text = "Conectando al servidor...";
    }
    StartTask(Check());
}

mv::Task CheckConnection::Check() {
    auto request = engine().http().Get(probeURL);
    co_await mv::WaitFor(*request);
    if (request->failed()) ShowError();
}

void CheckConnection::ShowError() {
    int lang = engine().prefs().GetInt(keys::language, 0);
    if (auto* label = feedbackTxt.get()) {
        if (lang == 1) label->text = "Verifique sua conexão com a internet e tente novamente.";
        if (lang == 2) label->text = "Comprueba tu conexión a internet y vuelve a intentarlo.";
    }
    if (auto* panel = errorPanel.get()) panel->SetActive(true);
}

void CheckConnection::RestartApp() { engine().scenes().LoadScene(Index(SceneIndex::Intro)); }

}  // namespace moravel
