// The cell scene's controls laid out at desktop, tablet, phone and large screen sizes: no two
// controls that are shown together overlap, and the side menu and the content panel's close
// button leave the controls beside them whole. On every screen the shorter side holds the
// 720-unit reference, so text and targets keep their sizes on a portrait phone, and every
// panel fits the screen with its text and controls apart.
#include "render/offscreen_app.h"

#include "app/app.h"
#include "explorer/mouse_orbit.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_list.h"
#include "platform/ui/selectable.h"
#include "shell/scene_index.h"

#include <string>
#include <vector>

namespace mv::test {
namespace {

// The cell scene of a language on a screen of a size, at a text size (percent).
template <class Param>
class CellSceneAt : public OffscreenAppTest<Param> {
protected:
    using OffscreenAppTest<Param>::engine;
    using OffscreenAppTest<Param>::Frames;
    using OffscreenAppTest<Param>::Screen;
    using OffscreenAppTest<Param>::probe_;
    void Open(glm::ivec2 size, int language, int textScale) {
        this->StartApp(size, textScale, "en");
        ASSERT_TRUE(this->LoadScene(moravel::CellSceneIndex(language)));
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
    static bool Overlap(glm::vec4 a, glm::vec4 b) { return LayoutProbe::Overlap(a, b); }
    void ExpectOnScreen(const std::vector<Shown>& shown) {
        for (const auto& s : shown) {
            EXPECT_GE(s.rect.x, -0.5f) << s.name;
            EXPECT_GE(s.rect.y, -0.5f) << s.name;
            EXPECT_LE(s.rect.x + s.rect.z, Screen().x + 0.5f) << s.name;
            EXPECT_LE(s.rect.y + s.rect.w, Screen().y + 0.5f) << s.name;
        }
    }
    static void ExpectApart(const std::vector<Shown>& a, const std::vector<Shown>& b) {
        for (const auto& x : a)
            for (const auto& y : b) {
                if (x.name == y.name) continue;
                EXPECT_FALSE(Overlap(x.rect, y.rect)) << x.name << " overlaps " << y.name;
            }
    }

    std::vector<Leaf> Leaves(GameObject& object) { return probe_->Leaves(object); }
    // Pixels of a canvas unit as the UX sizes count them, whichever way the screen is turned:
    // the longer side holds 1280 units and the shorter 720.
    float Unit() {
        const glm::vec2 s = Screen();
        return std::min(std::max(s.x, s.y) / 1280.0f, std::min(s.x, s.y) / 720.0f);
    }

};

class CellLayoutTest : public CellSceneAt<glm::ivec2> {
protected:
    void SetUp() override { Open(GetParam(), 0, 100); }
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

TEST_P(CellLayoutTest, ShorterSideHoldsTheReferenceSoSizesHoldInBothOrientations) {
    EXPECT_NEAR(engine().canvas().scaleFactor(), Unit(), 1e-4f);
    const glm::vec2 canvas = engine().canvas().size();
    EXPECT_GE(std::min(canvas.x, canvas.y), 720.0f - 0.5f);
    EXPECT_GE(std::max(canvas.x, canvas.y), 1280.0f - 0.5f);
}

// The view with an organelle focused: the plate, the module buttons and the module's box come
// in beside the top row, the explorer's column and the course strip.
TEST_P(CellLayoutTest, FocusedViewKeepsEveryControlApartAndOnScreen) {
    for (const char* name : {"rulerBtnIcon", "halfBtnIcon", "infoPanel", "moduleButtons", "moduleProgressRect"})
        Show(name);
    Frames(1);
    std::vector<std::string> names = kHud;
    for (const char* name : {"infoPanel", "moduleButtons", "moduleProgressRect"}) names.push_back(name);
    const auto shown = Rects(names);
    EXPECT_EQ(shown.size(), names.size());
    ExpectApart(shown, shown);
    ExpectOnScreen(shown);
}

// Each panel as a learner opens it: on screen, its texts at least 22 units (11 pt) tall as the
// device shows them, and no text or control over another.
TEST_P(CellLayoutTest, EveryPanelFitsTheScreenWithItsTextsAndControlsApart) {
    const std::vector<std::vector<std::string>> panels = {
        {"loginPanel", "click createButton"},
        {"panelTerm"},
        {"panelMissions", "missionInfo[1]"},
        {"rankingPanel"},
        {"panelPeerLocked"},
        {"reloadPanel"},
        {"challengeMainPanel"},
        {"helpPanel"},
        {"creditsPanel"},
        {"contentMainPanel", "contentPanels[5]"},
    };
    for (const auto& names : panels) {
        SCOPED_TRACE(names.front());
        for (const auto& name : names)
            if (name.rfind("click ", 0) == 0) Click(name.substr(6));
            else Show(name);
        Frames(1);
        const std::vector<Leaf> leaves = Leaves(*engine().scenes().Find(names.front()));
        EXPECT_FALSE(leaves.empty());
        for (const auto& leaf : leaves) {
            EXPECT_GE(leaf.rect.x, -0.5f) << leaf.name;
            EXPECT_LE(leaf.rect.x + leaf.rect.z, Screen().x + 0.5f) << leaf.name;
            if (!leaf.scrolled) {
                EXPECT_GE(leaf.rect.y, -0.5f) << leaf.name;
                EXPECT_LE(leaf.rect.y + leaf.rect.w, Screen().y + 0.5f) << leaf.name;
            }
            if (leaf.label) {
                EXPECT_GE(leaf.label->fontSize * engine().canvas().scaleFactor(), 22 * Unit()) << leaf.name;
            }
        }
        for (std::size_t i = 0; i < leaves.size(); ++i)
            for (std::size_t j = i + 1; j < leaves.size(); ++j)
                if (!leaves[i].caption && !leaves[j].caption) {
                    EXPECT_FALSE(Overlap(leaves[i].visible, leaves[j].visible))
                        << leaves[i].name << " overlaps " << leaves[j].name;
                }
        engine().scenes().Find(names.front())->SetActive(false);
    }
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, CellLayoutTest,
                         ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(1024, 768), glm::ivec2(720, 1280),
                                           glm::ivec2(2560, 1440)),
                         [](const auto& info) {
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

// At 200 % text, in each language on a desktop and on a phone held upright, the panels that
// reflow for it hold every text whole: each label's lines, laid out with the real font at the
// drawn size and its box's width, fit its box's height (boxes inside scroll lists included, the
// list scrolls them), and no text or control overlaps another.
class TextSizeLayoutTest : public CellSceneAt<std::tuple<glm::ivec2, int>> {
protected:
    void SetUp() override {
        Open(std::get<0>(GetParam()), std::get<1>(GetParam()), 200);
        std::string error;
        ASSERT_TRUE(probe_->OpenFonts(error)) << error;
    }
    // The numbered badges on a diagram sit at fixed points of the picture; grown with the
    // text they may touch one another (left for the diagrams' own layout), so they are not
    // held against each other here.
    static bool Badge(const Leaf& leaf) {
        return leaf.name.find("Picture[") != std::string::npos && leaf.name.find("]Label[") != std::string::npos;
    }
};

TEST_P(TextSizeLayoutTest, PanelsThatReflowHoldTheirTextsWholeAtTwiceTheSize) {
    ASSERT_FLOAT_EQ(engine().canvas().textScale, 2.0f);
    GameObject* rig = engine().scenes().Find("mouseOrbit");
    ASSERT_NE(rig, nullptr);
    const std::vector<std::vector<std::string>> panels = {
        {"menuObj"},
        {"contentMainPanel", "contentPanels[5]"},
        {"contentMainPanel", "contentPanels[11]"},
        {"infoPanel"},
    };
    for (const auto& names : panels) {
        SCOPED_TRACE(names.back());
        if (names.front() == "infoPanel") {
            // The plate of the organelle with the longest text.
            rig->GetComponent<moravel::MouseOrbit>()->SelectedOrganelle(moravel::ORGANELA::MITOCONDRIA);
            Frames(70);
        } else {
            for (const auto& name : names) Show(name);
            Frames(2);
        }
        const std::vector<Leaf> leaves = Leaves(*engine().scenes().Find(names.front()));
        EXPECT_FALSE(leaves.empty());
        const float scale = engine().canvas().scaleFactor();
        for (const auto& leaf : leaves) {
            EXPECT_GE(leaf.rect.x, -0.5f) << leaf.name;
            EXPECT_LE(leaf.rect.x + leaf.rect.z, Screen().x + 0.5f) << leaf.name;
            if (!leaf.label) continue;
            const float width = leaf.rect.z / scale, height = leaf.rect.w / scale;
            EXPECT_LE(probe_->TextSize(*leaf.label, {width, height}).y, height + 1.0f) << leaf.name << ": " << leaf.label->text;
        }
        for (std::size_t i = 0; i < leaves.size(); ++i)
            for (std::size_t j = i + 1; j < leaves.size(); ++j)
                if (!leaves[i].caption && !leaves[j].caption && !(Badge(leaves[i]) && Badge(leaves[j]))) {
                    EXPECT_FALSE(Overlap(leaves[i].visible, leaves[j].visible))
                        << leaves[i].name << " overlaps " << leaves[j].name;
                }
        for (const auto& name : names) engine().scenes().FindIncludingInactive(name)->SetActive(false);
    }
}

// The focused view at twice the text size: the top row, the explorer's column (which scrolls
// its buttons), the plate, the module box and buttons and the course strip keep apart and on
// screen, however large their captions made them, and the column shows a whole target.
TEST_P(TextSizeLayoutTest, FocusedViewKeepsItsGroupsApartAndOnScreenAtTwiceTheSize) {
    for (const char* name : {"rulerBtnIcon", "halfBtnIcon", "infoPanel", "moduleButtons", "moduleProgressRect"})
        Show(name);
    Frames(1);
    const std::vector<std::string> names = {"OpenMenu",          "OpenLoginPanel",    "SignUpEntry",
                                            "SelectLanguage(0)", "SelectLanguage(1)", "SelectLanguage(2)",
                                            "btnAim",            "infoPanel",         "moduleButtons",
                                            "moduleProgressRect", "courseProgressRect"};
    const auto shown = Rects(names);
    EXPECT_EQ(shown.size(), names.size());
    ExpectApart(shown, shown);
    ExpectOnScreen(shown);
    for (const auto& s : shown) {
        if (s.name == "btnAim")  // a list that shows a whole button at least
            EXPECT_GE(s.rect.w, 88 * Unit() - 0.5f) << s.name << " is shorter than a target";
    }
}

// An organelle focused at twice the text size, as the learner meets it: on a landscape screen
// the plate's window holds its name and lines of its text, the module buttons show their first
// two whole, and part of the 3D view stays free for the organelle. Opening the side menu then
// moves nothing off screen nor onto another group.
TEST_P(TextSizeLayoutTest, FocusedViewKeepsTheOrganelleTheTextAndTwoButtonsInViewWithTheMenuOpenToo) {
    GameObject* rig = engine().scenes().Find("mouseOrbit");
    ASSERT_NE(rig, nullptr);
    rig->GetComponent<moravel::MouseOrbit>()->SelectedOrganelle(moravel::ORGANELA::MITOCONDRIA);
    Frames(80);
    const float scale = engine().canvas().scaleFactor();
    auto rectOf = [&](const std::string& name) {
        GameObject* object = engine().scenes().Find(name);
        EXPECT_NE(object, nullptr) << name;
        return object ? engine().canvas().ScreenRect(*object->GetComponent<RectTransform>()) : glm::vec4(0.0f);
    };
    auto inside = [](glm::vec4 inner, glm::vec4 outer) {
        return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
               inner.x + inner.z <= outer.x + outer.z + 0.5f && inner.y + inner.w <= outer.y + outer.w + 0.5f;
    };
    if (Screen().x < Screen().y) GTEST_SKIP() << "upright the plate and the module buttons span the canvas";
    {
        const glm::vec4 list = rectOf("moduleButtons");
        for (const char* button : {"OpenContent", "ActivityGate(1)"})
            EXPECT_TRUE(inside(rectOf(button), list)) << button << " is not in view";
        // The name and at least three lines of the text at the size they are drawn.
        const glm::vec4 window = rectOf("infoScroll");
        const glm::vec4 title = rectOf("infoTitle");
        const float line = 1.2f * 22 * engine().canvas().textScale;
        EXPECT_GE(window.w / scale, title.w / scale + 3 * line)
            << "the plate's window is " << window.w / scale << " units tall";
        // The organelle is framed in the largest part of the view the panels leave free.
        const glm::vec4 free = rig->GetComponent<moravel::MouseOrbit>()->FreeViewRect();
        EXPECT_GE(free.z * free.w, 0.06f * Screen().x * Screen().y) << "the panels leave little of the view";
    }

    Click("OpenMenu");
    const std::vector<std::string> names = {
        "menuObj",           "infoPanel",         "moduleButtons",     "moduleProgressRect",
        "SelectLanguage(0)", "SelectLanguage(1)", "SelectLanguage(2)", "courseProgressRect"};
    const auto shown = Rects(names);
    EXPECT_EQ(shown.size(), names.size());
    ExpectApart(shown, shown);
    ExpectOnScreen(shown);
}

std::string ScreenAndLanguage(const ::testing::TestParamInfo<std::tuple<glm::ivec2, int>>& info) {
    const glm::ivec2 size = std::get<0>(info.param);
    const char* const languages[] = {"en", "pt", "es"};
    return std::to_string(size.x) + "x" + std::to_string(size.y) + "_" + languages[std::get<1>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(ScreensAndLanguages, TextSizeLayoutTest,
                         ::testing::Combine(::testing::Values(glm::ivec2(1280, 720), glm::ivec2(720, 1280)),
                                            ::testing::Values(0, 1, 2)),
                         ScreenAndLanguage);

}  // namespace
}  // namespace mv::test
