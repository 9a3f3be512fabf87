// The legacy explorer's immediate-mode buttons and pages at twice the text size, in each
// language, on a desktop window and on a phone held upright: every text the GUI draws, laid
// out with the real font at the size it is drawn, fits the box it is drawn in; the buttons
// and icons neither overlap one another nor the information panel, and stay on the screen.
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
#include "platform/ui/rect_transform.h"
#include "shell/scene_index.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <cmath>
#include <functional>
#include <tuple>
#include <vector>

namespace mv::test {
namespace {

using Case = std::tuple<glm::ivec2, int>;  // screen, language

class LegacyGuiTextSize : public OffscreenAppTest<Case> {
protected:
    void SetUp() override {
        static const char* const codes[] = {"en", "pt", "es"};
        StartApp(std::get<0>(GetParam()), 200, codes[std::get<1>(GetParam())]);
        std::string error;
        ASSERT_TRUE(fonts_.Open(MORAVEL_SOURCE_DIR "/content", error)) << error;
        // The start goes on to the course by itself; the explorer is opened from there.
        Frames(240);
        ASSERT_TRUE(LoadScene(moravel::Index(moravel::SceneIndex::LegacyExplorer)));
        for (const auto& root : engine().scenes().roots()) {
            if (!orbit_) orbit_ = root->GetComponent<moravel::MouseOrbitOldVersion>();
            Visit(*root, [this](GameObject& o) {
                auto* focus = o.GetComponent<moravel::FocusOrganeleOldVersion>();
                if (focus && !focusable_ && o.activeInHierarchy() && focus->otherModel && !focus->measureObjects.empty())
                    focusable_ = focus;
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
        if (GameObject* panel = orbit_->infoPanel.get(); panel && panel->activeInHierarchy())
            boxes.push_back(engine().canvas().ScreenRect(*panel->GetComponent<RectTransform>()));
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(LayoutProbe::Overlap(boxes[i], boxes[j]))
                    << where << ": boxes " << i << " and " << j << " overlap (" << boxes[i].x << "," << boxes[i].y
                    << " " << boxes[i].z << "x" << boxes[i].w << " and " << boxes[j].x << "," << boxes[j].y << " "
                    << boxes[j].z << "x" << boxes[j].w << ")";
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
};

TEST_P(LegacyGuiTextSize, ButtonsAndPagesFitAtTwiceTheTextSize) {
    ASSERT_FLOAT_EQ(engine().gui().textScale(), 2.0f);
    Judge("as it starts", true);

    // An organelle focused by a tap: the information beside the view, the full-view button and
    // the ruler and half-model icons over the view.
    ASSERT_NE(focusable_, nullptr) << "no organelle with measures and a half model";
    focusable_->OnPointerDown();
    focusable_->OnPointerUpAsButton();
    Frames(180);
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

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    const auto [screen, language] = info.param;
    const char* const languages[] = {"en", "pt", "es"};
    return std::to_string(screen.x) + "x" + std::to_string(screen.y) + "_" + languages[language];
}

INSTANTIATE_TEST_SUITE_P(ScreensLanguages, LegacyGuiTextSize,
                         ::testing::Combine(::testing::Values(glm::ivec2(1280, 720), glm::ivec2(720, 1280)),
                                            ::testing::Values(0, 1, 2)),
                         CaseName);

}  // namespace
}  // namespace mv::test
