// Cell scene controller, progress: the download after each login, the per-module and
// course sums, their labels, icons and bars, and the content, challenge and course-info
// exchanges.
#include "course/manager_cell.h"

#include "course/course_client.h"
#include "course/progress_reply.h"
#include "course/ranking_manager.h"
#include "course/scene_refs.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/io/prefs.h"
#include "platform/io/text.h"
#include "platform/ui/bar.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "shell/google_analytics.h"
#include "shell/pref_keys.h"
#include "shell/reload_scene.h"

namespace moravel {

namespace {

const glm::vec4 kBlack{0.0f, 0.0f, 0.0f, 1.0f};
const glm::vec4 kRed{0.69f, 0.0f, 0.125f, 1.0f};  // red that keeps 4.5:1 on the light panel

// An exact comparison works because kNotDone is a marker that is assigned, not computed. A stored
// 0 therefore counts as recorded.
bool Recorded(double v) { return v != kNotDone; }

}  // namespace

// [Logged-in view and download] --------------------------------------------------------------

void ManagerCell::ShowLoggedInView() {
    // Marks the record as logged in as well as drawing the view. updateModuleProgress and
    // PostProgress both depend on that flag, so this must run before either can do its full work.
    if (auto* record = manager.get()) {
        std::string text = ByLanguage(language, "Logged as ", "Logado como ", "Conectado como ", std::string());
        text += record->nomeUsuario;
        // The class name follows after a blank line, and only when the learner has a class.
        if (!record->idTurma.empty()) text += "\n\n" + record->nomeTurma;
        // A language outside the supported range leaves the label's text as it was.
        if (auto* l = loggedTxt.get(); l && language >= LANG_EN && language <= LANG_ES) l->text = text;
        record->loggedIn = true;
    }
    // The certification entry gets its check from being logged in, not from any grade; Logout
    // turns it back to "0%".
    SetShownAt(modulesPercentage, CERTIFICATION, false);
    SetShownAt(modulesCheck, CERTIFICATION, true);
    SetShownAt(loginPanelObjs, 0, false);
    SetShownAt(loginPanelObjs, 1, false);
    SetShownAt(logoutPanelObjs, 0, true);
}

// Runs after each login. The logged-in view is drawn at once, before the server answers, and the
// sums are redrawn only when progress has arrived. The three outcomes are no answer, which offers
// a reload; a reply without progress, which leaves the text at 0%; and a list of entries, which
// goes into the record.
mv::Task ManagerCell::LoginUserAndGetProgress() {
    SetTextByLanguage(progressBarText, language, "Connecting to server...", "Conectando ao servidor...",
                      "Conectando al servidor...");
    ShowLoggedInView();
    std::string name = manager ? manager->nomeUsuario : std::string();
    LogScreen(name);
    LogEvent("login", "user", name);

    auto& prefs = engine().prefs();
    auto call = CourseClient(engine()).DownloadProgress(manager ? manager->idUsuario : std::string());
    co_await mv::WaitFor(call);
    auto reply = call.result();

    if (!reply.answered()) {
        if (auto* reload = ReloadScene::instance.get()) reload->ShowReloadPanel();
        SetTextByLanguage(progressBarText, language, "Could not connect to server, please try again later...",
                          "Não foi possível se conectar ao servidor, por favor tente mais tarde...",
                          "No se pudo conectar con el servidor, inténtalo más tarde...");
        co_return;
    }
    // The name comes from the prefs, where RequestLogin stored it before starting this task. The
    // 0% line stays on screen if the next test ends the task.
    std::string stored = prefs.GetString(keys::nomeUsuario);
    SetTextByLanguage(progressBarText, language, stored + " - progress: 0%", stored + " - progresso: 0%",
                      stored + " - progreso: 0%");
    if (!reply) co_return;  // "0": no progress yet

    prefs.SetString(keys::progressStr, reply->text);
    if (auto* object = engine().scenes().FindWithTag("Manager"))
        if (auto* record = object->GetComponent<Manager>()) {
            // Entries the parser turned down are logged and skipped; the remaining items are still
            // applied.
            for (auto& entry : reply->rejected) mv::log::Warn("progress entry ignored: " + entry);
            ApplyProgressItems(reply->items, record->progressoModulos);
        }
    // Must follow ApplyProgressItems, since the sums are taken from the record.
    UpdateAllProgress();
}

void ManagerCell::RecoverProgress() {
    // Redraws from the progress already held in the record, with no request to the server.
    engine().prefs().SetInt(keys::restoreProgress, 0);
    ShowLoggedInView();
    UpdateAllProgress();
}

// [Sums and display] -------------------------------------------------------------------------

void ManagerCell::UpdateAllProgress() {
    // Stands in when there is no record, so the sums below run the same way. It is static because
    // `modules` is only a reference to it.
    static const std::vector<Submodulos> none(kModuleCount);
    const auto& modules = manager ? manager->progressoModulos : none;
    auto entry = [&](int module, int k) {
        return module < static_cast<int>(modules.size()) ? modules[module].progresso[k] : kNotDone;
    };

    int achieved = 0;
    bool anyGraded = false, anyBelowPass = false;
    for (int i = kFirstStudyModule; i <= kLastStudyModule; ++i) {
        // A module beyond the end of the list is counted as a default Submodulos instead of being
        // read out of range.
        int a = AchievedEntries(i < static_cast<int>(modules.size()) ? modules[i] : Submodulos{}, limitGrade);
        achieved += a;
        // Each of the four entries is worth a quarter: 3 achieved show "75%", and 4 replace the
        // percentage with the check icon.
        if (a == 4) {
            SetShownAt(modulesPercentage, i, false);
            SetShownAt(modulesCheck, i, true);
        } else if (i < static_cast<int>(modulesPercentage.size())) {
            SetText(modulesPercentage[i], std::to_string(a * 25) + "%");
        }
        for (int k : {FIXING_GAMES, ASSESSMENT}) {
            double v = entry(i, k);
            // An entry not yet done is neither a pass nor a failure, so it has no say in the peer
            // review gate.
            if (!Recorded(v)) continue;
            anyGraded = true;
            if (v < limitGrade) anyBelowPass = true;
        }
    }

    // With no grade at all the peer button is locked; with one or more grades, all at the limit or
    // above, it opens. With a limit of 70, a single 70 is enough, while 80 and 65 together leave
    // the button as it was.
    if (!anyGraded) {
        SetInteractable(btnPeer, false);
        SetShown(panelPeerLocked, false);
    } else if (!anyBelowPass) {
        SetInteractable(btnPeer, true);
        SetShown(panelPeerLocked, false);
    }

    auto& prefs = engine().prefs();
    // Missions and peer review are stored per learner, so the id is part of each key; a missing
    // value counts as 0.
    std::string id = prefs.GetString(keys::idUsuario);
    int missions = prefs.GetInt(keys::PerUser(keys::missao1, id), 0) + prefs.GetInt(keys::PerUser(keys::missao2, id), 0) +
                   prefs.GetInt(keys::PerUser(keys::missao3, id), 0);
    int peer = prefs.GetInt(keys::PerUser(keys::FinishedPeerReview, id), 0);
    float p = CourseFraction(achieved, missions, peer);

    // Stored before the delayed call is set up, because UpdateProgressBar reads the fraction back
    // from the prefs.
    prefs.SetFloat(keys::courseProgressPercentage, p);
    if (auto* bar = progressBar.get()) bar->setSize(p);
    Invoke("UpdateProgressBar", 0.1f, [this] { UpdateProgressBar(); });

    std::string name = manager ? manager->nomeUsuario : std::string();
    // The fraction is turned into a percentage with one decimal: 0.5 gives "50.0%".
    std::string percent = mv::FormatFixed(p * 100.0, 1) + "%";
    SetTextByLanguage(progressBarText, language, name + " - progress : " + percent,
                      name + " - progresso : " + percent, name + " - progreso : " + percent);

    if (auto* ranking = RankingManager::instance.get()) ranking->UpdateRanking();
}

void ManagerCell::UpdateProgressBar() {
    if (auto* bar = progressBar.get()) bar->setSize(engine().prefs().GetFloat(keys::courseProgressPercentage, 0.0f));
}

void ManagerCell::updateModuleProgress(int idModule) {
    SetShown(moduleProgressRect, true);  // the detail box waits for the first chosen module
    // Logged out, the box shows only the module's title, with no icons or grades. An index outside
    // the titles leaves the text unchanged.
    if (!manager || !manager->loggedIn) {
        for (auto& icon : moduleCheckIcons) SetShown(icon, false);
        for (auto& panel : gradePanels) SetShown(panel, false);
        if (idModule >= 0 && idModule < static_cast<int>(moduleTitles.size()))
            SetText(progressBarModuleText, moduleTitles[idModule]);
        return;
    }
    ShowModuleDetail(idModule, true);
}

// Skips the login check and the grade rules, so a recorded grade below the limit still gets its
// icon and its quarter.
void ManagerCell::forceUpdateModuleProgress(int idModule) {
    SetShown(moduleProgressRect, true);
    ShowModuleDetail(idModule, false);
}

void ManagerCell::ShowModuleDetail(int idModule, bool gradeRules) {
    // Keeps its default entries when there is no record or the index is out of range, so the loop
    // below needs no checks of its own.
    Submodulos module;
    if (manager && idModule >= 0 && idModule < static_cast<int>(manager->progressoModulos.size()))
        module = manager->progressoModulos[idModule];
    int b = 0;
    for (int k = 0; k < 4; ++k) {
        double v = module.progresso[k];
        bool graded = k == FIXING_GAMES || k == ASSESSMENT;
        // Used as an index only when `graded` is true; for the other entries it has no meaning.
        int g = k - FIXING_GAMES;  // grade panel of a graded entry
        if (!Recorded(v)) {
            SetShown(moduleCheckIcons[k], false);
            if (graded) SetShown(gradePanels[g], false);
            continue;
        }
        bool counts = true;
        if (graded) {
            SetShown(gradePanels[g], true);
            SetText(gradeTxts[g], mv::FormatFixed(v, 2));
            if (gradeRules) {
                // With a limit of 70, a 65 is shown in red, gets no icon and adds nothing to the
                // bar; exactly 70 passes.
                counts = v >= limitGrade;
                if (auto* text = gradeTxts[g].get()) text->color = counts ? kBlack : kRed;
            }
        }
        SetShown(moduleCheckIcons[k], counts);
        if (counts) ++b;
    }
    // Three counting entries give a bar of 0.75 and "75%" after the title.
    if (auto* bar = progressBarModule.get()) bar->setSize(b * 0.25f);
    std::string title = idModule >= 0 && idModule < static_cast<int>(moduleTitles.size()) ? moduleTitles[idModule] : "";
    SetText(progressBarModuleText, title + ": " + std::to_string(b * 25) + "%");
}

// [Progress updates and course info] ---------------------------------------------------------

mv::Task ManagerCell::PostProgress(int module, std::string kind, std::string value, int entry, double localValue) {
    // Sends one entry and changes the record only after the server has accepted it, so a failed
    // request leaves the local progress as it was. The strings are taken by value because the
    // coroutine keeps using its parameters after the caller's temporaries are gone.
    if (!manager || !manager->loggedIn) co_return;
    auto call = CourseClient(engine()).UpdateProgress(manager->idUsuario, module, kind, value);
    co_await mv::WaitFor(call);
    auto reply = call.result();
    // The record is tested again because it may have gone away during the wait.
    if (!reply || !manager) co_return;
    if (module >= 0 && module < static_cast<int>(manager->progressoModulos.size()))
        manager->progressoModulos[module].progresso[entry] = localValue;
    // The detail box follows the module selected now, which may differ from the one this reply was
    // for.
    updateModuleProgress(selectedIndex);
    UpdateAllProgress();
}

// The selected module is read at the call, so choosing another one during the request does not
// move the entry.
mv::Task ManagerCell::UpdateContentProgress() { return PostProgress(selectedIndex, "c", "1.0", CONTENT, 1.0); }

// The 0.0 means done here: any value other than kNotDone counts as recorded.
mv::Task ManagerCell::UpdateChallengeProgress() { return PostProgress(selectedIndex, "d", "0.0", CHALLENGE, 0.0); }

mv::Task ManagerCell::GetInfo() {
    auto& prefs = engine().prefs();
    auto call = CourseClient(engine()).GetInfo(prefs.GetString(keys::useremail));
    co_await mv::WaitFor(call);
    auto reply = call.result();
    // A failed request leaves both stored flags as they were; only a reply that did arrive but
    // could not be used is logged.
    if (!reply) {
        if (reply.answered()) mv::log::Warn(reply.error().detail);
        co_return;
    }
    const CourseInfo& info = *reply;
    prefs.SetString(keys::DoneChallenge, info.doneChallenge);
    prefs.SetString(keys::DoneOrganeleQuiz, info.doneOrganeleQuiz);
    // The button is only ever hidden here; any other value leaves it as it is.
    if (info.doneChallenge == "1") SetShown(btnChallenge, false);
}

}  // namespace moravel
