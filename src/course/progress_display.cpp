/*
 * Turns the learner's record and prefs into what the course shell shows: the logged-in view, the
 * course bar and percentages, the peer review button and the detail box of one module. The methods
 * work on the controller's scene references through cell_. UpdateAllProgress stores the course
 * fraction in the prefs, and UpdateProgressBar draws it again from there. ShowLoggedInView sets
 * the record's loggedIn flag, which UpdateModule needs before it shows entries and grades;
 * ForceUpdateModule does without it.
 */
#include "course/progress_display.h"

#include "course/manager_cell.h"
#include "course/progress_reply.h"
#include "course/ranking_manager.h"
#include "course/scene_refs.h"
#include "platform/engine.h"
#include "platform/io/prefs.h"
#include "platform/io/text.h"
#include "platform/ui/bar.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "shell/pref_keys.h"

namespace moravel {

namespace {

const glm::vec4 kBlack{0.0f, 0.0f, 0.0f, 1.0f};
const glm::vec4 kRed{0.69f, 0.0f, 0.125f, 1.0f};  // red that keeps 4.5:1 on the light panel

// Zero is a recorded value; only the kNotDone marker means the entry is still open.
bool Recorded(double v) { return v != kNotDone; }

}  // namespace

void ProgressDisplay::ShowLoggedInView() {
    ManagerCell& c = cell_;
    if (auto* record = c.manager.get()) {
        std::string after = record->nomeUsuario;
        if (!record->idTurma.empty()) after += "\n\n" + record->nomeTurma;
        // The part after the greeting is built first: the name, then the class name below a blank
        // line if there is a class.
        SetTextByLanguage(c.loggedTxt, c.engine(), c.language, &LearnerTexts::loggedAs, "", after);
        record->loggedIn = true;
    }
    SetShownAt(c.modulesPercentage, CERTIFICATION, false);
    SetShownAt(c.modulesCheck, CERTIFICATION, true);
    SetShownAt(c.loginPanelObjs, 0, false);
    SetShownAt(c.loginPanelObjs, 1, false);
    SetShownAt(c.logoutPanelObjs, 0, true);
}

void ProgressDisplay::RecoverProgress() {
    cell_.engine().prefs().SetInt(keys::restoreProgress, 0);
    ShowLoggedInView();
    // Goes through the controller's operation, not straight to the method below, like other
    // callers of the controller.
    cell_.UpdateAllProgress();
}

// Adds up the achieved entries of the study modules, decides the peer review gate, then combines
// the sum with missions and peer review into one fraction for the bar, the text and the ranking.
void ProgressDisplay::UpdateAllProgress() {
    ManagerCell& c = cell_;
    static const std::vector<Submodulos> none(kModuleCount);
    const auto& modules = c.manager ? c.manager->progressoModulos : none;
    auto entry = [&](int module, int k) {
        // A list shorter than the module range reads as not done instead of running past its end.
        return module < static_cast<int>(modules.size()) ? modules[module].progresso[k] : kNotDone;
    };

    int achieved = 0;
    bool anyGraded = false, anyBelowPass = false;
    for (int i = kFirstStudyModule; i <= kLastStudyModule; ++i) {
        int a = AchievedEntries(i < static_cast<int>(modules.size()) ? modules[i] : Submodulos{}, c.limitGrade);
        achieved += a;
        if (a == 4) {
            SetShownAt(c.modulesPercentage, i, false);
            SetShownAt(c.modulesCheck, i, true);
        } else if (i < static_cast<int>(c.modulesPercentage.size())) {
            // Two achieved entries out of four give "50%".
            SetText(c.modulesPercentage[i], std::to_string(a * 25) + "%");
        }
        for (int k : {FIXING_GAMES, ASSESSMENT}) {
            double v = entry(i, k);
            if (!Recorded(v)) continue;
            anyGraded = true;
            if (v < c.limitGrade) anyBelowPass = true;
        }
    }

    // Only recorded grades decide. None locks the button, all at the limit or above opens it, and
    // a mix with a lower grade changes neither the button nor the panel.
    if (!anyGraded) {
        SetInteractable(c.btnPeer, false);
        SetShown(c.panelPeerLocked, false);
    } else if (!anyBelowPass) {
        SetInteractable(c.btnPeer, true);
        SetShown(c.panelPeerLocked, false);
    }

    auto& prefs = c.engine().prefs();
    std::string id = prefs.GetString(keys::idUsuario);
    int missions = prefs.GetInt(keys::PerUser(keys::missao1, id), 0) +
                   prefs.GetInt(keys::PerUser(keys::missao2, id), 0) +
                   prefs.GetInt(keys::PerUser(keys::missao3, id), 0);
    int peer = prefs.GetInt(keys::PerUser(keys::FinishedPeerReview, id), 0);
    float p = CourseFraction(achieved, missions, peer);

    prefs.SetFloat(keys::courseProgressPercentage, p);
    if (auto* bar = c.progressBar.get()) bar->setSize(p);
    // The capture refers to the controller itself, not to the local name `c`, so it still holds
    // after this method returns, when the delayed call runs.
    c.Invoke("UpdateProgressBar", 0.1f, [&c] { c.UpdateProgressBar(); });

    std::string name = c.manager ? c.manager->nomeUsuario : std::string();
    // The name and the formatted percentage are passed separately, for the text chosen by language
    // to combine.
    SetTextByLanguage(c.progressBarText, c.engine(), c.language, &LearnerTexts::courseProgress, name,
                      mv::FormatFixed(p * 100.0, 1) + "%");

    if (auto* ranking = RankingManager::instance.get()) ranking->UpdateRanking();
}

void ProgressDisplay::UpdateProgressBar() {
    if (auto* bar = cell_.progressBar.get())
        bar->setSize(cell_.engine().prefs().GetFloat(keys::courseProgressPercentage, 0.0f));
}

void ProgressDisplay::UpdateModule(int idModule) {
    ManagerCell& c = cell_;
    SetShown(c.moduleProgressRect, true);  // the detail box waits for the first chosen module
    if (!c.manager || !c.manager->loggedIn) {
        ShowLoggedOutModule(idModule);
        return;
    }
    ShowModuleDetail(idModule, true);
}

// Clears what an earlier logged-in view may have left: icons, grade panels and the bar. Only the
// title remains, without a percentage.
void ProgressDisplay::ShowLoggedOutModule(int idModule) {
    ManagerCell& c = cell_;
    for (auto& icon : c.moduleCheckIcons) SetShown(icon, false);
    for (auto& panel : c.gradePanels) SetShown(panel, false);
    if (auto* bar = c.progressBarModule.get()) bar->setSize(0.0f);
    if (idModule >= 0 && idModule < static_cast<int>(c.moduleTitles.size()))
        SetText(c.progressBarModuleText, c.moduleTitles[idModule]);
}

void ProgressDisplay::ForceUpdateModule(int idModule) {
    SetShown(cell_.moduleProgressRect, true);
    ShowModuleDetail(idModule, false);
}

// Both module views end here. With gradeRules a grade must reach the limit to count; without it,
// being recorded is enough. Content, challenge, an 80 and a 65 under a limit of 70 give 75% with
// the rules and 100% without.
void ProgressDisplay::ShowModuleDetail(int idModule, bool gradeRules) {
    ManagerCell& c = cell_;
    Submodulos module;
    if (c.manager && idModule >= 0 && idModule < static_cast<int>(c.manager->progressoModulos.size()))
        module = c.manager->progressoModulos[idModule];
    int b = 0;
    for (int k = 0; k < 4; ++k) {
        double v = module.progresso[k];
        bool graded = k == FIXING_GAMES || k == ASSESSMENT;
        int g = k - FIXING_GAMES;  // grade panel of a graded entry
        // Icons and panels are hidden explicitly, since the box is reused and may still show the
        // previous module.
        if (!Recorded(v)) {
            SetShown(c.moduleCheckIcons[k], false);
            if (graded) SetShown(c.gradePanels[g], false);
            continue;
        }
        bool counts = true;
        if (graded) {
            SetShown(c.gradePanels[g], true);
            SetText(c.gradeTxts[g], mv::FormatFixed(v, 2));
            if (gradeRules) {
                counts = v >= c.limitGrade;
                // The colour is set for passes too, so a red left by another module's grade does
                // not stay.
                if (auto* text = c.gradeTxts[g].get()) text->color = counts ? kBlack : kRed;
            }
        }
        SetShown(c.moduleCheckIcons[k], counts);
        if (counts) ++b;
    }
    if (auto* bar = c.progressBarModule.get()) bar->setSize(b * 0.25f);
    // An index without a title gives an empty one, so the percentage is still shown.
    std::string title =
        idModule >= 0 && idModule < static_cast<int>(c.moduleTitles.size()) ? c.moduleTitles[idModule] : "";
    SetText(c.progressBarModuleText, title + ": " + std::to_string(b * 25) + "%");
}

}  // namespace moravel
