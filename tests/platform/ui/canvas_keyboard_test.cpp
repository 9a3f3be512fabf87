#include "platform/ui/canvas.h"

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scene_fixture.h"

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

}  // namespace
}  // namespace mv
