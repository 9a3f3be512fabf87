// Every scene of the app at the authored and at twice the text size, in each language, on a desktop window and on
// a phone held upright: as it starts, and with each of its panels opened in turn (and the
// states listed below that a scene reaches only through its own steps). Every text, laid out
// with the real font at the size it is drawn, fits its box; no text or control overlaps
// another; nothing leaves the screen sideways, nor up or down unless a scroll list holds it.
#include "render/offscreen_app.h"
#include "scenes/course_server_process.h"

#include "explorer/focus_organele.h"
#include "platform/backend/backend.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/selectable.h"
#include "shell/scene_index.h"

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace mv::test {
namespace {

// States whose layouts do not reflow yet: a panel's name (in every scene that has it), or
// "start N" for scene N as it starts. They are left out, and the case says so.
const std::set<std::string> kNotYetReflowed = {};

// States a scene reaches only through its own steps: the objects to show, in order, before
// the state is judged; the last one is the panel judged (a panel holding a list: the list
// scrolls what leaves its view).
// The cell scene's: a fixing game running (the statement, its buttons and the bar, which
// scroll), the explorer's column with the focused organelle's buttons, the module box, the
// module buttons with their marks and grades, the missions' informations, a module's mark in
// the side menu, the reload panel, a challenge with its prompts beside or over their fields,
// and peer review's essay pages and the buttons and notes that come with the server's replies.
const std::vector<std::vector<std::string>> kCellStates = {
    // Peer review: an essay question to answer and a classmate's essay to review, each a page
    // of its sheet.
    {"peerQuestions[0]", "panelAnswerPeerReview"},
    {"peerQuestions[1]", "panelAnswerPeerReview"},
    {"peerQuestionsToReview[0]", "panelReviewPeerReview"},
    {"peerQuestionsToReview[1]", "panelReviewPeerReview"},
    // The stages' buttons and notes that come with the server's replies.
    {"txtCompleted", "buttonSendAnswerAgain", "buttonSendReviewAgain", "btnRestartPeerReview", "panelPeerReview"},
    {"fixingGamesMainPanel", "fixingGamesPanels[11]", "fixingScroll[11]"},
    {"rulerBtnIcon", "halfBtnIcon", "btnAim"},
    {"moduleProgressRect", "moduleProgressAnchor"},
    {"moduleCheckIcons[0]", "moduleCheckIcons[3]", "gradePanels[0]", "gradePanels[1]", "moduleButtons"},
    {"missionInfo[1]", "panelMissions"},
    {"missionInfo[3]", "panelMissions"},
    {"modulesCheck[1]", "menuObj"},
    {"reloadPanel", "reloadScene"},
    {"challengeMainPanel", "challengePanels[3]", "challengeScroll[3]"},
};
// Cell states whose texts still break words across lines: the side menu's rows are as narrow
// as the view's shift.
const std::set<std::string> kWordsNotYetWhole = {"menuObj"};

// The cell scene's focused view at the larger text size: the organelles with the longest names, each focused as a tap
// does, judged with the plate, the module box and buttons and the explorer's column together.
const char* const kFocusedOrganelles[] = {"RETICULO_LISO", "MEMBRANA_PLASMATICA", "MITOCONDRIA"};
const char* const kFocusedView[] = {"infoPanel", "moduleProgressAnchor", "moduleButtons", "btnAim"};

// A mission's end: the way back and the restart under the result, and the upload's status
// in their place; the head-up panel with every button it shows in turn.
std::vector<std::vector<std::string>> MissionStates(const std::string& contentButton) {
    std::vector<std::vector<std::string>> states = {{"BackToCourse", "RestartMission", "missionEndButtons"},
                                                    {"SendDataAgain", "missionEndButtons"}};
    if (contentButton.empty()) states.push_back({"ShowDica", "panelCurrentMission"});
    else states.push_back({"ShowDica", contentButton, "panelCurrentMission"});
    return states;
}
const std::map<int, std::vector<std::vector<std::string>>> kExtraStates = {
    {7, MissionStates("")},
    {10, MissionStates("")},
    {13, MissionStates("")},
    {8, MissionStates("OpenContent(true)")},
    {11, MissionStates("OpenContent(true)")},
    {14, MissionStates("OpenContent(true)")},
    {9, MissionStates("OpenContentREL")},
    {12, MissionStates("OpenContentREL")},
    {15, MissionStates("OpenContentMemb")},
    {1, kCellStates},
    {5, kCellStates},
    {6, kCellStates},
    // The assessment's question panels, judged with the page that scrolls them.
    {3,
     {{"complete_panel", "assessmentScroll"},
      {"memory_panel", "assessmentScroll"},
      {"drag_panel", "assessmentScroll"},
      {"choice_panel", "assessmentScroll"}}},
};

// The scene's language: the cell and mission scenes have their own, the others take the
// device's.
int LanguageOfScene(int index) {
    for (int language = 0; language < 3; ++language) {
        if (moravel::CellSceneIndex(language) == index) return language;
        for (int mission = 1; mission <= moravel::kMissionCount; ++mission)
            if (auto scene = moravel::MissionScene(mission, language); scene && moravel::Index(*scene) == index)
                return language;
    }
    return -1;
}

bool IsCellScene(int index) { return LanguageOfScene(index) >= 0 && moravel::CellSceneIndex(LanguageOfScene(index)) == index; }

// The learner the cell scene logs in, with a class, so the box shows a name and a class.
const std::string kLearnerName = "Maria Aparecida Fernandes", kLearnerEmail = "maria@example.org",
                  kLearnerPassword = "a-long-passphrase", kClassName = "Biologia celular 2";

using Case = std::tuple<int, glm::ivec2, int, int>;  // scene, screen, language, text size (percent)

class TextSizeEveryScene : public OffscreenAppTest<Case> {
protected:
    void SetUp() override {
        const auto [scene, screen, language, percent] = GetParam();
        static const char* const codes[] = {"en", "pt", "es"};
        // The cell scene logs a learner in on the course server, for its logged-in box.
        std::string server;
        if (IsCellScene(scene) && percent > 100) {
            serverFolder_ = MakeClosedFolder("moravel-layout-server-");
            server_ = std::make_unique<moravel::testing::CourseServerProcess>(serverFolder_.string());
            ASSERT_TRUE(server_->ready()) << "the course server did not start; see " << server_->log();
            ASSERT_TRUE(server_->SignUp(kLearnerName, kLearnerEmail, kLearnerPassword));
            classCode_ = server_->CreateClass(kClassName);
            ASSERT_FALSE(classCode_.empty());
            server = server_->BaseURL();
        }
        StartApp(screen, percent, codes[language], server);
        std::string error;
        ASSERT_TRUE(probe_->OpenFonts(error)) << error;
    }

    // One state: the leaves under `roots`, judged together, unless `key` is listed as not
    // reflowing yet.
    // In the cell scene no word breaks across lines that a box as wide as the screen (less its
    // margins) could hold on one.
    void Judge(const std::string& key, const std::string& where, const std::vector<GameObject*>& roots) {
        if (kNotYetReflowed.count(key)) {
            left_.push_back(key);
            return;
        }
        ++states_;
        Shot(where);
        std::vector<Leaf> leaves;
        for (GameObject* root : roots) {
            auto more = probe_->Leaves(*root);
            leaves.insert(leaves.end(), more.begin(), more.end());
        }
        const float scale = engine().canvas().scaleFactor();
        for (const auto& leaf : leaves) {
            const std::string what = where + ": " + leaf.name;
            EXPECT_GE(leaf.rect.x, -0.5f) << what << " leaves the screen on the left";
            EXPECT_LE(leaf.rect.x + leaf.rect.z, Screen().x + 0.5f) << what << " leaves the screen on the right";
            if (!leaf.scrolled) {
                EXPECT_GE(leaf.rect.y, -0.5f) << what << " leaves the screen";
                EXPECT_LE(leaf.rect.y + leaf.rect.w, Screen().y + 0.5f) << what << " leaves the screen";
            }
            if (!leaf.label) continue;
            const glm::vec2 box(leaf.rect.z / scale, leaf.rect.w / scale);
            const glm::vec2 text = probe_->TextSize(*leaf.label, box);
            EXPECT_LE(text.y, box.y + 1.0f) << what << " clips \"" << leaf.label->text << "\" (" << text.y
                                            << " units of text in a box " << box.y << " high)";
            EXPECT_LE(text.x, box.x + 1.0f) << what << " spills \"" << leaf.label->text << "\" sideways (" << text.x
                                            << " units of text in a box " << box.x << " wide)";
            if (wholeWords_ && !kWordsNotYetWhole.count(key))
                for (const auto& word : probe_->SplitWords(*leaf.label, box, Screen().x / scale - 32))
                    ADD_FAILURE() << what << " breaks the word \"" << word << "\" of \"" << leaf.label->text
                                  << "\" across lines in a box " << box.x << " wide";
        }
        for (std::size_t i = 0; i < leaves.size(); ++i)
            for (std::size_t j = i + 1; j < leaves.size(); ++j)
                if (!leaves[i].caption && !leaves[j].caption) {
                    EXPECT_FALSE(LayoutProbe::Overlap(leaves[i].visible, leaves[j].visible))
                        << where << ": " << leaves[i].name << " overlaps " << leaves[j].name;
                }
    }

    // With MORAVEL_SHOTS set, each state judged is also written there as a PNG for review.
    void Shot(const std::string& where) {
        const char* dir = std::getenv("MORAVEL_SHOTS");
        if (!dir) return;
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        name = name.substr(name.rfind('/') + 1) + "-" + where;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        std::filesystem::create_directories(dir);
        engine().backend().SaveScreenshot(std::string(dir) + "/" + name + ".png");
    }

    void TearDown() override {
        OffscreenAppTest<Case>::TearDown();
        server_.reset();
        std::error_code ec;
        if (!serverFolder_.empty()) std::filesystem::remove_all(serverFolder_, ec);
    }

    // Logs the learner in through the login panel, as a learner does; empty once the logged-in
    // box shows, else what went wrong.
    std::string LogIn() {
        auto click = [&](const std::string& name) -> std::string {
            GameObject* object = engine().scenes().Find(name);
            auto* button = object ? object->GetComponent<Button>() : nullptr;
            if (!button) return name + " is not shown";
            if (!engine().canvas().Click(*button)) return name + ": " + engine().canvas().lastClickFailure();
            return "";
        };
        if (std::string failed = click("OpenLoginPanel"); !failed.empty()) return failed;
        Frames(2);
        const std::pair<const char*, std::string> fields[] = {
            {"loginEmail", kLearnerEmail}, {"loginPassword", kLearnerPassword}, {"loginClassCode", classCode_}};
        for (const auto& [name, text] : fields) {
            GameObject* object = engine().scenes().Find(name);
            auto* field = object ? object->GetComponent<InputField>() : nullptr;
            if (!field) return std::string(name) + " is not shown";
            field->SetText(text);
        }
        // The sheet may scroll the send button out of view: pressed as Enter on it does.
        GameObject* send = engine().scenes().Find("Login");
        auto* button = send ? send->GetComponent<Button>() : nullptr;
        if (!button) return "Login is not shown";
        button->onClick.Invoke();
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < until && !engine().scenes().Find("logoutPanelObjs[0]")) engine().Frame();
        Frames(5);
        if (!engine().scenes().Find("logoutPanelObjs[0]")) return "no logged-in box; see " + server_->log();
        // The panel stays open on the learner's data until they close it.
        if (engine().scenes().Find("loginPanel"))
            if (std::string failed = click("CloseLoginPanel"); !failed.empty()) return failed;
        Frames(2);
        return "";
    }

    int states_ = 0;
    bool wholeWords_ = false;
    std::unique_ptr<moravel::testing::CourseServerProcess> server_;
    std::filesystem::path serverFolder_;
    std::string classCode_;
    std::vector<std::string> left_;
};

TEST_P(TextSizeEveryScene, TextsFitAndNothingOverlaps) {
    const int index = std::get<0>(GetParam());
    ASSERT_FLOAT_EQ(engine().canvas().textScale, std::get<3>(GetParam()) / 100.0f);
    if (!LoadScene(index)) GTEST_SKIP() << "the scene moves on by itself";
    const std::string scene = engine().scenes().activeSceneName();
    wholeWords_ = IsCellScene(index);
    std::vector<GameObject*> roots;
    for (const auto& root : engine().scenes().roots()) roots.push_back(root.get());
    Judge("start " + std::to_string(index), scene + " as it starts", roots);

    // Each panel of the scene open on its own: the inactive children of the scene's roots that
    // hold a text or a control.
    std::vector<Ref<GameObject>> panels;
    for (const auto& root : engine().scenes().roots())
        for (const auto& child : root->transform.children())
            if (!child->activeSelf() &&
                (child->GetComponentInChildren<Selectable>() || child->GetComponentInChildren<Label>()))
                panels.push_back(child->ref());
    for (const auto& ref : panels) {
        if (!ref || engine().scenes().activeSceneIndex() != index) break;  // the scene moved on
        ref->SetActive(true);
        engine().Frame();
        if (ref && engine().scenes().activeSceneIndex() == index && ref->activeInHierarchy())
            Judge(ref->name, scene + " with " + ref->name + " open", {ref.get()});
        if (ref) ref->SetActive(false);
        engine().Frame();
    }

    if (auto extra = kExtraStates.find(index); extra != kExtraStates.end())
        for (const auto& names : extra->second) {
            if (engine().scenes().activeSceneIndex() != index) break;
            GameObject* last = nullptr;
            for (const auto& name : names) {
                last = engine().scenes().FindIncludingInactive(name);
                ASSERT_NE(last, nullptr) << name;
                last->SetActive(true);
            }
            Frames(2);
            Judge(names.back(), scene + " with " + names.back() + " shown", {last});
            for (auto it = names.rbegin(); it != names.rend(); ++it)
                if (GameObject* o = engine().scenes().FindIncludingInactive(*it)) o->SetActive(false);
            Frames(1);
        }
    if (wholeWords_ && engine().canvas().textScale > 1.0f)
        for (const char* name : kFocusedOrganelles) {
            if (engine().scenes().activeSceneIndex() != index) break;
            GameObject* organelle = engine().scenes().Find(name);
            ASSERT_NE(organelle, nullptr) << name;
            organelle->GetComponent<moravel::FocusOrganele>()->FocusThisOrganele();
            Frames(80);  // the flight, then the module buttons after their delay
            std::vector<GameObject*> view;
            for (const char* part : kFocusedView)
                if (GameObject* object = engine().scenes().Find(part)) view.push_back(object);
            Judge(std::string("focused ") + name, scene + " with " + name + " focused", view);
        }
    // Logged in, at the larger text size (the authored box holds a name of one line).
    if (wholeWords_ && engine().canvas().textScale > 1.0f) {
        const std::string failed = LogIn();
        ASSERT_EQ(failed, "") << "the login did not show the logged-in box";
        std::vector<GameObject*> top;
        for (const char* part : {"btnMenu", "accountEntries", "SelectLanguage(0)", "SelectLanguage(1)", "SelectLanguage(2)"})
            if (GameObject* object = engine().scenes().Find(part)) top.push_back(object);
        Judge("logged in", scene + " logged in", top);
    }
    if (!left_.empty()) {
        std::string list;
        for (const auto& key : left_) list += (list.empty() ? "" : ", ") + key;
        if (states_ == 0) GTEST_SKIP() << "not reflowing yet: " << list;
        std::cout << "left out, not reflowing yet: " << list << "\n";
    }
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    const auto [scene, screen, language, percent] = info.param;
    const char* const languages[] = {"en", "pt", "es"};
    return "scene" + std::to_string(scene) + "_" + std::to_string(screen.x) + "x" + std::to_string(screen.y) + "_" +
           languages[language] + "_" + std::to_string(percent);
}

// Each scene on both screens at the authored and the largest text size, in its own language
// or, for the scenes without one, in all three.
std::vector<Case> Cases() {
    std::vector<Case> out;
    for (int scene = 0; scene < moravel::kSceneTableSize; ++scene)
        for (glm::ivec2 screen : {glm::ivec2(1280, 720), glm::ivec2(720, 1280)})
            for (int language = 0; language < 3; ++language)
                for (int percent : {100, 200})
                    if (const int own = LanguageOfScene(scene); own < 0 || own == language)
                        out.emplace_back(scene, screen, language, percent);
    return out;
}

INSTANTIATE_TEST_SUITE_P(ScenesScreensLanguages, TextSizeEveryScene, ::testing::ValuesIn(Cases()), CaseName);

}  // namespace
}  // namespace mv::test
