/*
 * Checks the canvas from three sides: where anchored widgets land on the screen, which widget the
 * pointer reaches, and what goes into the draw list. Tests build a small scene from objects with a
 * RectTransform, change it, then ask the engine's one canvas for the result. Pointer tests first
 * set the input state and then dispatch it, since hooks, hover and clicks are read after that
 * dispatch. Coordinates start at the bottom left with y upwards, and the expected numbers assume a
 * 1280 × 720 screen until a test sets another.
 */
#include "platform/ui/canvas.h"

#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scene_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace mv {
namespace {

// Rects are x, y, width, height. The tolerance absorbs float rounding from factors such as 0.8,
// and the streamed index tells which of the four numbers is off.
void ExpectRect(glm::vec4 got, glm::vec4 want) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], 1e-3f) << "component " << i;
}

class CanvasTest : public testing::SceneTest {
protected:
    // The object owns the returned component, so the reference serves only while that object
    // lives. Without a parent the widget is a root, laid out against the whole canvas.
    RectTransform& Widget(const std::string& name, GameObject* parent = nullptr) {
        return *Make(name, parent).AddComponent<RectTransform>();
    }
    Canvas& canvas() { return engine().canvas(); }

    // A stretched panel with insets, a centred child, and a button in the top-right corner.
    void BuildLayout() {
        panel = &Widget("panel");
        // Insets run left, bottom, right, top: on 1280 × 720 the width is 1280 - 257 - 10 = 1013
        // and the height 720 - 2 - 20 = 698.
        panel->Stretch(257, 2, 10, 20);
        child = &Widget("child", &panel->gameObject());
        child->sizeDelta = {200, 100};
        corner = &Widget("corner");
        // With anchors and pivot all in the top-right corner, the anchored position is the gap
        // between the two corners: the left edge is at 1280 - 5 - 50 = 1225, the bottom at 720 - 5
        // - 40 = 675.
        corner->anchorMin = corner->anchorMax = corner->pivot = {1, 1};
        corner->sizeDelta = {50, 40};
        corner->setAnchoredPosition({-5, -5});
    }
    RectTransform *panel = nullptr, *child = nullptr, *corner = nullptr;
};

TEST_F(CanvasTest, AnchoredRectsAt720pAndAt4By3) {
    BuildLayout();
    EXPECT_FLOAT_EQ(canvas().scaleFactor(), 1.0f);
    ExpectRect(canvas().ScreenRect(*panel), {257, 2, 1013, 698});
    // Centred in the panel, not the screen: 257 + 1013 / 2 - 200 / 2 = 663.5, and 2 + 698 / 2 -
    // 100 / 2 = 301.
    ExpectRect(canvas().ScreenRect(*child), {663.5f, 301, 200, 100});
    ExpectRect(canvas().ScreenRect(*corner), {1225, 675, 50, 40});

    SetScreen(1024, 768);  // canvas 1280 × 960 at 0.8 pixels per unit
    EXPECT_FLOAT_EQ(canvas().scaleFactor(), 0.8f);
    EXPECT_EQ(canvas().size(), glm::vec2(1280, 960));
    ExpectRect(canvas().ScreenRect(*panel), glm::vec4(257, 2, 1013, 938) * 0.8f);
    // Only the canvas height grew, by 240 units, so the child's centre rises by half of that: 301
    // + 120 = 421 before scaling.
    ExpectRect(canvas().ScreenRect(*child), glm::vec4(663.5f, 421, 200, 100) * 0.8f);
    ExpectRect(canvas().ScreenRect(*corner), {980, 732, 40, 32});
    EXPECT_EQ(corner->anchoredPosition(), glm::vec2(-5, -5));  // kept across the change

    SetScreen(720, 1280);  // portrait: the 720 × 1280 reference, so a unit keeps its size
    EXPECT_FLOAT_EQ(canvas().scaleFactor(), 1.0f);
    EXPECT_EQ(canvas().size(), glm::vec2(720, 1280));
    ExpectRect(canvas().ScreenRect(*corner), {665, 1235, 50, 40});

    SetScreen(768, 1024);  // a portrait tablet: 960 × 1280 units
    // Width alone would give 768 / 720, above 1; the height ratio 1024 / 1280 = 0.8 is the smaller
    // and decides, which leaves 768 / 0.8 = 960 units across.
    EXPECT_FLOAT_EQ(canvas().scaleFactor(), 0.8f);
    EXPECT_EQ(canvas().size(), glm::vec2(960, 1280));
}

TEST_F(CanvasTest, OffsetsAndLocalPositionMeanWhatTheySay) {
    BuildLayout();
    // The left offset moves the left edge only.
    panel->setOffsetMin({2, panel->offsetMin().y});
    ExpectRect(canvas().ScreenRect(*panel), {2, 2, 1268, 698});
    EXPECT_EQ(panel->offsetMin(), glm::vec2(2, 2));
    // The far offsets are stored as signed distances from the top-right anchor, so insets of 10
    // and 20 read back as negative numbers.
    EXPECT_EQ(panel->offsetMax(), glm::vec2(-10, -20));

    // Local x is measured from the parent's pivot, whatever the anchors.
    child->transform().localPosition.x = 126;
    EXPECT_NEAR(canvas().ScreenRect(*child).x, 2 + 1268 / 2.0f + 126 - 100, 1e-3f);
    EXPECT_NEAR(child->anchoredPosition().x, 126, 1e-4f);
    child->transform().localPosition.x = 800;  // slid off to the right
    EXPECT_GT(canvas().ScreenRect(*child).x, 1280);

    // Scale shrinks around the pivot and is inherited.
    panel->transform().localScale = {0.5f, 0.5f, 1};
    // Back onto the panel's pivot, undoing the 800 above; otherwise the halved scale would also
    // halve that distance and the centre would not stay at 636.
    child->transform().localPosition.x = 0;
    glm::vec4 r = canvas().ScreenRect(*child);
    EXPECT_NEAR(r.z, 100, 1e-3f);
    EXPECT_NEAR(r.x + r.z / 2, 2 + 1268 / 2.0f, 1e-3f);
}

// Counts clicks and the pointer hooks the canvas sends to a widget object.
class PointerLog : public Component {
public:
    int down = 0, up = 0, asButton = 0, enter = 0, exit = 0;
    void OnPointerDown() override { ++down; }
    void OnPointerUp() override { ++up; }
    void OnPointerUpAsButton() override { ++asButton; }
    void OnPointerEnter() override { ++enter; }
    void OnPointerExit() override { ++exit; }
};

class ButtonTest : public CanvasTest {
protected:
    void SetUp() override {
        auto& rt = Widget("Login");
        rt.sizeDelta = {200, 60};  // centred: x 540..740, y 330..390
        rt.gameObject().AddComponent<Image>();
        button = rt.gameObject().AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
        log = rt.gameObject().AddComponent<PointerLog>();
        Awake();
    }
    // One dispatch per call: a press or release is the difference in held between two successive
    // calls, so a test has to pass through both states to get a click.
    void Frame(glm::vec2 at, bool held) {
        Pointer(at, held);
        canvas().DispatchPointer();
    }
    // Ends with the pointer up, so the next tap starts with a fresh press.
    void Tap(glm::vec2 press, glm::vec2 release) {
        Frame(press, true);
        Frame(release, false);
    }
    Button* button = nullptr;
    PointerLog* log = nullptr;
    int clicks = 0;
};

TEST_F(ButtonTest, ClicksOnlyWhenReleasedOverTheButtonItWasPressedOn) {
    Tap({600, 350}, {700, 370});
    EXPECT_EQ(clicks, 1);
    Tap({600, 350}, {900, 350});  // dragged off before release
    EXPECT_EQ(clicks, 1);
    Tap({100, 100}, {600, 350});  // pressed elsewhere
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log->down, 2);
    // The second tap let go outside the button and still counts here: the release goes to the
    // object that took the press. The third tap pressed elsewhere, so it adds neither a down nor
    // an up.
    EXPECT_EQ(log->up, 2);
    EXPECT_EQ(log->asButton, 1);
    EXPECT_GE(log->enter, 1);
    EXPECT_GE(log->exit, 1);

    button->interactable = false;
    Tap({600, 350}, {600, 350});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log->asButton, 2);  // hooks still arrive: a locked button can explain itself
    EXPECT_TRUE(canvas().IsOverUI({600, 350}));
    EXPECT_FALSE(canvas().IsOverUI({100, 100}));
}

// The pointer stays on the button's centre while the canvas changes under it: hover follows
// what is there now, as the pointer-over-UI answer does.
TEST_F(ButtonTest, HoverFollowsWhatChangesUnderAStillPointer) {
    const glm::vec2 at{640, 360};
    auto* image = button->gameObject().GetComponent<Image>();
    Transform& t = button->gameObject().transform;
    auto& cover = Widget("cover");
    cover.sizeDelta = {50, 50};
    cover.gameObject().AddComponent<Image>();
    cover.gameObject().SetActive(false);
    // Captured by reference: the step that adds the group fills it in, and the last step reads it,
    // so their order matters.
    GameObject* group = nullptr;
    struct Step {
        const char* what;
        std::function<void()> change;
        bool over;
    };
    // Steps build on each other and are not reset between rows. The two states alternate from the
    // first row on, which makes 8 enters and 7 exits by the end.
    const Step steps[] = {
        {"still", [] {}, true},
        {"moved away", [&] { t.localPosition.x += 500; }, false},
        {"moved back", [&] { t.localPosition.x -= 500; }, true},
        {"graphic stops taking the pointer", [&] { image->raycastTarget = false; }, false},
        {"graphic takes it again", [&] { image->raycastTarget = true; }, true},
        {"hidden", [&] { button->gameObject().SetActive(false); }, false},
        {"shown", [&] { button->gameObject().SetActive(true); }, true},
        {"covered", [&] { cover.gameObject().SetActive(true); }, false},
        {"uncovered", [&] { cover.gameObject().SetActive(false); }, true},
        {"shrunk off the pointer",
         [&] {
             // Leaves the button at x 660..680, clear of the pointer at 640. The shift of 30
             // stays, so growing back to 200 wide gives 570..770, over the pointer again.
             button->gameObject().GetComponent<RectTransform>()->sizeDelta = {20, 20};
             t.localPosition.x += 30;
         },
         false},
        {"grown back",
         [&] {
             button->gameObject().GetComponent<RectTransform>()->sizeDelta = {200, 60};
         },
         true},
        {"screen doubled: the button leaves the pointer", [&] { SetScreen(2560, 1440); }, false},
        {"screen back", [&] { SetScreen(1280, 720); }, true},
        {"under a group that lets the pointer through",
         [&] {
             group = &Make("group");
             group->AddComponent<CanvasGroup>()->blocksRaycasts = false;
             button->gameObject().transform.SetParent(group);
         },
         false},
        {"group blocks again", [&] { group->GetComponent<CanvasGroup>()->blocksRaycasts = true; }, true},
    };
    int enters = 0, exits = 0;
    bool wasOver = false;
    for (const Step& step : steps) {
        step.change();
        Frame(at, false);
        // Hooks are expected on changes only, so a repeated state would add nothing. An exit is
        // also due when the button has just been hidden.
        enters += step.over && !wasOver;
        exits += !step.over && wasOver;
        wasOver = step.over;
        EXPECT_EQ(button->hovered(), step.over) << step.what;
        // The cover is a UI object too: while it is active the pointer is over the UI although the
        // button under it has lost its hover.
        EXPECT_EQ(canvas().IsPointerOverUI(), step.over || cover.gameObject().activeSelf()) << step.what;
        EXPECT_EQ(log->enter, enters) << step.what;
        EXPECT_EQ(log->exit, exits) << step.what;
    }
}

TEST_F(ButtonTest, ScenarioClickHonoursInteractableAndCover) {
    // Click is asked for a particular button rather than a point. It returns whether the click
    // went through, and after a refusal lastClickFailure holds the reason.
    EXPECT_TRUE(canvas().Click(*button));
    EXPECT_EQ(clicks, 1);

    button->interactable = false;
    EXPECT_FALSE(canvas().Click(*button));
    EXPECT_NE(canvas().lastClickFailure().find("not interactable"), std::string::npos);
    button->interactable = true;

    // A group that is not interactable locks the buttons below it.
    auto& group = *button->gameObject().AddComponent<CanvasGroup>();
    group.interactable = false;
    EXPECT_FALSE(canvas().Click(*button));
    group.interactable = true;

    // Made after the button as another root, so it lies on top; its image takes the pointer
    // although it has no button of its own.
    auto& blocker = Widget("panelBlock");
    blocker.Stretch();
    blocker.gameObject().AddComponent<Image>();
    EXPECT_FALSE(canvas().Click(*button));
    EXPECT_NE(canvas().lastClickFailure().find("covered by panelBlock"), std::string::npos);
    blocker.gameObject().SetActive(false);
    EXPECT_TRUE(canvas().Click(*button));

    button->gameObject().SetActive(false);
    EXPECT_FALSE(canvas().Click(*button));
    // The first click and the one after the blocker was hidden; the refused ones never reached the
    // listener.
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, StateColoursTintTheTargetImage) {
    auto* image = button->gameObject().GetComponent<Image>();
    button->colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    button->colors.disabledColor = {1, 1, 1, 0.25f};
    DrawList list;
    Frame({600, 350}, true);
    canvas().BuildDrawList(list);
    ASSERT_EQ(list.canvas.size(), 1u);
    EXPECT_EQ(list.canvas[0].color, glm::vec4(0.5f, 0.5f, 0.5f, 1));
    // Lets go first, so that the next list shows the disabled colour and not a press still held.
    Frame({600, 350}, false);
    button->interactable = false;
    image->color = {1, 0, 0, 1};
    canvas().BuildDrawList(list);
    // The state colour multiplies the image's own: red times (1, 1, 1, 0.25). Reading index 0
    // again also relies on the build replacing the old list, as appending would leave the grey
    // entry there.
    EXPECT_EQ(list.canvas[0].color, glm::vec4(1, 0, 0, 0.25f));
}

TEST_F(CanvasTest, DrawListKeepsOrderRichTextAndBestFit) {
    auto& back = Widget("back");
    back.Stretch();
    back.gameObject().AddComponent<Image>()->sprite = "ui/panel.png";
    auto& text = Widget("progressBarText", &back.gameObject());
    text.sizeDelta = {400, 50};
    auto* label = text.gameObject().AddComponent<Label>();
    label->text = "Ana: <color=#FF7700>42%</color> <b>done</b>";
    label->fontSize = 20;
    label->bestFit = true;
    label->minFontSize = 12;
    label->maxFontSize = 30;
    auto& hidden = Widget("hidden", &back.gameObject());
    hidden.gameObject().AddComponent<Image>();
    hidden.gameObject().SetActive(false);
    auto& faded = Widget("faded");
    faded.gameObject().AddComponent<CanvasGroup>()->setAlpha(0.5f);
    faded.gameObject().AddComponent<Image>()->color = {1, 1, 1, 0.8f};

    SetScreen(1024, 768);
    DrawList list;
    canvas().BuildDrawList(list);
    // Back, its text, then the faded root: parents before children, roots in the order made. The
    // inactive image adds no entry. The assert stops the test before the indexing below could run
    // past the end.
    ASSERT_EQ(list.canvas.size(), 3u);
    EXPECT_EQ(list.canvas[0].kind, DrawUiItem::Kind::Image);
    EXPECT_EQ(list.canvas[0].sprite, "ui/panel.png");
    const DrawUiItem& t = list.canvas[1];
    EXPECT_EQ(t.kind, DrawUiItem::Kind::Text);
    // The markup arrives unparsed, and best fit is passed on as a flag with its scaled bounds
    // instead of a size already chosen.
    EXPECT_EQ(t.text, "Ana: <color=#FF7700>42%</color> <b>done</b>");
    EXPECT_TRUE(t.bestFit);
    EXPECT_FLOAT_EQ(t.fontSize, 16);  // canvas units × 0.8
    EXPECT_FLOAT_EQ(t.minFontSize, 12 * 0.8f);
    EXPECT_FLOAT_EQ(t.maxFontSize, 24);
    // Group alpha times the image's own: 0.5 × 0.8 = 0.4.
    EXPECT_NEAR(list.canvas[2].color.a, 0.4f, 1e-6f);
    EXPECT_EQ(list.screen, glm::ivec2(1024, 768));
}

}  // namespace
}  // namespace mv
