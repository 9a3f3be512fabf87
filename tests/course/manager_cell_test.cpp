// The cell scene controller in the real cell scene: language switches, scene hand-overs,
// the side menu's squeeze of the 3D view, documents and store pages, the professor area,
// the sign-up form's marks and the start-up with remembered or restored logins.
#include "explorer/explorer_fixture.h"

#include "course/manager_cell.h"
#include "explorer/focus_organele.h"
#include "explorer/mouse_orbit.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/io/credentials.h"
#include "platform/io/device.h"
#include "platform/io/http.h"
#include "platform/io/prefs.h"
#include "platform/io/recording_transport.h"
#include "platform/io/url_opener.h"
#include "platform/render/camera.h"
#include "platform/ui/bar.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "shell/pref_keys.h"

namespace moravel::testing {
namespace {

class CellController : public ExplorerTest {
protected:
    // The build index of the scene queued for loading, or -1 when none is queued.
    int PendingLoad() { return engine().scenes().pendingLoad(); }
    std::string Base() { return engine().prefs().GetString(keys::serverURL); }
    // Returns the addresses that contain the script's name. It empties the whole record, so
    // requests to other scripts are lost, and a call with its result ignored serves as a reset.
    std::vector<std::string> Sent(const std::string& script) {
        std::vector<std::string> urls;
        for (auto& r : sent().Take())
            if (r.url.find(script) != std::string::npos) urls.push_back(r.url);
        return urls;
    }
};

TEST_F(CellController, LanguageCycleAndChoice) {
    Start(2);
    cell().ChangeLanguage();  // Spanish wraps round to English
    EXPECT_EQ(engine().prefs().GetInt(keys::language), 0);
    // The cell scene exists once per language: index 1 is the English one and 6 the Spanish one.
    EXPECT_EQ(PendingLoad(), 1);
    EXPECT_EQ(cell().lgTxt->text, "Language: English");

    Start(1);
    cell().SelectLanguage(1);  // already the stored language: no reload at all
    EXPECT_EQ(PendingLoad(), -1);
    cell().SelectLanguage(2);
    EXPECT_EQ(engine().prefs().GetInt(keys::language), 2);
    EXPECT_EQ(PendingLoad(), 6);
    EXPECT_TRUE(cell().loadingTxt->activeSelf());
    // The chosen language's button gets the highlighted picture, and the button of the language
    // before it returns to the plain one.
    EXPECT_EQ(cell().langButtons[2]->sprite, cell().langSelectedTextures[2]);
    EXPECT_EQ(cell().langButtons[1]->sprite, cell().langTextures[1]);
}

TEST_F(CellController, MissionsLoadTheSceneOfTheLanguage) {
    struct Case {
        // Missions 7 to 9 have a scene per language: Portuguese adds 3 (7 becomes 10) and Spanish
        // adds 6 (8 becomes 14, 9 becomes 15). Ids 2 and 4 load as they are in any language tried,
        // and mission 8 in the unknown language 5 loads nothing.
        int language, id, index;
    } cases[] = {{0, 7, 7}, {1, 7, 10}, {2, 8, 14}, {2, 9, 15}, {5, 8, -1}, {2, 4, 4}, {1, 2, 2}};
    Start();
    for (const auto& c : cases) {
        engine().prefs().SetInt(keys::language, c.language);
        // Cleared for every case, so the check after GoToLevel proves that this very call set it.
        // It is set even where no scene gets loaded.
        engine().prefs().SetInt(keys::restoreProgress, 0);
        cell().GoToLevel(c.id);
        EXPECT_EQ(PendingLoad(), c.index) << "language " << c.language << " id " << c.id;
        EXPECT_EQ(engine().prefs().GetInt(keys::restoreProgress), 1);
        engine().scenes().LoadScene(1);  // back to a cell scene with nothing pending
        Frames(2);
    }
}

TEST_F(CellController, TheMenuSqueezesTheViewByTheScreenShape) {
    // 1280 / 720 is about 1.78 and needs an offset of 0.2. The narrower 1024 / 768, about 1.33,
    // gives up 0.39 of the width.
    EXPECT_FLOAT_EQ(ManagerCell::MenuOffset(1280, 720), 0.2f);
    EXPECT_FLOAT_EQ(ManagerCell::MenuOffset(1024, 768), 0.39f);
    Start();
    auto* camera = mv::Camera::main(engine());
    ASSERT_NE(camera, nullptr);
    cell().OpenMenu();
    // A quarter of a second lands in the middle of the slide, so the offset must lie strictly
    // between its two ends. By 0.55 seconds it has arrived.
    Seconds(0.25);
    EXPECT_GT(camera->rect.x, 0.0f);
    EXPECT_LT(camera->rect.x, 0.2f);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(camera->rect.x, 0.2f);
    EXPECT_FLOAT_EQ(camera->rect.z, 1.0f);  // the width stays 1: the view runs past the edge
    EXPECT_FLOAT_EQ(cell().courseProgressRect->offsetMin().x, 257.0f);
    EXPECT_FLOAT_EQ(cell().moduleProgressRect->transform().localPosition.x, 126.0f);
    EXPECT_TRUE(cell().menuObj->activeSelf());
    EXPECT_FALSE(cell().btnMenu->activeSelf());
    cell().CloseMenu();
    Seconds(0.6);
    EXPECT_FLOAT_EQ(camera->rect.x, 0.0f);
    EXPECT_FLOAT_EQ(cell().courseProgressRect->offsetMin().x, 2.0f);
    EXPECT_FLOAT_EQ(cell().moduleProgressRect->transform().localPosition.x, 0.0f);

    // The offset follows the screen size at the time the menu opens, so the new shape shows on the
    // next OpenMenu.
    input().SetScreenSize({1024, 768});
    cell().OpenMenu();
    Seconds(0.6);
    EXPECT_FLOAT_EQ(camera->rect.x, 0.39f);
}

TEST_F(CellController, DocumentsAndStorePages) {
    Start();
    auto& prefs = engine().prefs();
    const auto& s = cell().settings;
    // The document depends on the language alone and the Talvex page on the device alone, while
    // the Fennor page on a desktop depends on both. An unknown language such as 7 therefore still
    // opens the Talvex page, and nothing else.
    struct Case {
        int language;
        mv::DeviceClass device;
        std::string tcle, talvex, fennor;  // empty: nothing opened
    } cases[] = {
        {0, mv::DeviceClass::Desktop, "TCLE/TCLE_Moravel_EN.pdf", s.talvexAppleStore, s.fennorAppleStoreEN},
        {1, mv::DeviceClass::Desktop, "TCLE/TCLE_Moravel_PT.pdf", s.talvexAppleStore, s.fennorAppleStorePT},
        {2, mv::DeviceClass::Handheld, "TCLE/TCLE_Moravel_ES.pdf", s.talvexGooglePlay, s.fennorGooglePlay},
        {7, mv::DeviceClass::Desktop, "", s.talvexAppleStore, ""},
    };
    for (const auto& c : cases) {
        prefs.SetInt(keys::language, c.language);
        engine().device().deviceClass = c.device;
        auto before = engine().urls().opened().size();
        // Returns the address opened since the last look, or an empty string if there was none.
        // Without the size comparison, a call that opens nothing would appear to repeat the
        // previous address.
        auto next = [&] {
            auto opened = engine().urls().opened();
            std::string url = opened.size() > before ? opened.back() : "";
            before = opened.size();
            return url;
        };
        cell().OpenTCLE();
        EXPECT_EQ(next(), c.tcle.empty() ? "" : Base() + c.tcle) << c.language;
        cell().GoToTalvex();
        EXPECT_EQ(next(), c.talvex) << c.language;
        cell().GoToFennor();
        EXPECT_EQ(next(), c.fennor) << c.language;
    }
}

TEST_F(CellController, ProfessorAreaCarriesTheIdAndThePasswordDigest) {
    Start();
    EXPECT_EQ(ManagerCell::Md5Sum(""), "d41d8cd98f00b204e9800998ecf8427e");
    // The id and password are written straight to the record, so the address can be checked
    // without a server login.
    cell().manager->idUsuario = "57";
    cell().manager->senha = "segredo";
    cell().OpenProfessorPanel();
    ASSERT_FALSE(engine().urls().opened().empty());
    EXPECT_EQ(engine().urls().opened().back(),
              Base() + "autenticarUsuario.php?idUsuario=57&senha=" + ManagerCell::Md5Sum("segredo"));
    // MD5 yields 16 bytes, so two hex digits each make 32. A digest printed without its leading
    // zeros would come out shorter for some passwords.
    EXPECT_EQ(ManagerCell::Md5Sum("segredo").size(), 32u);
}

TEST_F(CellController, LoggedOutActivitiesAskForALogin) {
    Start();
    // Discards the reports of the start-up, so that the later check sees only what the refused
    // activities sent.
    Sent("GA.php");
    cell().OpenFixingGames();
    cell().OpenAssessment();
    EXPECT_TRUE(cell().loginPanel->activeSelf());
    EXPECT_FALSE(cell().fixingGamesMainPanel->activeSelf());
    EXPECT_EQ(PendingLoad(), -1);
    // Lets any queued report go out before the record is checked, otherwise an empty record would
    // prove nothing.
    Frames(2);
    EXPECT_TRUE(Sent("GA.php").empty());  // no screen reported
    cell().CloseLoginPanel();
    cell().ActivityGate(1);  // no stored user id: the gate opens the login panel too
    EXPECT_TRUE(cell().loginPanel->activeSelf());
    EXPECT_FALSE(cell().challengeMainPanel->activeSelf());
}

TEST_F(CellController, SignUpFormMarksItsMistakes) {
    Start();
    const glm::vec4 lightRed{1.0f, 0.8f, 0.8f, 1.0f}, white{1.0f};
    cell().OpenLoginPanel();
    cell().ShowSignUpPanel();
    cell().signUpName->SetText("Ana");
    cell().signUpEmail->SetText("ana@example.com");
    cell().signUpPassword->SetText("segredo1");
    cell().signUpPassword2->SetText("segredo2");  // one letter off
    // With differing passwords the second field is marked and the term stays closed.
    cell().CreateAccount();
    EXPECT_EQ(cell().signUpPassword2->colors.normalColor, lightRed);
    EXPECT_FALSE(cell().panelTerm->activeSelf());
    cell().signUpPassword2->SetText("segredo1");
    cell().signUpEmail->SetText("ana@example");  // "@" but no "."
    cell().CreateAccount();
    // Marks are worked out afresh on each attempt: the corrected password turns white again while
    // the address is now marked.
    EXPECT_EQ(cell().signUpPassword2->colors.normalColor, white);
    EXPECT_EQ(cell().signUpEmail->colors.normalColor, lightRed);
    EXPECT_FALSE(cell().panelTerm->activeSelf());
    cell().signUpEmail->SetText("ana@example.com");
    cell().CreateAccount();
    EXPECT_TRUE(cell().panelTerm->activeSelf());
    Frames(2);
    EXPECT_TRUE(Sent("cadastrarUsuario.php").empty());  // the term comes first
}

TEST_F(CellController, StartUpWithAClassCodeButNoRememberedLogin) {
    // The callback stores these preferences ahead of the controller's start-up, which reads them.
    Start(0, false, [](mv::Engine& e) {
        e.prefs().SetInt(keys::rememberMe, 0);
        e.prefs().SetString(keys::codigoturma, "TURMA42");
    });
    EXPECT_EQ(cell().loginClassCode->text(), "TURMA42");
    EXPECT_EQ(cell().loginEmail->text(), "");
    Frames(3);
    // A class code alone fills its own field but doesn't start a login; that takes a remembered
    // one.
    EXPECT_TRUE(Sent("checarLogin_v3.php").empty());
    EXPECT_EQ(cell().progressBarText->text, "Login to save your progress");
}

TEST_F(CellController, ReturnFromAMissionRestoresTheLoggedInView) {
    // Sets up the state a mission leaves behind: a remembered login, the flag that asks for a
    // restore, and a record that is still logged in with its progress.
    Start(1, false, [](mv::Engine& e) {
        e.prefs().SetInt(keys::rememberMe, 1);
        e.prefs().SetString(keys::email, "ana@example.com");
        e.credentials().Write(keys::senha, "segredo1");
        e.prefs().SetInt(keys::restoreProgress, 1);
        auto* record = Manager::instance.get();
        record->nomeUsuario = "Ana";
        record->loggedIn = record->progressDownloaded = true;
        record->progressoModulos[2].progresso = {1, 0, 85.5, 70};
    });
    EXPECT_EQ(engine().prefs().GetInt(keys::restoreProgress), 0);
    EXPECT_TRUE(cell().manager->loggedIn);
    EXPECT_EQ(cell().loggedTxt->text, "Logado como Ana");
    // 5 of 59 entries is 8.47 percent, shown with one decimal as 8.5. The bar below holds the same
    // share as a fraction, about 0.0847.
    EXPECT_EQ(cell().progressBarText->text, "Ana - progresso : 8.5%");
    EXPECT_EQ(cell().loginPassword->text(), "segredo1");
    Seconds(0.2);  // the deferred refresh puts the bar back after the start-up reset
    EXPECT_NEAR(cell().progressBar->size(), 5.0f / 59.0f, 1e-6);
    EXPECT_EQ(Sent("checarLogin_v3.php").size(), 1u);  // and the login is asked for again
}

TEST_F(CellController, ALoginWithoutRememberMeSurvivesALanguageChange) {
    Start();
    auto* record = Manager::instance.get();
    record->nomeUsuario = "Ana";
    record->loggedIn = record->progressDownloaded = true;
    record->progressoModulos[2].progresso = {1, 0, 85.5, 70};
    // No remembered login is stored, only the user id, so the view after the language change can
    // come from nothing but the surviving record.
    engine().prefs().SetString(keys::idUsuario, "57");
    cell().SelectLanguage(2);
    Frames(2);
    // The remaining checks read texts of the Spanish scene, so they make sense only once that
    // scene is the active one.
    ASSERT_EQ(engine().scenes().activeSceneIndex(), 6);
    EXPECT_EQ(cell().loggedTxt->text, "Conectado como Ana");
    EXPECT_EQ(cell().progressBarText->text, "Ana - progreso : 8.5%");
    EXPECT_TRUE(cell().logoutPanelObjs[0]->activeSelf());
    EXPECT_FALSE(cell().loginPanelObjs[0]->activeSelf());
    EXPECT_TRUE(Sent("checarLogin_v3.php").empty());  // nothing remembered: no server login
}

TEST_F(CellController, TheAssessmentHandOverRestoresTheCameraPose) {
    Start();
    // Without this, OpenAssessment would show the login panel instead of leaving the scene.
    Manager::instance->loggedIn = true;
    TapObject("MITOCONDRIA");
    // Gives the focus on the tapped object time to take hold before the pose is recorded.
    Seconds(1.5);
    ASSERT_EQ(cell().selectedIndex, MITOCHONDIA);
    const glm::vec3 pos = orbit().transform().position();
    const glm::vec3 ang = orbit().transform().eulerAngles();
    // The orbit's own angles and distance are recorded next to the transform, because both have to
    // come back for the view to be restored.
    const float x = orbit().x, y = orbit().y, distance = orbit().distance;
    cell().OpenAssessment();
    EXPECT_EQ(Manager::instance->currentModuleId, MITOCHONDIA);
    EXPECT_EQ(Manager::instance->currentModuleName, "Mitochondria");
    Frames(1);
    ASSERT_EQ(engine().scenes().activeSceneIndex(), 3);
    // The pose travels through the preferences, as the cell scene with its camera is unloaded
    // during the assessment.
    EXPECT_FLOAT_EQ(engine().prefs().GetFloat(keys::posZ), pos.z);

    engine().scenes().LoadScene(1);
    Frames(2);
    EXPECT_EQ(cell().selectedIndex, MITOCHONDIA);
    ASSERT_TRUE(cell().objFocused);
    EXPECT_EQ(cell().objFocused->gameObject().name, "MITOCONDRIA");
    // Position may differ by 0.001 and angles by 0.01, which allows for rounding when the pose is
    // rebuilt. The orbit's own values must match as floats.
    EXPECT_NEAR(glm::distance(orbit().transform().position(), pos), 0.0f, 1e-3);
    EXPECT_NEAR(glm::distance(orbit().transform().eulerAngles(), ang), 0.0f, 1e-2);
    EXPECT_FLOAT_EQ(orbit().x, x);
    EXPECT_FLOAT_EQ(orbit().y, y);
    EXPECT_FLOAT_EQ(orbit().distance, distance);
    // The flag works once: it is cleared after the pose has been restored.
    EXPECT_EQ(engine().prefs().GetInt(keys::fromAssessment), 0);
}

}  // namespace
}  // namespace moravel::testing
