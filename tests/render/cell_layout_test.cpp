// The cell scene's controls laid out at desktop, tablet, phone and large screen sizes: no two
// controls that are shown together overlap, and the side menu and the content panel's close
// button leave the controls beside them whole.
#include "render/render_fixture.h"

#include "app/app.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "support/loopback.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace mv::test {
namespace {

class CellLayoutTest : public ::testing::TestWithParam<glm::ivec2> {
protected:
    void SetUp() override {
        UseOffscreenVideoWithoutDisplay();
        std::random_device rd;
        root_ = std::filesystem::temp_directory_path() / ("moravel-layout-" + std::to_string(rd()));
        std::filesystem::create_directories(root_ / "data");
        const std::string closed =
            "http://127.0.0.1:" + std::to_string(moravel::testsupport::UnusedLoopbackPort()) + "/";
        std::ofstream(root_ / "settings.json")
            << "{\"serverURL\": \"" << closed << "Moravel/webservices/\", "
            << "\"probeURL\": \"" << closed << "\", \"analyticsBaseURL\": \"" << closed << "analytics/\"}";
        const glm::ivec2 size = GetParam();
        moravel::AppOptions o;
        o.dataDir = (root_ / "data").string();
        o.contentDir = MORAVEL_SOURCE_DIR "/content";
        o.settingsFile = (root_ / "settings.json").string();
        o.deviceLanguage = "en";
        o.width = size.x;
        o.height = size.y;
        SdlOptions sdl;
        sdl.width = size.x;
        sdl.height = size.y;
        sdl.vsync = false;
        sdl.fixedStep = true;
        sdl.contentDir = o.contentDir;
        auto backend = std::make_unique<SdlBackend>(sdl);
        std::string error;
        ASSERT_TRUE(backend->Start(error)) << error;
        app_ = std::make_unique<moravel::App>(o, std::move(backend));
        engine().scenes().LoadScene(1);
        for (int i = 0; i < 10 && engine().scenes().activeSceneIndex() != 1; ++i) engine().Frame();
        ASSERT_EQ(engine().scenes().activeSceneIndex(), 1);
        Frames(5);
    }
    void TearDown() override {
        app_.reset();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    Engine& engine() { return app_->engine(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine().Frame();
    }
    void Show(const std::string& name) {
        GameObject* object = engine().scenes().FindIncludingInactive(name);
        ASSERT_NE(object, nullptr) << name;
        object->SetActive(true);
    }
    void Click(const std::string& name) {
        GameObject* object = engine().scenes().Find(name);
        ASSERT_NE(object, nullptr) << name;
        auto* button = object->GetComponent<Button>();
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(engine().canvas().Click(*button)) << name << ": " << engine().canvas().lastClickFailure();
        Frames(40);  // the menu's slide and the view's shift
    }

    // The screen rectangles of the named objects that are shown; hidden ones are left out.
    struct Shown {
        std::string name;
        glm::vec4 rect;
    };
    std::vector<Shown> Rects(const std::vector<std::string>& names) {
        std::vector<Shown> out;
        for (const auto& name : names) {
            GameObject* object = engine().scenes().Find(name);
            auto* rect = object ? object->GetComponent<RectTransform>() : nullptr;
            if (rect && object->activeInHierarchy()) out.push_back({name, engine().canvas().ScreenRect(*rect)});
        }
        return out;
    }
    // Rectangles touching at an edge do not overlap; half a pixel absorbs rounding.
    static bool Overlap(glm::vec4 a, glm::vec4 b) {
        return a.x + a.z > b.x + 0.5f && b.x + b.z > a.x + 0.5f && a.y + a.w > b.y + 0.5f && b.y + b.w > a.y + 0.5f;
    }
    static void ExpectApart(const std::vector<Shown>& a, const std::vector<Shown>& b) {
        for (const auto& x : a)
            for (const auto& y : b) {
                if (x.name == y.name) continue;
                EXPECT_FALSE(Overlap(x.rect, y.rect)) << x.name << " overlaps " << y.name;
            }
    }

    std::filesystem::path root_;
    std::unique_ptr<moravel::App> app_;
};

// The top row, the explorer's column with all five buttons and the course strip.
const std::vector<std::string> kHud = {"OpenMenu",           "OpenLoginPanel",    "SignUpEntry", "SelectLanguage(0)",
                                       "SelectLanguage(1)",  "SelectLanguage(2)", "ShowHelp",    "ShowCredits",
                                       "ChangeMovementMode", "rulerBtnIcon",      "halfBtnIcon", "courseProgressRect"};
const std::vector<std::string> kLanguages = {"SelectLanguage(0)", "SelectLanguage(1)", "SelectLanguage(2)"};

TEST_P(CellLayoutTest, ControlsShownTogetherDoNotOverlap) {
    // The ruler and cut-open buttons come with a focused organelle.
    Show("rulerBtnIcon");
    Show("halfBtnIcon");
    Frames(1);
    const auto hud = Rects(kHud);
    EXPECT_EQ(hud.size(), kHud.size());
    ExpectApart(hud, hud);

    Show("contentMainPanel");
    Frames(1);
    ExpectApart(Rects({"CloseContent"}), Rects(kLanguages));
}

TEST_P(CellLayoutTest, SideMenuCoversNoControlItLeavesShown) {
    Click("OpenMenu");
    const auto menu = Rects({"menuObj"});
    ASSERT_EQ(menu.size(), 1u);
    ExpectApart(menu, Rects(kHud));
    Click("CloseMenu");
    EXPECT_EQ(Rects({"OpenLoginPanel", "SignUpEntry"}).size(), 2u) << "closing the menu gives the entries back";
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, CellLayoutTest,
                         ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(1024, 768), glm::ivec2(720, 1280),
                                           glm::ivec2(2560, 1440)),
                         [](const auto& info) {
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

}  // namespace
}  // namespace mv::test
