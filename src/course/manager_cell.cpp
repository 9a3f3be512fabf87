// Cell scene controller: its start-up, and each operation handed to the collaborator whose
// job it is.
#include "course/manager_cell.h"

#include "course/scene_refs.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/engine.h"
#include "platform/io/credentials.h"
#include "platform/io/device.h"
#include "platform/io/md5.h"
#include "platform/io/prefs.h"
#include "platform/io/url_opener.h"
#include "platform/ui/bar.h"
#include "platform/ui/input_field.h"
#include "platform/ui/toggle.h"
#include "shell/google_analytics.h"
#include "shell/language.h"
#include "shell/pref_keys.h"

namespace moravel {

// [Start-up] ---------------------------------------------------------------------------------

void ManagerCell::Awake() {
    // Manager::WebLogin finds this object by the tag, so renaming it here alone would cut off
    // logins from a hosting page.
    gameObject().tag = "ManagerCell";
    // Messages shown during start-up already need the resolved language.
    language = ResolveLanguage(engine().prefs().GetInt(keys::language, 0), engine().device().systemLanguage);
    // A module chosen in the explorer shows its progress.
    choice.onChanged.AddListener([this](const Selection& s, Selection::Change change) {
        // Other kinds of selection change are ignored, so the module's progress is refreshed only
        // when the module itself changes.
        if (change == Selection::Change::Module) updateModuleProgress(s.module);
    });
}

// Prepares the view, then picks one of three ways to restore the learner: log in with stored
// credentials, show the progress already in the Manager record, or download it again. If none
// applies, the scene stays logged out. Awake must have run first, because the messages set here
// use the language it resolved.
void ManagerCell::Start() {
    auto& prefs = engine().prefs();
    engine().time().setTimeScale(1.0f);  // an activity scene may have left the game paused

    // The raw preference, before the system language is taken into account. It marks the selected
    // button here and is resolved again near the end of Start.
    int stored = prefs.GetInt(keys::language, 0);
    languageSwitch.ShowButtons(stored);

    std::string email = prefs.GetString(keys::email);
    // The password comes from the credential store, while the email and the other settings come
    // from the preferences.
    std::string password = engine().credentials().Read(keys::senha);
    if (prefs.GetInt(keys::rememberMe, 0) == 1) {
        if (auto* f = loginEmail.get()) f->SetTextWithoutNotify(email);
        if (auto* f = loginPassword.get()) f->SetTextWithoutNotify(password);
        // The automatic login reads the toggle: it must keep the choice it was made with.
        if (auto* t = loginRememberMe.get()) t->SetIsOnWithoutNotify(true);
    }
    // Filled in whether or not remember-me is set, unlike the email and password.
    if (auto* f = loginClassCode.get()) f->SetTextWithoutNotify(prefs.GetString(keys::codigoturma));

    // Without a tagged Manager object no restore path runs, not even the automatic login, because
    // all three are inside this block.
    if (auto* record = engine().scenes().FindWithTag("Manager")) {
        manager = mv::Ref<Manager>(record->GetComponent<Manager>());
        // Both flags are needed: loggedIn alone does not mean that the progress in the record came
        // from a finished download. The test on manager covers an object that has the tag but no
        // Manager component.
        bool downloaded = manager && manager->loggedIn && manager->progressDownloaded;
        // Depends on both stored values being present, not on the remember-me preference tested
        // above. If either is empty, the choice falls to the state of the record.
        if (!email.empty() && !password.empty()) {
            StartTask(RequestLogin());
            // The login has already been started, so this only decides what is shown in the
            // meantime: the progress in the record if the preference asks for it and the download
            // is complete, otherwise the connecting message. The else belongs to this inner if, so
            // exactly one of the two happens.
            if (prefs.GetInt(keys::restoreProgress, 0) == 1 && downloaded) RecoverProgress();
            else SetTextByLanguage(progressBarText, engine(), language, &LearnerTexts::connecting);
        } else if (downloaded) {
            // A learner who logged in without remember-me and then changed the language or
            // came back from another scene is still logged in: show it from the record.
            RecoverProgress();
        } else if (manager && manager->loggedIn) {
            // Logged in, but no download has completed yet (it failed, or the scene was
            // reloaded before it arrived): the view waits for a new one.
            StartTask(LoginUserAndGetProgress());
        }
    }

    if (auto* bar = progressBar.get()) bar->setSize(0.0f);
    if (auto* bar = progressBarModule.get()) bar->setSize(0.0f);

    // Uses the value read at the top of Start, so the resolved language matches the preference
    // from which the buttons were drawn.
    language = ResolveLanguage(stored, engine().device().systemLanguage);
    // SendGameInit reads `language` when it fires, a tenth of a second later, so the language must
    // be settled before this point.
    Invoke("SendGameInit", 0.1f, [this] { SendGameInit(); });
}

void ManagerCell::SendGameInit() {
    LogScreen("Game Init Android");
    std::string tag = LanguageTag(language);
    // A language without a tag sends no event, though the screen has been logged by then.
    if (!tag.empty()) LogEvent("language", "lang", tag);
}

// [Menu and language] ------------------------------------------------------------------------

void ManagerCell::OpenMenu() { sideMenu.Open(); }
void ManagerCell::CloseMenu() { sideMenu.Close(); }
void ManagerCell::HideMenuPanel() { sideMenu.HidePanel(); }
void ManagerCell::ShowMenuScroll() { SetShown(indexScroll, true); }
void ManagerCell::UpdateRect(const glm::vec4& r) { sideMenu.UpdateRect(r); }
// Unlike SelectLanguage, this takes no id: the next language follows from the current `language`,
// so it works from the resolved value even when no choice was ever stored.
void ManagerCell::ChangeLanguage() { languageSwitch.Cycle(); }
// Choosing the language already stored does nothing; any other id is saved before its scene is
// loaded.
void ManagerCell::SelectLanguage(int id) { languageSwitch.Select(id); }

// [Activities and other scenes] --------------------------------------------------------------

void ManagerCell::OpenContent() { activities.OpenContent(); }
void ManagerCell::OpenAnexo() { activities.OpenAnexo(); }
void ManagerCell::CloseContent() { activities.CloseContent(); }
void ManagerCell::OpenChallenge() { activities.OpenChallenge(); }
void ManagerCell::CloseChallenge() { activities.CloseChallenge(); }
void ManagerCell::OpenFixingGames() { activities.OpenFixingGames(); }
void ManagerCell::CloseFixingGames() { activities.CloseFixingGames(); }
void ManagerCell::OpenAssessment() { activities.OpenAssessment(); }
void ManagerCell::OpenOrganeleQuiz() { activities.OpenOrganeleQuiz(); }
void ManagerCell::LoadOldVersion() { activities.LoadOldVersion(); }
void ManagerCell::OpenPanelMissions(bool b) { activities.OpenPanelMissions(b); }
void ManagerCell::ShowMission(int id) { activities.ShowMission(id); }
void ManagerCell::GoToLevel(int id) { activities.GoToLevel(id); }
void ManagerCell::ShowPeerLocked(bool b) { activities.ShowPeerLocked(b); }
void ManagerCell::ActivityGate(int id) { activities.Gate(id); }

// [Documents and links] ----------------------------------------------------------------------

void ManagerCell::OpenTCLE() { links.OpenTCLE(); }
// Accepts a complete address and opens it as given; the server URL is not put in front, as it is
// for the consent term.
void ManagerCell::GoToURL(const std::string& url) { links.GoToURL(url); }
void ManagerCell::GoToTalvex() { links.GoToTalvex(); }
void ManagerCell::GoToFennor() { links.GoToFennor(); }
// The cross-app banner record is sent only from the legacy explorer.
void ManagerCell::SendTalvexBannerClick(const std::string& fromLink) {}
void ManagerCell::Quit() { engine().Quit(); }

// [Account] ----------------------------------------------------------------------------------

void ManagerCell::OpenLoginPanel() { account.OpenLoginPanel(); }
void ManagerCell::CloseLoginPanel() { account.CloseLoginPanel(); }
void ManagerCell::ShowSignUpPanel() { account.ShowSignUpPanel(); }
void ManagerCell::Login() { account.Login(); }
// Returns the task to the caller. Start passes it to StartTask and goes on without waiting for the
// reply.
mv::Task ManagerCell::RequestLogin() { return account.RequestLogin(); }
void ManagerCell::CreateAccount() { account.CreateAccount(); }
void ManagerCell::AcceptedTerm() { account.AcceptedTerm(); }
void ManagerCell::RefuseTerm() { account.RefuseTerm(); }
void ManagerCell::CloseTermo() { account.CloseTermo(); }
mv::Task ManagerCell::RequestAccount() { return account.RequestAccount(); }
void ManagerCell::RecoverButtonHit() { account.RecoverButtonHit(); }
mv::Task ManagerCell::RecoverPassword() { return account.RecoverPassword(); }
void ManagerCell::Logout() { account.Logout(); }
// The address is built anew on each click, so it reflects the account's state at that moment. It
// goes straight to the URL opener, the same one that links.GoToURL uses.
void ManagerCell::OpenProfessorPanel() { engine().urls().Open(ProfessorAreaAddress()); }
// Despite the parameter's name, the result is a one-way MD5 digest in hexadecimal, from which the
// text cannot be decrypted.
std::string ManagerCell::Md5Sum(const std::string& strToEncrypt) { return mv::Md5Hex(strToEncrypt); }
std::string ManagerCell::ProfessorAreaAddress() const { return account.ProfessorAreaAddress(); }

// [Progress] ---------------------------------------------------------------------------------

mv::Task ManagerCell::LoginUserAndGetProgress() { return progressSync.LoginUserAndGetProgress(); }
// Start calls this only when the record is both logged in and fully downloaded; a new caller
// should check the same two flags, or it may show progress that never arrived.
void ManagerCell::RecoverProgress() { progress.RecoverProgress(); }
void ManagerCell::UpdateAllProgress() { progress.UpdateAllProgress(); }
void ManagerCell::UpdateProgressBar() { progress.UpdateProgressBar(); }
// Also the target of the selection listener set up in Awake, so it runs whenever a module is
// chosen in the explorer.
void ManagerCell::updateModuleProgress(int idModule) { progress.UpdateModule(idModule); }
void ManagerCell::forceUpdateModuleProgress(int idModule) { progress.ForceUpdateModule(idModule); }
mv::Task ManagerCell::UpdateContentProgress() { return progressSync.UpdateContentProgress(); }
mv::Task ManagerCell::UpdateChallengeProgress() { return progressSync.UpdateChallengeProgress(); }
mv::Task ManagerCell::GetInfo() { return progressSync.GetInfo(); }

}  // namespace moravel
