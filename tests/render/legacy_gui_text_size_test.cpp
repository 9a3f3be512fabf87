// The legacy explorer's immediate-mode buttons and pages at twice the text size, in each
// language, on a desktop window and on a phone held upright: every text the GUI draws, laid
// out with the real font at the size it is drawn, fits the box it is drawn in; the buttons
// and icons neither overlap one another nor the information panel, and stay on the screen.
// The information panel, at the authored and at twice the text size, holds the longest
// organelle's description and the banners with whole words.
#include "render/offscreen_app.h"

#include "explorer/legacy/focus_organele_old_version.h"
#include "explorer/legacy/manager_old_version.h"
#include "explorer/legacy/mouse_orbit_old_version.h"
#include "platform/backend/backend.h"
#include "platform/backend/gl/font_library.h"
#include "platform/backend/gl/styled_text.h"
#include "platform/backend/gl/text_layout.h"
#include "platform/ui/canvas.h"
#include "platform/ui/gui.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "shell/scene_index.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <cmath>
#include <functional>
#include <sstream>
#include <tuple>
#include <vector>

namespace mv::test {
namespace {

using Case = std::tuple<glm::ivec2, int, int>;  // screen, language, text size (percent)

class LegacyGuiTextSize : public OffscreenAppTest<Case> {
protected:
    void SetUp() override {
        static const char* const codes[] = {"en", "pt", "es"};
        StartApp(std::get<0>(GetParam()), std::get<2>(GetParam()), codes[std::get<1>(GetParam())]);
        std::string error;
        ASSERT_TRUE(fonts_.Open(MORAVEL_SOURCE_DIR "/content", error)) << error;
        ASSERT_TRUE(probe_->OpenFonts(error)) << error;
        // The start goes on to the course by itself; the explorer is opened from there.
        Frames(240);
        ASSERT_TRUE(LoadScene(moravel::Index(moravel::SceneIndex::LegacyExplorer)));
        for (const auto& root : engine().scenes().roots()) {
            if (!orbit_) orbit_ = root->GetComponent<moravel::MouseOrbitOldVersion>();
            Visit(*root, [this](GameObject& o) {
                auto* focus = o.GetComponent<moravel::FocusOrganeleOldVersion>();
                if (focus && !focusable_ && o.activeInHierarchy() && focus->otherModel && !focus->measureObjects.empty())
                    focusable_ = focus;
                if (focus && !longest_ && o.activeInHierarchy() && focus->id == moravel::ORGANELA::MITOCONDRIA)
                    longest_ = focus;
            });
        }
        ASSERT_NE(orbit_, nullptr);
    }

    static void Visit(GameObject& o, const std::function<void(GameObject&)>& f) {
        f(o);
        for (const auto& child : o.transform.children()) Visit(*child, f);
    }

    // The GUI's texts fit their boxes; with `buttons`, its boxes (plates and icons) are apart
    // from one another and from the information panel, and all on the screen.
    void Judge(const std::string& where, bool buttons) {
        Shot(where);
        const auto& items = engine().gui().items();
        std::vector<glm::vec4> boxes;
        int texts = 0;
        for (const DrawUiItem& item : items) {
            if (item.kind == DrawUiItem::Kind::Rect) continue;  // the focus ring
            const std::string what = where + ": \"" + item.text + "\"";
            if (item.kind == DrawUiItem::Kind::Text) {
                ++texts;
                const auto chars = StyleRichText(item.text, glm::vec4(1.0f), item.bold);
                const TextStyle style{static_cast<int>(std::lround(item.fontSize)), item.alignment, item.wrap};
                const glm::vec2 size = LayoutText(chars, style, {item.rect.z, 100000.0f}, fonts_).size;
                EXPECT_LE(size.x, item.rect.z + 1.0f) << what << " spills sideways";
                EXPECT_LE(size.y, item.rect.w + 1.0f) << what << " clips (" << size.y << " px in " << item.rect.w << ")";
            }
            // A page that scrolls shows its text through its clip, which stays on the screen.
            const glm::vec4 r = item.clip.z > 0 ? item.clip : item.rect;
            EXPECT_GE(r.x, -0.5f) << what << " leaves the screen";
            EXPECT_GE(r.y, -0.5f) << what << " leaves the screen";
            EXPECT_LE(r.x + r.z, Screen().x + 0.5f) << what << " leaves the screen";
            EXPECT_LE(r.y + r.w, Screen().y + 0.5f) << what << " leaves the screen";
            if (std::find(boxes.begin(), boxes.end(), r) == boxes.end()) boxes.push_back(r);
        }
        EXPECT_GT(texts, 0) << where;
        if (!buttons) return;
        if (GameObject* panel = orbit_->infoPanel.get(); panel && panel->activeInHierarchy()) {
            // The canvas counts from the bottom, the GUI from the top.
            glm::vec4 r = engine().canvas().ScreenRect(*panel->GetComponent<RectTransform>());
            r.y = Screen().y - r.y - r.w;
            boxes.push_back(r);
        }
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(LayoutProbe::Overlap(boxes[i], boxes[j]))
                    << where << ": boxes " << i << " and " << j << " overlap (" << boxes[i].x << "," << boxes[i].y
                    << " " << boxes[i].z << "x" << boxes[i].w << " and " << boxes[j].x << "," << boxes[j].y << " "
                    << boxes[j].z << "x" << boxes[j].w << ")";
    }

    // The information panel's texts, laid out with the real font at the size they are drawn,
    // fit their boxes and break no word; they stay inside the panel across, and inside the
    // list's content up and down (so scrolling reaches all of them), apart from one another.
    // Returns the texts judged.
    std::vector<std::string> JudgeInfo(const std::string& where) {
        Shot(where);
        std::vector<std::string> texts;
        GameObject* panel = orbit_->infoPanel.get();
        GameObject* list = (orbit_->device == "iPhone" ? orbit_->infoScrollList_iPhone : orbit_->infoScrollList).get();
        EXPECT_TRUE(panel && list && panel->activeInHierarchy()) << where << ": the information is not shown";
        if (!panel || !list || !panel->activeInHierarchy()) return texts;
        const glm::vec4 frame = engine().canvas().ScreenRect(*panel->GetComponent<RectTransform>());
        const glm::vec4 content = engine().canvas().ScreenRect(*list->GetComponent<RectTransform>());
        EXPECT_TRUE(frame.x >= -0.5f && frame.y >= -0.5f && frame.x + frame.z <= Screen().x + 0.5f &&
                    frame.y + frame.w <= Screen().y + 0.5f)
            << where << ": the panel leaves the screen";
        const float scale = engine().canvas().scaleFactor();
        const auto leaves = probe_->Leaves(*panel);
        for (const Leaf& leaf : leaves) {
            const std::string what = where + ": " + leaf.name;
            EXPECT_GE(leaf.rect.x, frame.x - 0.5f) << what << " leaves the panel on the left";
            EXPECT_LE(leaf.rect.x + leaf.rect.z, frame.x + frame.z + 0.5f) << what << " leaves the panel on the right";
            EXPECT_GE(leaf.rect.y, content.y - 0.5f) << what << " runs past the list's end, out of scrolling's reach";
            EXPECT_LE(leaf.rect.y + leaf.rect.w, content.y + content.w + 0.5f) << what << " starts above the list";
            if (!leaf.label) continue;
            texts.push_back(leaf.label->text);
            const glm::vec2 box(leaf.rect.z / scale, leaf.rect.w / scale);
            const glm::vec2 size = probe_->TextSize(*leaf.label, box);
            EXPECT_LE(size.y, box.y + 1.0f) << what << " clips its text (" << size.y << " units in " << box.y << ")";
            EXPECT_LE(size.x, box.x + 1.0f) << what << " spills sideways";
            std::istringstream words(leaf.label->text);
            for (std::string word; words >> word;)
                EXPECT_LE(WordWidth(*leaf.label, word), box.x + 1.0f)
                    << what << " breaks \"" << word << "\" (a box " << box.x << " units wide)";
        }
        for (std::size_t i = 0; i < leaves.size(); ++i)
            for (std::size_t j = i + 1; j < leaves.size(); ++j)
                EXPECT_FALSE(LayoutProbe::Overlap(leaves[i].visible, leaves[j].visible))
                    << where << ": " << leaves[i].name << " overlaps " << leaves[j].name;
        return texts;
    }

    // Canvas units a word takes on one line at the size the label draws it.
    float WordWidth(const Label& label, const std::string& word) {
        const auto chars = StyleRichText(word, glm::vec4(1.0f), label.bold);
        const TextStyle style{static_cast<int>(std::lround(label.fontSize * engine().canvas().textScale)),
                              TextAnchor::UpperLeft, false};
        return LayoutText(chars, style, {100000.0f, 100000.0f}, fonts_).size.x;
    }

    // A tap on an organelle, as the learner's finger or mouse gives it, and the view's squeeze.
    void Tap(moravel::FocusOrganeleOldVersion& organelle) {
        organelle.OnPointerDown();
        organelle.OnPointerUpAsButton();
        Frames(180);
    }

    // With MORAVEL_SHOTS set, each state judged is also written there as a PNG for review.
    void Shot(const std::string& where) {
        const char* dir = std::getenv("MORAVEL_SHOTS");
        if (!dir) return;
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        name = "legacy-" + name.substr(name.rfind('/') + 1) + "-" + where;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        std::filesystem::create_directories(dir);
        engine().backend().SaveScreenshot(std::string(dir) + "/" + name + ".png");
    }

    FontLibrary fonts_;
    moravel::MouseOrbitOldVersion* orbit_ = nullptr;
    moravel::FocusOrganeleOldVersion* focusable_ = nullptr;
    moravel::FocusOrganeleOldVersion* longest_ = nullptr;  // the longest description, in every language
};

class LegacyInfoPanel : public LegacyGuiTextSize {};

TEST_P(LegacyGuiTextSize, ButtonsAndPagesFitAtTwiceTheTextSize) {
    ASSERT_FLOAT_EQ(engine().gui().textScale(), 2.0f);
    Judge("as it starts", true);

    // An organelle focused by a tap: the information beside the view, the full-view button and
    // the ruler and half-model icons over the view.
    ASSERT_NE(focusable_, nullptr) << "no organelle with measures and a half model";
    Tap(*focusable_);
    ASSERT_TRUE(orbit_->showFullscreenBtn);
    Judge("with an organelle's information", true);
    // Full view: the icons on the whole width.
    orbit_->showFullscreenBtn = false;
    orbit_->HideInfo();
    Frames(90);
    Judge("in full view", true);

    orbit_->showHelp = true;
    Frames(1);
    Judge("with help", false);
    orbit_->showHelp = false;
    orbit_->showCredits = true;
    Frames(1);
    Judge("with the credits", false);
}

// The first request for information shows the Talvex banner over the description, the tenth
// the Fennor one; a request between them the description alone.
TEST_P(LegacyInfoPanel, TheLongestDescriptionAndTheBannersFitWithWholeWords) {
    ASSERT_NE(longest_, nullptr) << "no mitochondrion to focus";
    auto* manager = orbit_->manager.get();
    ASSERT_NE(manager, nullptr);
    const int lang = std::get<1>(GetParam());
    const std::string& talvex = orbit_->texts[lang].talvexBanner;
    const std::string& fennor = orbit_->texts[lang].fennorBanner;
    const std::array descriptions{&orbit_->descriptionsEN, &orbit_->descriptions, &orbit_->descriptionsES};
    ASSERT_FALSE(talvex.empty());
    ASSERT_FALSE(fennor.empty());
    const std::vector<std::pair<int, std::string>> requests = {{0, talvex}, {1, ""}, {10, fennor}};
    for (const auto& [request, banner] : requests) {
        manager->nClicks = request - 1;
        Tap(*longest_);
        const std::string where = "information at request " + std::to_string(request);
        const auto texts = JudgeInfo(where);
        ASSERT_EQ(texts.size(), banner.empty() ? 1u : 2u) << where;
        if (!banner.empty()) EXPECT_EQ(texts.front(), banner) << where;
        EXPECT_EQ(texts.back(), descriptions[lang]->at(static_cast<int>(longest_->id))) << where;
        if (std::get<2>(GetParam()) > 100) Judge(where, true);
        // Back to the whole view, as its button does, for the next request.
        orbit_->showFullscreenBtn = false;
        orbit_->HideInfo();
        Frames(90);
    }
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    const auto [screen, language, percent] = info.param;
    const char* const languages[] = {"en", "pt", "es"};
    return std::to_string(screen.x) + "x" + std::to_string(screen.y) + "_" + languages[language] + "_" +
           std::to_string(percent);
}

const auto kScreens = ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(720, 1280));
const auto kLanguages = ::testing::Values(0, 1, 2);

INSTANTIATE_TEST_SUITE_P(ScreensLanguages, LegacyGuiTextSize,
                         ::testing::Combine(kScreens, kLanguages, ::testing::Values(200)), CaseName);
INSTANTIATE_TEST_SUITE_P(ScreensLanguagesSizes, LegacyInfoPanel,
                         ::testing::Combine(kScreens, kLanguages, ::testing::Values(100, 200)), CaseName);

}  // namespace
}  // namespace mv::test
