// The cell scene controller: the hub of the course shell. It holds the scene's references
// and offers the operations its buttons, the explorer and the activities call; each job is
// done by one collaborator: the side menu, the language switch, the activity launcher, the
// account panel, the progress display and its exchanges, the documents and links. The
// ranking panel is a component of its own (RankingManager).
//
// Every scene reference may be left empty by the builder: the controller then skips what
// it would have shown.
#pragma once

#include "course/account_panel.h"
#include "course/activity_launcher.h"
#include "course/activity_panels.h"
#include "course/course_links.h"
#include "course/language_switch.h"
#include "course/manager.h"
#include "course/progress_display.h"
#include "course/progress_sync.h"
#include "course/side_menu.h"
#include "explorer/explorer_host.h"
#include "explorer/selection.h"
#include "platform/core/object.h"
#include "platform/core/task.h"
#include "shell/build_settings.h"

#include <array>
#include <string>
#include <vector>

namespace mv {
class Bar;
class Button;
class Image;
class InputField;
class Label;
class RectTransform;
class Toggle;
}  // namespace mv

namespace moravel {

class MouseOrbit;
class FocusOrganele;
class ContentPanel;

class ManagerCell : public mv::Component, public WebLoginTarget, public ExplorerHost, public ActivityHost {
public:
    // [Controller] -------------------------------------------------------------------------
    // What the explorer has chosen; the four fields after `language` are views of it.
    Selection choice;
    mv::Ref<Manager> manager;
    mv::Ref<MouseOrbit> mouseOrbit;
    int language = 0;
    int& selectedIndex = choice.module;
    mv::Ref<FocusOrganele>& objFocused = choice.focused;
    mv::Ref<FocusOrganele>& lastObjFocused = choice.lastFocused;
    float& objInitialDist = choice.initialDist;
    int nClicks = -1;
    float limitGrade = 70.0f;

    mv::Ref<mv::GameObject> menuObj;
    mv::Ref<mv::GameObject> btnMenu;
    mv::Ref<mv::GameObject> btnAim;
    mv::Ref<mv::GameObject> btnFullScreen;
    mv::Ref<mv::GameObject> indexScroll;
    mv::Ref<mv::RectTransform> courseProgressRect;
    mv::Ref<mv::RectTransform> moduleProgressRect;
    std::vector<mv::Ref<mv::Image>> langButtons;
    std::vector<std::string> langTextures;
    std::vector<std::string> langSelectedTextures;
    mv::Ref<mv::Label> lgTxt;
    mv::Ref<mv::GameObject> loadingTxt;
    std::vector<std::string> moduleTitles;

    mv::Ref<mv::GameObject> contentMainPanel;
    std::vector<mv::Ref<ContentPanel>> contentPanels;  // by module index
    mv::Ref<mv::GameObject> challengeMainPanel;
    std::vector<mv::Ref<ChallengePanel>> challengePanels;
    mv::Ref<mv::GameObject> fixingGamesMainPanel;
    std::vector<mv::Ref<FixingGamesPanel>> fixingGamesPanels;
    mv::Ref<mv::GameObject> panelMissions;
    std::vector<mv::Ref<mv::GameObject>> missionInfo;
    mv::Ref<mv::Button> btnPeer;
    mv::Ref<mv::GameObject> panelPeerLocked;

    BuildSettings settings;  // sibling apps' store pages

    // [Account] ----------------------------------------------------------------------------
    mv::Ref<mv::GameObject> loginPanel;
    mv::Ref<mv::InputField> loginEmail, loginPassword, loginClassCode;
    mv::Ref<mv::Toggle> loginRememberMe;
    mv::Ref<mv::Button> loginRequestButton;
    mv::Ref<mv::Label> loginErrorTxt;
    mv::Ref<mv::GameObject> connectingToServerTxt;
    mv::Ref<mv::GameObject> createButton;
    mv::Ref<mv::GameObject> signUpPanel;
    mv::Ref<mv::InputField> signUpName, signUpEmail, signUpPassword, signUpPassword2;
    mv::Ref<mv::Button> signUpRequestButton;
    mv::Ref<mv::Label> signUpErrorTxt;
    mv::Ref<mv::GameObject> panelTerm;
    mv::Ref<mv::GameObject> txtCantRefuse;
    mv::Ref<mv::InputField> recoverInput;
    mv::Ref<mv::GameObject> recoverSending;
    mv::Ref<mv::GameObject> recoverMessage;
    mv::Ref<mv::GameObject> accountEntries;               // holds both sets below; hidden while the side menu covers it
    std::vector<mv::Ref<mv::GameObject>> loginPanelObjs;  // shown while logged out
    std::vector<mv::Ref<mv::GameObject>> logoutPanelObjs;  // shown while logged in
    mv::Ref<mv::GameObject> professorButton;               // hidden while logged out

    // [Progress] ---------------------------------------------------------------------------
    mv::Ref<mv::Bar> progressBar;
    mv::Ref<mv::Label> progressBarText;
    mv::Ref<mv::Bar> progressBarModule;
    mv::Ref<mv::Label> progressBarModuleText;
    std::vector<mv::Ref<mv::Label>> modulesPercentage;        // by module index
    std::vector<mv::Ref<mv::GameObject>> modulesCheck;        // by module index
    std::array<mv::Ref<mv::GameObject>, 4> moduleCheckIcons;  // by entry index
    std::array<mv::Ref<mv::GameObject>, 2> gradePanels;       // fixing games, assessment
    std::array<mv::Ref<mv::Label>, 2> gradeTxts;
    mv::Ref<mv::Label> loggedTxt;
    mv::Ref<mv::GameObject> btnChallenge;

    Selection& selection() override { return choice; }

    // [Hooks] ------------------------------------------------------------------------------
    void Awake() override;
    void Start() override;

    // [Menu and language] ------------------------------------------------------------------
    void OpenMenu();
    void CloseMenu() override;
    void HideMenuPanel() override;
    void ShowMenuScroll();
    void UpdateRect(const glm::vec4& r);  // x, y, width, height of the main camera's viewport
    void ChangeLanguage();
    void SelectLanguage(int id);

    // [Activities and other scenes] --------------------------------------------------------
    void OpenContent() override;
    void OpenAnexo() override;
    void CloseContent();
    void OpenChallenge();
    void CloseChallenge();
    void OpenFixingGames();
    void CloseFixingGames();
    void OpenAssessment();
    void OpenOrganeleQuiz();
    void LoadOldVersion();
    void OpenPanelMissions(bool b);
    void ShowMission(int id);
    void GoToLevel(int id);
    void ShowPeerLocked(bool b);
    // The module menu's gate: 1 challenge, 2 fixing games, 3 assessment; anything else
    // the missions button. Asks for a login first when nobody is stored as logged in.
    void ActivityGate(int id);

    // [Documents and links] ----------------------------------------------------------------
    void OpenTCLE();
    void GoToURL(const std::string& url);
    void GoToTalvex();
    void GoToFennor();
    void SendTalvexBannerClick(const std::string& fromLink) override;
    void SendGameInit();
    void Quit();

    // [Account] ----------------------------------------------------------------------------
    void OpenLoginPanel() override;
    void CloseLoginPanel();
    void ShowSignUpPanel();
    void Login();
    mv::Task RequestLogin();
    void CreateAccount();
    void AcceptedTerm();
    void RefuseTerm();
    void CloseTermo();
    mv::Task RequestAccount();
    void RecoverButtonHit();
    mv::Task RecoverPassword();
    void Logout();
    void OpenProfessorPanel();
    static std::string Md5Sum(const std::string& strToEncrypt);
    std::string ProfessorAreaAddress() const;

    // [Progress] ---------------------------------------------------------------------------
    mv::Task LoginUserAndGetProgress();
    void RecoverProgress();
    void UpdateAllProgress() override;
    void UpdateProgressBar();
    void updateModuleProgress(int idModule) override;
    int SelectedModule() const override { return selectedIndex; }
    void SetSelectedModule(int idModule) override { selectedIndex = idModule; }
    Manager* Learner() const override { return manager.get(); }
    void forceUpdateModuleProgress(int idModule) override;
    void ReloadProgress() override { StartTask(LoginUserAndGetProgress()); }
    mv::Task UpdateContentProgress();
    mv::Task UpdateChallengeProgress();
    mv::Task GetInfo();
    void RunGetInfo() override { StartTask(GetInfo()); }

    // The menu offset of the squeezed 3D view for a screen size.
    static float MenuOffset(float screenWidth, float screenHeight) {
        return SideMenu::MenuOffset(screenWidth, screenHeight);
    }
    void ShowLoggedInView() { progress.ShowLoggedInView(); }

    // [Collaborators] ----------------------------------------------------------------------
    SideMenu sideMenu{*this};
    LanguageSwitch languageSwitch{*this};
    ActivityLauncher activities{*this};
    AccountPanel account{*this};
    ProgressDisplay progress{*this};
    ProgressSync progressSync{*this};
    CourseLinks links{*this};
};

}  // namespace moravel
