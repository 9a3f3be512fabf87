/*
 * Drives text fields through the canvas with scripted input and checks the stored text, the shown
 * text, the focus and the events. Field builds each object tree, the test sets its options, and
 * Awake must run before the first input. Frame then feeds one InputState to Input and has the
 * canvas dispatch it, without running a whole engine frame. Key presses and clicks depend on what
 * the previous frame held, so the order of the Frame calls is part of each test.
 */
#include "platform/ui/input_field.h"

#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scene_fixture.h"

#include <gtest/gtest.h>

namespace mv {
namespace {

class InputFieldTest : public testing::SceneTest {
protected:
    // The field at {0, 0} is centred on kCentre, so a test reaches a field by adding the same
    // offset to kCentre. The label and the placeholder are children stretched over the field's
    // box.
    InputField& Field(const std::string& name, glm::vec2 at) {
        GameObject& o = Make(name);
        auto* rt = o.AddComponent<RectTransform>();
        rt->sizeDelta = {300, 40};
        rt->setAnchoredPosition(at);
        o.AddComponent<Image>();
        auto* field = o.AddComponent<InputField>();
        GameObject& text = Make("Text", &o);
        text.AddComponent<RectTransform>()->Stretch();
        field->textComponent = Ref<Label>(text.AddComponent<Label>());
        GameObject& hint = Make("Placeholder", &o);
        hint.AddComponent<RectTransform>()->Stretch();
        field->placeholder = Ref<Graphic>(hint.AddComponent<Label>());
        return *field;
    }
    // One frame: pointer at the screen point, held or not, with typed text and keys.
    void Frame(glm::vec2 at, bool held, std::string typed = {}, std::set<std::string> keys = {}) {
        InputState s;
        s.mousePosition = at;
        s.mouseHeld[0] = held;
        s.text = std::move(typed);
        // These are the keys down in this frame, not presses. Leaving a key out of the next call
        // is what releases it.
        s.keysHeld = std::move(keys);
        engine().input().BeginFrame(s, 1 / 60.f);
        engine().canvas().DispatchPointer();
    }
    void ClickAt(glm::vec2 at) {
        // A click needs two frames at one point, the button down and then up.
        Frame(at, true);
        Frame(at, false);
    }
    static constexpr glm::vec2 kCentre{640, 360};
};

TEST_F(InputFieldTest, PasswordShowsOneStarPerCharacter) {
    InputField& pw = Field("loginPassword", {0, 0});
    pw.contentType = ContentType::Password;
    Awake();
    std::vector<std::string> changes;
    pw.onValueChanged.AddListener([&](const std::string& t) { changes.push_back(t); });
    pw.SetText("seña1");
    EXPECT_EQ(pw.text(), "seña1");
    // The ñ takes two bytes in UTF-8, so six bytes of text show as five stars.
    EXPECT_EQ(pw.textComponent->text, "*****");  // characters, not bytes
    EXPECT_FALSE(pw.placeholder->enabled);
    pw.SetText("seña1");  // unchanged: no event
    // Clearing this way raises no event but still brings the placeholder back, so one change is
    // recorded in all.
    pw.SetTextWithoutNotify("");
    EXPECT_TRUE(pw.placeholder->enabled);
    EXPECT_EQ(changes, std::vector<std::string>{"seña1"});
    // Nothing of the password reaches the draw list.
    pw.SetText("hunter2");
    DrawList list;
    engine().canvas().BuildDrawList(list);
    for (auto& item : list.canvas) EXPECT_EQ(item.text.find("hunter"), std::string::npos);
}

TEST_F(InputFieldTest, ClickFocusesTypingEditsReturnEnds) {
    InputField& email = Field("loginEmail", {0, 0});
    email.contentType = ContentType::Email;
    email.characterLimit = 12;
    Awake();
    std::vector<std::string> ended;
    email.onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });

    Frame(kCentre, false, "ignored");  // not focused: typing goes nowhere
    EXPECT_EQ(email.text(), "");
    ClickAt(kCentre);
    ASSERT_TRUE(email.isFocused());
    EXPECT_EQ(engine().canvas().focused(), &email);
    Frame(kCentre, false, "ana @x");  // e-mail addresses take no spaces
    EXPECT_EQ(email.text(), "ana@x");
    Frame(kCentre, false, "", {"backspace"});
    Frame(kCentre, false, "", {"backspace"});  // held: one deletion per press
    EXPECT_EQ(email.text(), "ana@");
    Frame(kCentre, false, "", {});
    Frame(kCentre, false, "", {"left"});
    // Left moved the caret from 4 to 3, before the @, so the b goes in there and leaves the caret
    // at 4.
    Frame(kCentre, false, "b", {});
    EXPECT_EQ(email.text(), "anab@");
    EXPECT_EQ(email.caretPosition(), 4);
    Frame(kCentre, false, "", {"end"});
    // Five characters are already in the field, so seven of these fourteen fit: 5 + 7 = 12.
    Frame(kCentre, false, "moravel.org.br");  // cut at the character limit
    EXPECT_EQ(email.text(), "anab@moravel");
    Frame(kCentre, false, "", {"return"});
    EXPECT_FALSE(email.isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{email.text()});
}

TEST_F(InputFieldTest, ClickElsewhereEndsEditingAndLockedFieldsTakeNoFocus) {
    InputField& a = Field("signUpName", {0, 100});
    InputField& b = Field("signUpEmail", {0, -100});
    Awake();
    int endedA = 0;
    a.onEndEdit.AddListener([&](const std::string&) { ++endedA; });
    ClickAt(kCentre + glm::vec2(0, 100));
    ASSERT_TRUE(a.isFocused());
    // One click both ends editing in the first field, raising its event once, and focuses the
    // second.
    ClickAt(kCentre + glm::vec2(0, -100));
    EXPECT_FALSE(a.isFocused());
    EXPECT_TRUE(b.isFocused());
    EXPECT_EQ(endedA, 1);
    ClickAt({10, 10});  // empty space
    EXPECT_FALSE(b.isFocused());

    a.interactable = false;
    ClickAt(kCentre + glm::vec2(0, 100));
    EXPECT_FALSE(a.isFocused());
    EXPECT_FALSE(engine().canvas().Click(a));
}

}  // namespace
}  // namespace mv
