/*
 * Opens the course activities for the module selected in ManagerCell. Content, challenges and
 * fixing games are panels of the cell scene: the shared main panel is shown, then the selected
 * module's own panel is activated and started. The assessment, the quiz, the legacy explorer and
 * the missions are separate scenes, so whatever they need is written to the preferences or the
 * learner record before LoadScene. Gate is the module menu's entry and asks for a login when no
 * user id is stored; the fixing games and the assessment also check the record's loggedIn flag
 * themselves.
 */
#include "course/activity_launcher.h"

#include "course/activity_panels.h"
#include "course/manager_cell.h"
#include "course/scene_refs.h"
#include "explorer/content_panel.h"
#include "explorer/focus_organele.h"
#include "explorer/mouse_orbit.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/io/prefs.h"
#include "platform/ui/button.h"
#include "shell/google_analytics.h"
#include "shell/hand_over.h"
#include "shell/pref_keys.h"
#include "shell/scene_index.h"

namespace moravel {

namespace {

// An index outside the list gives null, just like an empty reference, so callers need a single
// test for both.
template <class Panel>
Panel* PanelAt(const std::vector<mv::Ref<Panel>>& panels, int index) {
    return index >= 0 && index < static_cast<int>(panels.size()) ? panels[index].get() : nullptr;
}

// Hides every module's panel rather than the selected one, so closing still works if the selection
// changed while a panel was open.
template <class Panel>
void HideAll(const std::vector<mv::Ref<Panel>>& panels, const mv::Ref<mv::GameObject>& main) {
    for (auto& p : panels) SetShown(p, false);
    SetShown(main, false);
}

}  // namespace

// A scene without a learner record counts as logged out. A true result therefore also means that
// cell_.manager can be dereferenced.
bool ActivityLauncher::LoggedIn() const { return cell_.manager && cell_.manager->loggedIn; }

// [In the cell scene] ------------------------------------------------------------------------

void ActivityLauncher::OpenContent() {
    ManagerCell& c = cell_;
    SetShown(c.contentMainPanel, true);
    // Screen names number the modules one lower than the index: selectedIndex 2 is logged as
    // "Conteudotextual_M1".
    LogScreen("Conteudotextual_M" + std::to_string(c.selectedIndex - 1));
    // The texts are refreshed before the panel appears. Progress is updated only when the module
    // has a panel to show.
    if (auto* panel = PanelAt(c.contentPanels, c.selectedIndex)) {
        panel->UpdateTexts();
        panel->gameObject().SetActive(true);
        c.StartTask(c.UpdateContentProgress());
    }
}

// Opens the fixed SUPPLEMENT entry whatever module is selected, and so neither logs a module
// screen nor updates progress.
void ActivityLauncher::OpenAnexo() {
    ManagerCell& c = cell_;
    SetShown(c.contentMainPanel, true);
    if (auto* panel = PanelAt(c.contentPanels, SUPPLEMENT)) {
        panel->UpdateTexts();
        panel->gameObject().SetActive(true);
    }
}

void ActivityLauncher::CloseContent() { HideAll(cell_.contentPanels, cell_.contentMainPanel); }

void ActivityLauncher::OpenChallenge() {
    ManagerCell& c = cell_;
    LogScreen("Desafio_M" + std::to_string(c.selectedIndex - 1));
    SetShown(c.challengeMainPanel, true);
    if (auto* panel = PanelAt(c.challengePanels, c.selectedIndex)) {
        // The panel is activated before it is started, so StartChallenge runs on an active object.
        // Progress is updated on opening, not on finishing.
        panel->gameObject().SetActive(true);
        panel->StartChallenge();
        c.StartTask(c.UpdateChallengeProgress());
    }
}

void ActivityLauncher::CloseChallenge() { HideAll(cell_.challengePanels, cell_.challengeMainPanel); }

void ActivityLauncher::OpenFixingGames() {
    ManagerCell& c = cell_;
    // Stricter than Gate, which looks only at the stored id: an id kept from an earlier run passes
    // there but stops here until loggedIn is set.
    if (!LoggedIn()) {
        c.OpenLoginPanel();
        return;
    }
    LogScreen("Jogosfixacao_M" + std::to_string(c.selectedIndex - 1));
    SetShown(c.fixingGamesMainPanel, true);
    if (auto* panel = PanelAt(c.fixingGamesPanels, c.selectedIndex)) {
        panel->gameObject().SetActive(true);
        panel->StartFixingGame();
    }
}

void ActivityLauncher::CloseFixingGames() { HideAll(cell_.fixingGamesPanels, cell_.fixingGamesMainPanel); }

void ActivityLauncher::Gate(int id) {
    ManagerCell& c = cell_;
    if (c.engine().prefs().GetString(keys::idUsuario).empty()) {
        c.OpenLoginPanel();
        return;
    }
    // Ids other than 1 to 3 all lead to the missions panel, where the argument true toggles it:
    // choosing it a second time closes it.
    switch (id) {
        case 1: c.OpenChallenge(); break;
        case 2: c.OpenFixingGames(); break;
        case 3: c.OpenAssessment(); break;
        default: c.OpenPanelMissions(true); break;
    }
}

// [Other scenes] -----------------------------------------------------------------------------

void ActivityLauncher::OpenAssessment() {
    ManagerCell& c = cell_;
    if (!LoggedIn()) {
        c.OpenLoginPanel();
        return;
    }
    LogScreen("Avaliacao_M" + std::to_string(c.selectedIndex - 1));
    // The module id and name go into the learner record, apart from the HandOver below. An index
    // without a title gives an empty name.
    c.manager->currentModuleId = c.selectedIndex;
    c.manager->currentModuleName = c.selectedIndex >= 0 && c.selectedIndex < static_cast<int>(c.moduleTitles.size())
                                       ? c.moduleTitles[c.selectedIndex]
                                       : std::string();

    HandOver handOver;
    handOver.selectedIndex = c.selectedIndex;
    // The pose is filled in only when the scene has an orbit camera. The focused object is kept by
    // name and the target by position, since the objects themselves belong to this scene.
    if (auto* orbit = c.mouseOrbit.get()) {
        const auto& rig = orbit->transform();
        CameraPose pose;
        pose.position = rig.position();
        pose.angles = rig.eulerAngles();
        pose.x = orbit->x;
        pose.y = orbit->y;
        pose.moveCameraSpeed = orbit->moveCameraSpeed;
        pose.distance = orbit->distance;
        pose.objFocused = c.objFocused ? c.objFocused->gameObject().name : std::string();
        if (auto* target = orbit->target.get()) pose.target = target->transform.position();
        handOver.camera = pose;
    }
    // Has to be saved before the scene change that follows.
    SaveHandOver(c.engine().prefs(), handOver);
    c.engine().scenes().LoadScene(Index(SceneIndex::Assessment));
}

void ActivityLauncher::OpenOrganeleQuiz() { cell_.engine().scenes().LoadScene(Index(SceneIndex::OrganeleQuiz)); }

void ActivityLauncher::LoadOldVersion() {
    ManagerCell& c = cell_;
    c.engine().prefs().SetInt(keys::LoadLevel, Index(SceneIndex::LegacyExplorer));
    SetShown(c.loadingTxt, true);
    c.engine().scenes().LoadScene(Index(SceneIndex::LegacyExplorer));
}

void ActivityLauncher::GoToLevel(int id) {
    auto& prefs = cell_.engine().prefs();
    prefs.SetInt(keys::restoreProgress, 1);
    // Ids above Mission3EN, and those for which MissionOfScene gives no positive mission, are
    // loaded unchanged.
    int index = id;
    // The English mission indices stand for the mission in the stored language.
    if (int mission = MissionOfScene(id); id <= Index(SceneIndex::Mission3EN) && mission > 0) {
        auto scene = MissionScene(mission, prefs.GetInt(keys::language, 0));
        // A mission without a scene for the stored language loads nothing, and the learner stays
        // here.
        if (!scene) return;
        index = Index(*scene);
    }
    cell_.engine().scenes().LoadScene(index);
}

void ActivityLauncher::ShowMission(int id) {
    ManagerCell& c = cell_;
    // Leaves at most one entry visible; an id outside the list hides them all.
    for (size_t i = 0; i < c.missionInfo.size(); ++i) SetShown(c.missionInfo[i], static_cast<int>(i) == id);
    LogScreen("Mission " + std::to_string(id));
}

void ActivityLauncher::OpenPanelMissions(bool b) {
    // True means toggle, not open; false always closes.
    if (auto* panel = cell_.panelMissions.get()) panel->SetActive(b ? !panel->activeSelf() : false);
}

void ActivityLauncher::ShowPeerLocked(bool b) {
    // The notice belongs to a locked button, so the call has no effect while the button can be
    // pressed.
    if (cell_.btnPeer && !cell_.btnPeer->interactable) SetShown(cell_.panelPeerLocked, b);
}

}  // namespace moravel
