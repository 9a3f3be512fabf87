// Cell scene controller: start-up, side menu, language, in-scene activities, hand-over to
// the other scenes, documents and links. Account and progress are in their own files.
#include "course/manager_cell.h"

#include "course/scene_refs.h"
#include "explorer/content_panel.h"
#include "explorer/focus_organele.h"
#include "explorer/mouse_orbit.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/engine.h"
#include "platform/backend/backend.h"
#include "platform/io/credentials.h"
#include "platform/io/device.h"
#include "platform/io/prefs.h"
#include "platform/io/url_opener.h"
#include "platform/render/camera.h"
#include "platform/ui/bar.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/toggle.h"
#include "shell/google_analytics.h"
#include "shell/language.h"
#include "shell/hand_over.h"
#include "shell/pref_keys.h"
#include "shell/scene_index.h"

#include <cmath>

namespace moravel {

namespace {

// Quadratic ease-in-out over t in 0..1.
float EaseInOutQuad(float t) { return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2; }

}  // namespace

// [Start-up] ---------------------------------------------------------------------------------

void ManagerCell::Awake() {
    gameObject().tag = "ManagerCell";
    // A module chosen in the explorer shows its progress.
    choice.onChanged.AddListener([this](const Selection& s, Selection::Change change) {
        if (change == Selection::Change::Module) updateModuleProgress(s.module);
    });
    // Messages shown during start-up already need the resolved language.
    language = ResolveLanguage(engine().prefs().GetInt(keys::language, 0), engine().device().systemLanguage);
}

void ManagerCell::Start() {
    auto& prefs = engine().prefs();
    engine().time().setTimeScale(1.0f);  // an activity scene may have left the game paused

    int stored = prefs.GetInt(keys::language, 0);
    for (size_t i = 0; i < langButtons.size(); ++i)
        if (auto* b = langButtons[i].get()) {
            const auto& pics = static_cast<int>(i) == stored ? langSelectedTextures : langTextures;
            if (i < pics.size()) b->sprite = pics[i];
        }

    std::string email = prefs.GetString(keys::email);
    std::string password = engine().credentials().Read(keys::senha);
    if (prefs.GetInt(keys::rememberMe, 0) == 1) {
        if (auto* f = loginEmail.get()) f->SetTextWithoutNotify(email);
        if (auto* f = loginPassword.get()) f->SetTextWithoutNotify(password);
        // The automatic login reads the toggle: it must keep the choice it was made with.
        if (auto* t = loginRememberMe.get()) t->SetIsOnWithoutNotify(true);
    }
    if (auto* f = loginClassCode.get()) f->SetTextWithoutNotify(prefs.GetString(keys::codigoturma));

    if (auto* record = engine().scenes().FindWithTag("Manager")) {
        manager = mv::Ref<Manager>(record->GetComponent<Manager>());
        if (!email.empty() && !password.empty()) {
            StartTask(RequestLogin());
            if (prefs.GetInt(keys::restoreProgress, 0) == 1)
                RecoverProgress();
            else
                SetTextByLanguage(progressBarText, language, "Connecting to server...",
                                  "Conectando ao servidor...", "Conectando al servidor...");
        } else if (manager && manager->loggedIn) {
            // A learner who logged in without remember-me and then changed the language or
            // came back from another scene is still logged in: show it from the record.
            RecoverProgress();
        }
    }

    if (auto* bar = progressBar.get()) bar->setSize(0.0f);
    if (auto* bar = progressBarModule.get()) bar->setSize(0.0f);

    language = ResolveLanguage(stored, engine().device().systemLanguage);
    Invoke("SendGameInit", 0.1f, [this] { SendGameInit(); });
}

// [Side menu] --------------------------------------------------------------------------------

float ManagerCell::MenuOffset(float screenWidth, float screenHeight) {
    return screenHeight / screenWidth < 0.74f ? 0.2f : 0.39f;
}

void ManagerCell::OpenMenu() {
    CloseLoginPanel();
    SetShown(btnAim, false);
    SetShown(menuObj, true);
    SetShown(btnFullScreen, true);
    if (auto* cam = mv::Camera::main(engine()); cam && cam->rect.x == 0.0f) {
        glm::vec2 screen = engine().backend().ScreenSize();
        float x0 = MenuOffset(screen.x, screen.y);
        TweenViewport({0, 0, 1, 1}, {x0, 0, 1, 1});
    }
    if (auto* r = courseProgressRect.get()) r->setOffsetMin({257.0f, r->offsetMin().y});
    if (auto* r = moduleProgressRect.get()) r->transform().localPosition.x = 126.0f;
    SetShown(btnMenu, false);
    ShowMenuScroll();
}

void ManagerCell::CloseMenu() {
    SetShown(btnAim, true);
    SetShown(menuObj, false);
    SetShown(btnFullScreen, false);
    glm::vec2 screen = engine().backend().ScreenSize();
    float x0 = MenuOffset(screen.x, screen.y);
    if (auto* cam = mv::Camera::main(engine()); cam && cam->rect.x == x0)
        TweenViewport({x0, 0, 1, 1}, {0, 0, 1, 1});
    if (auto* r = courseProgressRect.get()) r->setOffsetMin({2.0f, r->offsetMin().y});
    if (auto* r = moduleProgressRect.get()) r->transform().localPosition.x = 0.0f;
    SetShown(btnMenu, true);
}

void ManagerCell::ShowMenuScroll() { SetShown(indexScroll, true); }

void ManagerCell::HideMenuPanel() { SetShown(menuObj, false); }

void ManagerCell::UpdateRect(const glm::vec4& r) {
    if (auto* cam = mv::Camera::main(engine())) cam->rect = r;
}

void ManagerCell::TweenViewport(const glm::vec4& from, const glm::vec4& to) {
    // A running tween is replaced, so the last request decides where the view ends.
    StartTask([](ManagerCell* self, glm::vec4 a, glm::vec4 b, int generation) -> mv::Task {
        constexpr float duration = 0.5f;
        float elapsed = 0.0f;
        self->UpdateRect(a);
        while (elapsed < duration) {
            co_await mv::NextFrame{};
            if (generation != self->viewportTween_) co_return;
            elapsed += self->engine().time().deltaTime();
            float t = EaseInOutQuad(std::min(elapsed / duration, 1.0f));
            self->UpdateRect(a + (b - a) * t);
        }
    }(this, from, to, ++viewportTween_));
}

// [Language] ---------------------------------------------------------------------------------

void ManagerCell::ChangeLanguage() {
    language = language == LANG_ES ? LANG_EN : language + 1;
    engine().prefs().SetInt(keys::language, language);
    LogEvent("language", "lang", LanguageTag(language));
    SetTextByLanguage(lgTxt, language, "Language: English", "Language : Portuguese",
                      "Language : Spanish");
    int index = CellSceneIndex(language);
    if (index >= 0) engine().scenes().LoadScene(index);
}

void ManagerCell::SelectLanguage(int id) {
    auto& prefs = engine().prefs();
    if (id == prefs.GetInt(keys::language, 0)) return;
    prefs.SetInt(keys::language, id);
    for (size_t i = 0; i < langButtons.size(); ++i)
        if (auto* b = langButtons[i].get()) {
            const auto& pics = static_cast<int>(i) == id ? langSelectedTextures : langTextures;
            if (i < pics.size()) b->sprite = pics[i];
        }
    SetShown(loadingTxt, true);
    language = id;
    LogEvent("language", "lang", LanguageTag(id));
    std::string scene = CellSceneName(id);
    if (!scene.empty()) engine().scenes().LoadScene(scene);
}

// [In-scene activities] ----------------------------------------------------------------------

namespace {

template <class Panel>
Panel* PanelAt(const std::vector<mv::Ref<Panel>>& panels, int index) {
    return index >= 0 && index < static_cast<int>(panels.size()) ? panels[index].get() : nullptr;
}

template <class Panel>
void HideAll(const std::vector<mv::Ref<Panel>>& panels, const mv::Ref<mv::GameObject>& main) {
    for (auto& p : panels) SetShown(p, false);
    SetShown(main, false);
}

}  // namespace

void ManagerCell::OpenContent() {
    SetShown(contentMainPanel, true);
    LogScreen("Conteudotextual_M" + std::to_string(selectedIndex - 1));
    if (auto* panel = PanelAt(contentPanels, selectedIndex)) {
        panel->UpdateTexts();
        panel->gameObject().SetActive(true);
        StartTask(UpdateContentProgress());
    }
}

void ManagerCell::OpenAnexo() {
    SetShown(contentMainPanel, true);
    if (auto* panel = PanelAt(contentPanels, SUPPLEMENT)) {
        panel->UpdateTexts();
        panel->gameObject().SetActive(true);
    }
}

void ManagerCell::CloseContent() { HideAll(contentPanels, contentMainPanel); }

void ManagerCell::OpenChallenge() {
    LogScreen("Desafio_M" + std::to_string(selectedIndex - 1));
    SetShown(challengeMainPanel, true);
    if (auto* panel = PanelAt(challengePanels, selectedIndex)) {
        panel->gameObject().SetActive(true);
        panel->StartChallenge();
        StartTask(UpdateChallengeProgress());
    }
}

void ManagerCell::CloseChallenge() { HideAll(challengePanels, challengeMainPanel); }

void ManagerCell::OpenFixingGames() {
    if (!manager || !manager->loggedIn) {
        OpenLoginPanel();
        return;
    }
    LogScreen("Jogosfixacao_M" + std::to_string(selectedIndex - 1));
    SetShown(fixingGamesMainPanel, true);
    if (auto* panel = PanelAt(fixingGamesPanels, selectedIndex)) {
        panel->gameObject().SetActive(true);
        panel->StartFixingGame();
    }
}

void ManagerCell::CloseFixingGames() { HideAll(fixingGamesPanels, fixingGamesMainPanel); }

void ManagerCell::ActivityGate(int id) {
    if (engine().prefs().GetString(keys::idUsuario).empty()) {
        OpenLoginPanel();
        return;
    }
    switch (id) {
        case 1: OpenChallenge(); break;
        case 2: OpenFixingGames(); break;
        case 3: OpenAssessment(); break;
        default: OpenPanelMissions(true); break;
    }
}

// [Hand-over to other scenes] ----------------------------------------------------------------

void ManagerCell::OpenAssessment() {
    if (!manager || !manager->loggedIn) {
        OpenLoginPanel();
        return;
    }
    LogScreen("Avaliacao_M" + std::to_string(selectedIndex - 1));
    manager->currentModuleId = selectedIndex;
    manager->currentModuleName = selectedIndex >= 0 && selectedIndex < static_cast<int>(moduleTitles.size())
                                     ? moduleTitles[selectedIndex]
                                     : std::string();

    HandOver handOver;
    handOver.selectedIndex = selectedIndex;
    if (auto* orbit = mouseOrbit.get()) {
        const auto& rig = orbit->transform();
        CameraPose pose;
        pose.position = rig.position();
        pose.angles = rig.eulerAngles();
        pose.x = orbit->x;
        pose.y = orbit->y;
        pose.moveCameraSpeed = orbit->moveCameraSpeed;
        pose.distance = orbit->distance;
        pose.objFocused = objFocused ? objFocused->gameObject().name : std::string();
        if (auto* target = orbit->target.get()) pose.target = target->transform.position();
        handOver.camera = pose;
    }
    SaveHandOver(engine().prefs(), handOver);
    engine().scenes().LoadScene(Index(SceneIndex::Assessment));
}

void ManagerCell::OpenOrganeleQuiz() { engine().scenes().LoadScene(Index(SceneIndex::OrganeleQuiz)); }

void ManagerCell::LoadOldVersion() {
    engine().prefs().SetInt(keys::LoadLevel, Index(SceneIndex::LegacyExplorer));
    SetShown(loadingTxt, true);
    engine().scenes().LoadScene(Index(SceneIndex::LegacyExplorer));
}

void ManagerCell::GoToLevel(int id) {
    auto& prefs = engine().prefs();
    prefs.SetInt(keys::restoreProgress, 1);
    int index = id;
    // The English mission indices stand for the mission in the stored language.
    if (int mission = MissionOfScene(id); id <= Index(SceneIndex::Mission3EN) && mission > 0) {
        auto scene = MissionScene(mission, prefs.GetInt(keys::language, 0));
        if (!scene) return;
        index = Index(*scene);
    }
    engine().scenes().LoadScene(index);
}

void ManagerCell::ShowMission(int id) {
    for (size_t i = 0; i < missionInfo.size(); ++i) SetShown(missionInfo[i], static_cast<int>(i) == id);
    LogScreen("Mission " + std::to_string(id));
}

void ManagerCell::OpenPanelMissions(bool b) {
    if (auto* panel = panelMissions.get()) panel->SetActive(b ? !panel->activeSelf() : false);
}

void ManagerCell::ShowPeerLocked(bool b) {
    if (btnPeer && !btnPeer->interactable) SetShown(panelPeerLocked, b);
}

// [Documents and links] ----------------------------------------------------------------------

void ManagerCell::OpenTCLE() {
    static const std::string en = "TCLE/TCLE_Moravel_EN.pdf", pt = "TCLE/TCLE_Moravel_PT.pdf",
                             es = "TCLE/TCLE_Moravel_ES.pdf", none;
    const std::string& document = ByLanguage(engine().prefs().GetInt(keys::language, 0), en, pt, es, none);
    if (!document.empty()) GoToURL(engine().prefs().GetString(keys::serverURL) + document);
}

void ManagerCell::GoToURL(const std::string& url) { engine().urls().Open(url); }

void ManagerCell::GoToTalvex() {
    SendTalvexBannerClick("Banner");
    LogScreen("Clicked Ad Banner: Talvex");
    GoToURL((engine().device().deviceClass == mv::DeviceClass::Desktop) ? settings.talvexAppleStore : settings.talvexGooglePlay);
}

void ManagerCell::GoToFennor() {
    SendTalvexBannerClick("Banner");
    LogScreen("Clicked Ad Banner: Fennor");
    if (!(engine().device().deviceClass == mv::DeviceClass::Desktop)) {
        GoToURL(settings.fennorGooglePlay);
        return;
    }
    std::string page = ByLanguage(engine().prefs().GetInt(keys::language, 0), settings.fennorAppleStoreEN,
                                         settings.fennorAppleStorePT, settings.fennorAppleStoreEN, std::string());
    if (!page.empty()) GoToURL(page);
}

// The cross-app banner record is sent only from the legacy explorer.
void ManagerCell::SendTalvexBannerClick(const std::string& fromLink) {}

void ManagerCell::SendGameInit() {
    LogScreen("Game Init Android");
    std::string tag = LanguageTag(language);
    if (!tag.empty()) LogEvent("language", "lang", tag);
}

void ManagerCell::Quit() { engine().Quit(); }

}  // namespace moravel
