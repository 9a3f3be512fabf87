/*
 * Runs the cell scene's progress requests as coroutines: each starts a CourseClient call, waits
 * for it and then updates preferences, the learner record or the display through the shared
 * ManagerCell. The download replaces entries from the server's list, while an update writes its
 * single entry only after the server has accepted it. Both finish by having the cell recompute
 * what it shows.
 */
#include "course/progress_sync.h"

#include "course/course_client.h"
#include "course/manager_cell.h"
#include "course/progress_reply.h"
#include "course/scene_refs.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/io/prefs.h"
#include "shell/google_analytics.h"
#include "shell/pref_keys.h"
#include "shell/reload_scene.h"

namespace moravel {

mv::Task ProgressSync::LoginUserAndGetProgress() {
    ManagerCell& c = cell_;
    SetTextByLanguage(c.progressBarText, c.engine(), c.language, &LearnerTexts::connecting);
    c.ShowLoggedInView();
    std::string name = c.manager ? c.manager->nomeUsuario : std::string();
    LogScreen(name);
    LogEvent("login", "user", name);

    auto& prefs = c.engine().prefs();
    auto call = CourseClient(c.engine()).DownloadProgress(c.manager ? c.manager->idUsuario : std::string());
    co_await mv::WaitFor(call);
    auto reply = call.result();

    // No answer at all is handled apart from an answered "0": only this case offers the reload
    // panel, and progressDownloaded stays as it was.
    if (!reply.answered()) {
        if (auto* reload = ReloadScene::instance.get()) reload->ShowReloadPanel();
        SetTextByLanguage(c.progressBarText, c.engine(), c.language, &LearnerTexts::downloadFailed);
        co_return;
    }
    // Set before the empty-progress exit below, so a learner with no progress yet also counts as
    // downloaded.
    if (c.manager) c.manager->progressDownloaded = true;
    SetTextByLanguage(c.progressBarText, c.engine(), c.language, &LearnerTexts::progressArrived,
                      prefs.GetString(keys::nomeUsuario));
    if (!reply) co_return;  // "0": no progress yet

    prefs.SetString(keys::progressStr, reply->text);
    // The record is looked up by tag here; if none is found, the text is still stored and the
    // display still refreshed.
    if (auto* object = c.engine().scenes().FindWithTag("Manager"))
        if (auto* record = object->GetComponent<Manager>()) {
            for (auto& entry : reply->rejected) mv::log::Warn("progress entry ignored: " + entry);
            ApplyProgressItems(reply->items, record->progressoModulos);
        }
    c.UpdateAllProgress();
}

// `kind` and `value` are taken by value, so the coroutine keeps its own copies after the caller's
// temporaries are gone.
mv::Task ProgressSync::PostProgress(int module, std::string kind, std::string value, int entry, double localValue) {
    ManagerCell& c = cell_;
    if (!c.manager || !c.manager->loggedIn) co_return;
    auto call = CourseClient(c.engine()).UpdateProgress(c.manager->idUsuario, module, kind, value);
    co_await mv::WaitFor(call);
    // A refused or failed update leaves the record untouched. The manager is tested again because
    // it may have gone during the wait.
    if (!call.result() || !c.manager) co_return;
    if (module >= 0 && module < static_cast<int>(c.manager->progressoModulos.size()))
        c.manager->progressoModulos[module].progresso[entry] = localValue;
    // Refreshes the module selected now, which can differ from `module` if the learner moved on
    // during the wait.
    c.updateModuleProgress(c.selectedIndex);
    c.UpdateAllProgress();
}

// selectedIndex is read at the call, so the entry stays with that module whatever is selected
// before the reply.
mv::Task ProgressSync::UpdateContentProgress() { return PostProgress(cell_.selectedIndex, "c", "1.0", CONTENT, 1.0); }

mv::Task ProgressSync::UpdateChallengeProgress() {
    return PostProgress(cell_.selectedIndex, "d", "0.0", CHALLENGE, 0.0);
}

mv::Task ProgressSync::GetInfo() {
    ManagerCell& c = cell_;
    auto& prefs = c.engine().prefs();
    auto call = CourseClient(c.engine()).GetInfo(prefs.GetString(keys::useremail));
    co_await mv::WaitFor(call);
    auto reply = call.result();
    if (!reply) {
        // Only an answered error is logged; a missing answer ends the task quietly.
        if (reply.answered()) mv::log::Warn(reply.error().detail);
        co_return;
    }
    prefs.SetString(keys::DoneChallenge, reply->doneChallenge);
    prefs.SetString(keys::DoneOrganeleQuiz, reply->doneOrganeleQuiz);
    // This only hides the button; other values leave it as it is.
    if (reply->doneChallenge == "1") SetShown(c.btnChallenge, false);
}

}  // namespace moravel
