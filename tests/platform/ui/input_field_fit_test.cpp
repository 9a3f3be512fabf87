// A multi-line field in a scroll list's content, sized by the canvas's text estimate (the
// headless backend draws no text): it grows with its text up to the list's view, moving
// what lies under it and lengthening the content; beyond that its text scrolls, the caret's
// line in view; emptied, it goes back to its height as laid out.
#include "platform/ui/input_field.h"

#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scene_fixture.h"
#include "platform/ui/scroll_list.h"

#include <gtest/gtest.h>

namespace mv {
namespace {

class InputFieldFitTest : public testing::SceneTest {
protected:
    // A 300-unit view (y 210..510) over content 400 units high: the field (300 wide, 100
    // high) at its top, a button beside it and a row under it.
    void SetUp() override {
        GameObject& view = Make("essayScroll");
        view.AddComponent<RectTransform>()->sizeDelta = {400, 300};
        view.AddComponent<Image>();
        list = view.AddComponent<ScrollList>();
        GameObject& c = Make("Content", &view);
        content = Top(c, {0, 0}, {400, 400});
        list->content = Ref<RectTransform>(content);
        GameObject& f = Make("essay", &c);
        box = Top(f, {-50, 0}, {300, 100});
        f.AddComponent<Image>();
        field = f.AddComponent<InputField>();
        field->multiLine = true;
        GameObject& text = Make("essayText", &f);
        text.AddComponent<RectTransform>()->Stretch(8, 4, 8, 4);
        label = text.AddComponent<Label>();
        label->fontSize = 20;
        label->bestFit = true;
        label->minFontSize = 8;
        field->textComponent = Ref<Label>(label);
        beside = Top(Make("send", &c), {150, 0}, {100, 100});
        under = Top(Make("next", &c), {0, -120}, {400, 100});
        Awake();
        Frame("");
    }
    static RectTransform* Top(GameObject& o, glm::vec2 at, glm::vec2 size) {
        auto* r = o.AddComponent<RectTransform>();
        r->anchorMin = r->anchorMax = {0.5f, 1.0f};
        r->pivot = {0.5f, 1.0f};
        r->sizeDelta = size;
        r->setAnchoredPosition(at);
        return r;
    }
    void Frame(const std::string& typed) {
        InputState s;
        s.text = typed;
        engine().input().BeginFrame(s, 1 / 60.f);
        engine().canvas().DispatchPointer();
    }
    static float Top(const glm::vec4& r) { return r.y + r.w; }

    ScrollList* list = nullptr;
    RectTransform *content = nullptr, *box = nullptr, *beside = nullptr, *under = nullptr;
    InputField* field = nullptr;
    Label* label = nullptr;
};

TEST_F(InputFieldFitTest, GrowsWithItsTextThenScrollsItKeepingTheCaretInView) {
    const float fieldTop = Top(box->canvasRect()), besideTop = Top(beside->canvasRect());
    const float gap = box->canvasRect().y - Top(under->canvasRect());
    engine().canvas().Focus(field);
    std::string essay;
    while (essay.size() < 600) essay += "The Golgi sorts the proteins. ";
    float last = box->canvasRect().w;
    for (size_t at = 0; at < essay.size(); at += 30) {
        Frame(essay.substr(at, 30));
        const glm::vec4 r = box->canvasRect();
        EXPECT_GE(r.w, last);
        last = r.w;
        EXPECT_FLOAT_EQ(Top(r), fieldTop) << "the field grows at its foot";
        EXPECT_NEAR(r.y - Top(under->canvasRect()), gap, 0.5f) << "the row under it moves with it";
        EXPECT_FLOAT_EQ(Top(beside->canvasRect()), besideTop) << "a control beside it stays";
        // The caret's line (the estimate's last line, the caret being at the end) shows.
        const glm::vec4 text = label->gameObject().GetComponent<RectTransform>()->canvasRect();
        EXPECT_GE(text.y, r.y + 4.0f - 0.5f);
        EXPECT_LE(text.y + 24.0f, Top(r) + 0.5f);
    }
    EXPECT_EQ(field->text(), essay);
    EXPECT_EQ(label->fontSize, 20);
    EXPECT_FALSE(label->bestFit) << "the field's text is never shrunk to fit";
    EXPECT_FLOAT_EQ(box->canvasRect().w, 300.0f) << "as tall as the list's view, no taller";
    EXPECT_FLOAT_EQ(content->canvasRect().w, 600.0f) << "the content grows as much as the field";
    EXPECT_GT(label->gameObject().GetComponent<RectTransform>()->canvasRect().w, 300.0f) << "the rest scrolls";

    field->SetText("");
    Frame("");
    EXPECT_FLOAT_EQ(box->canvasRect().w, 100.0f);
    EXPECT_FLOAT_EQ(content->canvasRect().w, 400.0f);
    EXPECT_NEAR(box->canvasRect().y - Top(under->canvasRect()), gap, 0.5f);
}

TEST_F(InputFieldFitTest, TheWheelOverAFieldWhoseTextFitsScrollsThePage) {
    field->SetText("A short answer.");
    content->sizeDelta.y = 1000;
    Frame("");
    const glm::vec4 r = engine().canvas().ScreenRect(*box);
    InputState s;
    s.mousePosition = {r.x + r.z * 0.5f, r.y + r.w * 0.5f};
    s.wheel = -1.0f;
    engine().input().BeginFrame(s, 1 / 60.f);
    engine().canvas().DispatchPointer();
    EXPECT_LT(list->verticalNormalizedPosition(), 1.0f);
}

}  // namespace
}  // namespace mv
