/*
 * Shows the connecting text in the learner's language, then probes probeURL in a task started by
 * Start. A failed request swaps the covered texts for the error panel, and RestartApp loads the
 * intro scene again.
 */
#include "shell/check_connection.h"

#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/io/http.h"
#include "platform/io/prefs.h"
#include "platform/ui/label.h"
#include "shell/learner_texts.h"
#include "shell/pref_keys.h"
#include "shell/scene_index.h"

namespace moravel {

void CheckConnection::Start() {
    auto& prefs = engine().prefs();
    // The English text is the scene's own.
    int lang = prefs.GetInt(keys::language, 0);
    // Languages other than 1 and 2 keep the authored text.
    if (auto* label = connectingTxt.get(); label && (lang == 1 || lang == 2))
        label->text = LearnerTexts::For(engine(), lang)->connecting;
    StartTask(Check());
}

mv::Task CheckConnection::Check() {
    auto request = engine().http().Get(probeURL);
    co_await mv::WaitFor(*request);
    // On success nothing changes on screen.
    if (request->failed()) ShowError();
}

void CheckConnection::ShowError() {
    int lang = engine().prefs().GetInt(keys::language, 0);
    if (auto* label = feedbackTxt.get(); label && (lang == 1 || lang == 2))
        label->text = LearnerTexts::For(engine(), lang)->probeFailed;
    for (const auto& ref : covered)
        if (auto* object = ref.get()) object->SetActive(false);
    if (auto* panel = errorPanel.get()) panel->SetActive(true);
}

void CheckConnection::RestartApp() { engine().scenes().LoadScene(Index(SceneIndex::Intro)); }

}  // namespace moravel
