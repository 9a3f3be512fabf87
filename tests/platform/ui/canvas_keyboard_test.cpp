#include "platform/ui/canvas.h"

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scene_fixture.h"
#include "platform/ui/scroll_list.h"

#include <gtest/gtest.h>

namespace mv {
namespace {

// The login form worked with the keyboard alone: e-mail, password, then the login button.
class CanvasKeyboardTest : public testing::SceneTest {
protected:
    template <class T>
    T& Control(const std::string& name, float y) {
        GameObject& o = Make(name);
        auto* rt = o.AddComponent<RectTransform>();
        rt->sizeDelta = {300, 60};
        rt->setAnchoredPosition({0, y});
        o.AddComponent<Image>();
        return *o.AddComponent<T>();
    }
    void SetUp() override {
        email = &Control<InputField>("loginEmail", 100);
        password = &Control<InputField>("loginPassword", 0);
        password->contentType = ContentType::Password;
        GameObject& text = Make("Text", &password->gameObject());
        text.AddComponent<RectTransform>()->Stretch();
        password->textComponent = Ref<Label>(text.AddComponent<Label>());
        Control<Button>("locked", -50).interactable = false;  // skipped by Tab
        login = &Control<Button>("loginRequestButton", -100);
        login->onClick.AddListener([this] { ++clicks; });
        Awake();
    }
    void Keys(std::set<std::string> keys, std::string typed = {}) {
        for (auto* held : {&keys, static_cast<std::set<std::string>*>(nullptr)}) {
            InputState s;
            s.mousePosition = {5, 5};
            if (held) s.keysHeld = *held;
            if (held) s.text = typed;
            engine().input().BeginFrame(s, 1 / 60.f);
            engine().canvas().DispatchPointer();
        }
    }
    InputField *email = nullptr, *password = nullptr;
    Button* login = nullptr;
    int clicks = 0;
};

TEST_F(CanvasKeyboardTest, TabMovesReturnClicksEscapeLeaves) {
    Canvas& canvas = engine().canvas();
    Keys({"tab"});
    EXPECT_TRUE(email->isFocused());
    Keys({}, "ana@moravel.org");
    Keys({"tab"});
    EXPECT_FALSE(email->isFocused());
    EXPECT_TRUE(password->isFocused());
    Keys({}, "segredo");
    Keys({"tab"});
    EXPECT_EQ(canvas.keyboardSelection(), login);
    Keys({"return"});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(email->text(), "ana@moravel.org");
    EXPECT_EQ(password->text(), "segredo");

    DrawList list;
    canvas.BuildDrawList(list);
    size_t withRing = list.canvas.size();
    Keys({"escape"});
    canvas.BuildDrawList(list);
    EXPECT_EQ(list.canvas.size(), withRing - 8);  // the two rings of four sides are gone
    Keys({"return"});
    EXPECT_EQ(clicks, 1);

    Keys({"tab"});  // wraps from nothing to the first control
    EXPECT_TRUE(email->isFocused());
    Keys({"escape"});
    EXPECT_FALSE(email->isFocused());
}

TEST_F(CanvasKeyboardTest, ShowPasswordAndLargerTextTakeEffectAtOnce) {
    password->SetText("segredo");
    Keys({});
    EXPECT_EQ(password->textComponent->text, "*******");
    password->contentType = ContentType::Standard;  // a show-password control
    Keys({});
    EXPECT_EQ(password->textComponent->text, "segredo");

    password->textComponent->fontSize = 20;
    engine().canvas().textScale = 2.0f;
    DrawList list;
    engine().canvas().BuildDrawList(list);
    auto text =
        std::find_if(list.canvas.begin(), list.canvas.end(), [](auto& i) { return i.kind == DrawUiItem::Kind::Text; });
    ASSERT_NE(text, list.canvas.end());
    EXPECT_FLOAT_EQ(text->fontSize, 40);
}

// A scene as the course builds one: a full-screen root, panels under it, controls in panels.
class CanvasFocusTest : public testing::SceneTest {
protected:
    GameObject& Node(const std::string& name, GameObject* parent, glm::vec2 at, glm::vec2 size, bool picture) {
        GameObject& o = Make(name, parent);
        auto* rt = o.AddComponent<RectTransform>();
        rt->sizeDelta = size;
        rt->setAnchoredPosition(at);
        if (picture) o.AddComponent<Image>();
        return o;
    }
    Button& Btn(const std::string& name, GameObject* parent, glm::vec2 at) {
        auto* b = Node(name, parent, at, {120, 60}, true).AddComponent<Button>();
        b->onClick.AddListener([this, name] { clicked.push_back(name); });
        return *b;
    }
    void SetUp() override {
        root = &Make("canvas");
        root->AddComponent<RectTransform>()->Stretch();
    }
    // One frame with these keys held, then one with none, as a key press and release.
    void Press(std::set<std::string> keys) {
        for (auto* held : {&keys, static_cast<std::set<std::string>*>(nullptr)}) {
            InputState s;
            s.mousePosition = {1, 1};
            if (held) s.keysHeld = *held;
            engine().input().BeginFrame(s, 1 / 60.f);
            engine().canvas().DispatchPointer();
        }
    }
    std::string Focus() {
        Selectable* s = engine().canvas().keyboardSelection();
        return s ? s->gameObject().name : "none";
    }
    std::vector<std::string> Walk(int steps, std::set<std::string> keys = {"tab"}) {
        std::vector<std::string> seen;
        for (int i = 0; i < steps; ++i) {
            Press(keys);
            seen.push_back(Focus());
        }
        return seen;
    }
    GameObject* root = nullptr;
    std::vector<std::string> clicked;
};

TEST_F(CanvasFocusTest, ReadingOrderForwardAndBackWithDeclaredExceptions) {
    // Made out of order: the hierarchy is not what Tab follows.
    GameObject& form = Node("form", root, {0, 0}, {800, 500}, true);
    Btn("bottomRight", &form, {150, -150});
    Btn("topRight", &form, {150, 150});
    Btn("bottomLeft", &form, {-150, -150});
    Btn("topLeft", &form, {-150, 160});  // a little higher: still the same row
    Btn("disabled", &form, {0, 0}).interactable = false;
    Btn("hud", root, {500, 300});  // a loose control, after the panels
    Awake();
    using V = std::vector<std::string>;
    EXPECT_EQ(Walk(6), (V{"topLeft", "topRight", "bottomLeft", "bottomRight", "hud", "topLeft"}));
    EXPECT_EQ(Walk(3, {"shift", "tab"}), (V{"hud", "bottomRight", "bottomLeft"}));

    engine().scenes().FindNamed("bottomRight")->GetComponent<Button>()->focusOrder = -1;
    Press({"escape"});
    EXPECT_EQ(Walk(3), (V{"bottomRight", "topLeft", "topRight"}));
}

TEST_F(CanvasFocusTest, ModalPanelTrapsFocusEscapeClosesItAndFocusComesBack) {
    Button& opener = Btn("OpenRanking", root, {-400, 300});
    Btn("other", root, {400, 300});
    GameObject& modal = Node("rankingPanel", root, {0, 0}, {1280, 720}, true);  // its backdrop takes the pointer
    Btn("first", &modal, {-100, 0});
    Button& close = Btn("CloseRanking", &modal, {100, 0});
    close.cancelControl = true;
    close.onClick.AddListener([&modal] { modal.SetActive(false); });
    opener.onClick.AddListener([&modal] { modal.SetActive(true); });
    modal.SetActive(false);
    Awake();

    using V = std::vector<std::string>;
    EXPECT_EQ(Walk(1), V{"OpenRanking"});
    Press({"space"});  // Space clicks as Return does
    ASSERT_TRUE(modal.activeSelf());
    EXPECT_EQ(Walk(3), (V{"first", "CloseRanking", "first"}));  // the controls behind are out of reach
    Press({"escape"});
    EXPECT_EQ(clicked, (V{"OpenRanking", "CloseRanking"}));
    EXPECT_FALSE(modal.activeSelf());
    Press({});
    EXPECT_EQ(Focus(), "OpenRanking");  // back where the panel was opened from

    // Escape with no panel open leaves the controls and clicks nothing.
    Press({"escape"});
    EXPECT_EQ(Focus(), "none");
    EXPECT_EQ(clicked.size(), 2u);
}

TEST_F(CanvasFocusTest, TabScrollsAControlBelowTheViewIntoSight) {
    GameObject& menu = Node("menu", root, {-500, 0}, {260, 400}, true);
    auto* list = menu.AddComponent<ScrollList>();
    GameObject& content = Make("content", &menu);
    auto* rect = content.AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 1.0f};
    rect->sizeDelta = {260, 1000};
    list->content = rect->ref<RectTransform>();
    for (int i = 0; i < 10; ++i) Btn("row" + std::to_string(i), &content, {0, 450.0f - 100.0f * i});
    Awake();
    Walk(7);
    ASSERT_EQ(Focus(), "row6");
    glm::vec4 view = list->viewportCanvasRect();
    glm::vec4 row = engine().scenes().FindNamed("row6")->GetComponent<RectTransform>()->canvasRect();
    EXPECT_GE(row.y, view.y - 0.01f);
    EXPECT_LE(row.y + row.w, view.y + view.w + 0.01f);
    Press({"return"});
    EXPECT_EQ(clicked, std::vector<std::string>{"row6"});
}

// An icon inside a scroll list shrunk to nothing (a life lost) covers no control drawn before
// it: Return still presses the focused one.
TEST_F(CanvasFocusTest, AGraphicScaledToNothingInAScrollListHidesNoControl) {
    Btn("answer", root, {0, -200});
    GameObject& page = Node("page", root, {0, 0}, {1280, 720}, false);
    auto* list = page.AddComponent<ScrollList>();
    GameObject& content = Node("pageContent", &page, {0, 0}, {1280, 720}, false);
    list->content = content.GetComponent<RectTransform>()->ref<RectTransform>();
    GameObject& life = Node("life", &content, {500, 300}, {36, 36}, true);
    life.transform.localScale = glm::vec3(0.0f);
    Awake();
    Walk(1);
    ASSERT_EQ(Focus(), "answer");
    Press({"return"});
    EXPECT_EQ(Focus(), "answer");
    EXPECT_EQ(clicked, std::vector<std::string>{"answer"});
}

TEST_F(CanvasFocusTest, RingHasBothColoursAndKeysTakenAreReported) {
    Btn("only", root, {0, 0});
    auto& field = *Node("field", root, {0, -200}, {300, 60}, true).AddComponent<InputField>();
    Awake();
    Press({"tab"});
    DrawList list;
    engine().canvas().BuildDrawList(list);
    // Drawn last, over everything: four dark sides hugging the control, four light ones outside.
    ASSERT_GE(list.canvas.size(), 8u);
    glm::vec4 control =
        engine().canvas().ScreenRect(*engine().scenes().FindNamed("only")->GetComponent<RectTransform>());
    for (size_t i = list.canvas.size() - 8; i < list.canvas.size(); ++i) {
        bool dark = i < list.canvas.size() - 4;
        EXPECT_EQ(list.canvas[i].color, dark ? Canvas::kFocusRingInner : Canvas::kFocusRingOuter);
        const glm::vec4& r = list.canvas[i].rect;
        bool inside = r.x >= control.x && r.y >= control.y && r.x + r.z <= control.x + control.z &&
                      r.y + r.w <= control.y + control.w;
        EXPECT_FALSE(inside) << "the ring covers the control at side " << i;
    }

    // Return clicked the control: the 3D view must not act on it too.
    InputState s;
    s.keysHeld = {"return"};
    engine().input().BeginFrame(s, 1 / 60.f);
    engine().canvas().DispatchPointer();
    EXPECT_TRUE(engine().canvas().KeyTaken("return"));
    EXPECT_FALSE(engine().canvas().KeyTaken("left"));
    Press({});
    Press({"tab"});
    ASSERT_TRUE(field.isFocused());
    s.keysHeld = {"o"};
    engine().input().BeginFrame(s, 1 / 60.f);
    engine().canvas().DispatchPointer();
    EXPECT_TRUE(engine().canvas().KeyTaken("o"));  // typed into the field
}


// A page of text in a scroll list (no control inside) is a Tab stop of its own, read by keys;
// a list of controls is not, and scrolls by keys once pressed between its controls.
class CanvasScrollKeysTest : public CanvasFocusTest {
protected:
    ScrollList& List(const std::string& name, glm::vec2 at, float contentHeight) {
        GameObject& view = Node(name, root, at, {500, 400}, true);
        auto* list = view.AddComponent<ScrollList>();
        GameObject& content = Make(name + "Content", &view);
        auto* rect = content.AddComponent<RectTransform>();
        rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 1.0f};
        rect->sizeDelta = {500, contentHeight};
        list->content = rect->ref<RectTransform>();
        return *list;
    }
    static float Scrolled(const ScrollList& list) {  // units below the content's top
        const glm::vec4 view = list.viewportCanvasRect(), content = list.content->canvasRect();
        return content.y + content.w - view.y - view.w;
    }
    std::string Scroll() {
        ScrollList* list = engine().canvas().keyboardScroll();
        return list ? list->gameObject().name : "none";
    }
};

TEST_F(CanvasScrollKeysTest, ATextPageIsReachedByTabAndReadToItsEndByKeys) {
    ScrollList& page = List("contentText", {-300, 0}, 2000);
    Node("paragraph", &page.content->gameObject(), {0, -1000}, {480, 2000}, false).AddComponent<Label>()->text = "…";
    Btn("furtherReading", &page.content->gameObject(), {0, -950});  // a link at its foot
    Btn("close", root, {400, -300});
    List("shortText", {300, 150}, 300);  // nothing more to show: no stop
    ScrollList& links = List("links", {300, 150}, 600);  // Tab through its links shows it all
    links.gameObject().SetActive(false);
    for (int i = 0; i < 6; ++i) Btn("link" + std::to_string(i), &links.content->gameObject(), {0, 250.0f - 100.0f * i});
    Awake();
    Press({"tab"});
    EXPECT_EQ(Scroll(), "contentText");
    EXPECT_EQ(Focus(), "none");
    Press({"tab"});
    EXPECT_EQ(Focus(), "furtherReading");
    Press({"tab"});
    EXPECT_EQ(Focus(), "close");
    links.gameObject().SetActive(true);
    using V = std::vector<std::string>;
    // No stop for the list of links; the page is one, between them and its own link.
    EXPECT_EQ(Walk(8), (V{"link0", "link1", "link2", "link3", "link4", "link5", "none", "furtherReading"}));
    links.gameObject().SetActive(false);
    Press({"shift", "tab"});
    ASSERT_EQ(Scroll(), "contentText");
    Press({"home"});

    // Drawn around the view, off its text: a dark ring with a light one around it.
    DrawList frame;
    engine().canvas().BuildDrawList(frame);
    ASSERT_GE(frame.canvas.size(), 8u);
    const glm::vec4 view = engine().canvas().ScreenRect(*page.gameObject().GetComponent<RectTransform>());
    for (size_t i = frame.canvas.size() - 8; i < frame.canvas.size(); ++i) {
        const glm::vec4& r = frame.canvas[i].rect;
        EXPECT_EQ(frame.canvas[i].color, i < frame.canvas.size() - 4 ? Canvas::kFocusRingInner : Canvas::kFocusRingOuter);
        const bool inside = r.x >= view.x && r.y >= view.y && r.x + r.z <= view.x + view.z && r.y + r.w <= view.y + view.w;
        EXPECT_FALSE(inside) << "side " << i << " lies over the text";
    }

    struct Step {
        std::set<std::string> keys;
        float scrolled;  // after the key
    };
    const Step steps[] = {{{"down"}, 48},   {{"down"}, 96},      {{"up"}, 48},         {{"pagedown"}, 400},
                          {{"space"}, 752}, {{"shift", "space"}, 400}, {{"pageup"}, 48}, {{"end"}, 1600},
                          {{"down"}, 1600}, {{"home"}, 0}};
    for (const Step& step : steps) {
        const std::string key = step.keys.count("shift") ? "space" : *step.keys.begin();
        InputState held;
        held.keysHeld = step.keys;
        engine().input().BeginFrame(held, 1 / 60.f);
        engine().canvas().DispatchPointer();
        EXPECT_TRUE(engine().canvas().KeyTaken(key)) << key << ": the 3D view must leave it";
        Press({});
        EXPECT_NEAR(Scrolled(page), step.scrolled, 0.01f) << key;
    }
    Press({"end"});
    EXPECT_FLOAT_EQ(page.verticalNormalizedPosition(), 0.0f);
    Press({"escape"});
    EXPECT_EQ(Scroll(), "none");
    Press({"down"});
    EXPECT_FLOAT_EQ(page.verticalNormalizedPosition(), 0.0f) << "no view has the keys";
}

TEST_F(CanvasScrollKeysTest, APressedPageTakesTheKeysAListOfControlsLeavesThem) {
    ScrollList& menu = List("menuScroll", {-300, 0}, 1000);
    for (int i = 0; i < 10; ++i) Btn("row" + std::to_string(i), &menu.content->gameObject(), {-150, 450.0f - 100.0f * i});
    ScrollList& page = List("helpScroll", {300, 0}, 1000);
    Awake();
    auto press = [&](ScrollList& list) {  // beside the rows, on the list's own picture
        const glm::vec4 view = engine().canvas().ScreenRect(*list.gameObject().GetComponent<RectTransform>());
        for (bool held : {true, false}) {
            Pointer({view.x + view.z - 20, view.y + view.w * 0.5f}, held);
            engine().canvas().DispatchPointer();
        }
    };
    using V = std::vector<std::string>;
    // The page (the panel drawn last) first, then the rows: their list is no stop itself.
    EXPECT_EQ(Walk(3), (V{"none", "row0", "row1"}));

    press(menu);
    EXPECT_EQ(Scroll(), "none");
    const float before = Scrolled(menu);
    Press({"pagedown"});
    EXPECT_FLOAT_EQ(Scrolled(menu), before) << "the arrows and pages stay the 3D view's";
    EXPECT_FALSE(engine().canvas().KeyTaken("pagedown"));

    press(page);
    EXPECT_EQ(Scroll(), "helpScroll");
    Press({"pagedown"});
    EXPECT_NEAR(Scrolled(page), 352.0f, 0.01f);
    DrawList frame;
    engine().canvas().BuildDrawList(frame);
    EXPECT_TRUE(std::none_of(frame.canvas.begin(), frame.canvas.end(), [](const DrawUiItem& item) {
        return item.color == Canvas::kFocusRingInner;
    })) << "no ring while the pointer leads";
    Press({"tab"});  // Tab goes on from the controls
    EXPECT_EQ(Scroll(), "none");
    EXPECT_NE(Focus(), "none");
}

}  // namespace
}  // namespace mv
