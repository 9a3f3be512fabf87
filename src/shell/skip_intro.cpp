/*
 * Offers three ways into the cell scene; the bootstrap one first fetches the base URL, waits half
 * a second and then chooses by language.
 */
#include "shell/skip_intro.h"

#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/io/http.h"
#include "platform/io/prefs.h"
#include "platform/io/text.h"
#include "shell/pref_keys.h"
#include "shell/scene_choice.h"
#include "shell/scene_index.h"

namespace moravel {

void SkipIntroCS::Start() { StartTask(Bootstrap()); }

mv::Task SkipIntroCS::Bootstrap() {
    {
        // The request is released before the wait, and with the task when it is abandoned.
        auto request = engine().http().Get(GetServerURL);
        co_await mv::WaitFor(*request);
        // Trimming removes a line end that would break addresses built on this base. After a
        // failed request the stored URL stays as it was, and start-up goes on.
        if (!request->failed()) engine().prefs().SetString(keys::serverURL, mv::Trim(request->text()));
    }
    co_await mv::WaitSeconds(0.5f);
    SelectLanguage();
}

void SkipIntroCS::SelectLanguage() { LoadCellSceneOfStoredLanguage(engine()); }

void SkipIntro::SelectLanguage() { LoadCellSceneOfStoredLanguage(engine()); }

void LoadMenu::Start() { engine().scenes().LoadScene(Index(SceneIndex::CellEN)); }

}  // namespace moravel
