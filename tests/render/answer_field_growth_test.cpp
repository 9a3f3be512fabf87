// Typing a long essay into peer review's answer field at twice the text size, on a desktop
// window and an upright phone, through the canvas with the real font: the text keeps its
// size, the field grows with it (then scrolls it), the caret's line stays in view in the field,
// the page and the screen, nothing on the page overlaps, and the page still reaches the button
// under the field.
#include "render/offscreen_app.h"

#include "peerreview/manager_peer_review.h"
#include "platform/backend/gl/styled_text.h"
#include "platform/backend/gl/text_layout.h"
#include "platform/input/input.h"
#include "platform/input/input_state.h"
#include "platform/ui/canvas.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_list.h"
#include "platform/ui/utf8.h"
#include "shell/scene_index.h"

#include <cstdlib>
#include <filesystem>
#include <set>

namespace mv::test {
namespace {

class AnswerFieldGrowth : public OffscreenAppTest<glm::ivec2> {
protected:
    void SetUp() override {
        StartApp(GetParam(), 200, "en");
        ASSERT_TRUE(fonts_.Open(MORAVEL_SOURCE_DIR "/content", error_)) << error_;
        ASSERT_TRUE(LoadScene(moravel::CellSceneIndex(0)));
    }
    // One pass of the canvas with these characters typed, or these keys held.
    void Type(const std::string& text) {
        InputState s;
        s.text = text;
        engine().input().BeginFrame(s, 1 / 60.f);
        engine().canvas().DispatchPointer();
    }
    void Press(std::set<std::string> keys) {
        InputState s;
        s.keysHeld = std::move(keys);
        engine().input().BeginFrame(s, 1 / 60.f);
        engine().canvas().DispatchPointer();
    }
    // Height in canvas units of the text laid out with the real font at the drawn size.
    float Height(const std::string& text, const Label& label, float width) {
        const auto chars = StyleRichText(text, glm::vec4(1.0f), label.bold);
        const int size = static_cast<int>(std::lround(label.fontSize * engine().canvas().textScale));
        return LayoutText(chars, TextStyle{size, TextAnchor::UpperLeft, true}, {width, 1e6f}, fonts_).size.y;
    }
    // With MORAVEL_SHOTS set, the frame is also written there as a PNG for review.
    void Shot(const std::string& where) {
        const char* dir = std::getenv("MORAVEL_SHOTS");
        if (!dir) return;
        std::filesystem::create_directories(dir);
        const glm::ivec2 s = GetParam();
        engine().backend().SaveScreenshot(std::string(dir) + "/answer-field-" + std::to_string(s.x) + "x" +
                                          std::to_string(s.y) + "-" + where + ".png");
    }
    static bool Inside(glm::vec4 inner, glm::vec4 outer) {
        return inner.y >= outer.y - 0.5f && inner.y + inner.w <= outer.y + outer.w + 0.5f;
    }

    FontLibrary fonts_;
    std::string error_;
};

TEST_P(AnswerFieldGrowth, ALongEssayKeepsItsSizeAndTheCaretInView) {
    auto* object = engine().scenes().FindIncludingInactive("ManagerPeerReview");
    ASSERT_NE(object, nullptr);
    auto* peer = object->GetComponent<moravel::ManagerPeerReview>();
    ASSERT_FALSE(peer->peerQuestions.empty());
    GameObject* sheet = peer->panelAnswerPeerReview.get();
    GameObject* page = peer->peerQuestions[0].panelQuestion.get();
    ASSERT_TRUE(sheet && page);
    sheet->SetActive(true);
    page->SetActive(true);
    Frames(2);
    InputField* field = peer->peerQuestions[0].inputFields.at(0).get();
    Label* label = field->textComponent.get();
    auto* rect = field->gameObject().GetComponent<RectTransform>();
    ASSERT_TRUE(label && rect);
    field->SetText("");  // the draft's placeholder answer out of the way
    const int fontSize = label->fontSize;
    const float laidOut = rect->canvasRect().w;
    // Tab to the field, as a keyboard learner does: the page scrolls it into view.
    for (int press = 0; press < 40 && !field->isFocused(); ++press) {
        Press({"tab"});
        Press({});
    }
    ASSERT_TRUE(field->isFocused());

    std::string essay;
    while (essay.size() < 1180) essay += "Vesicles carry the folded protein from the reticulum to the Golgi. ";
    essay.resize(1180);
    ScrollList* list = nullptr;
    for (GameObject* o = field->gameObject().transform.parent(); o && !list; o = o->transform.parent())
        list = o->GetComponent<ScrollList>();
    ASSERT_NE(list, nullptr) << "the page scrolls at this text size";
    const glm::vec4 screen{0.0f, 0.0f, engine().canvas().size()};
    float tallest = laidOut;
    for (size_t at = 0; at < essay.size(); at += 40) {
        Type(essay.substr(at, 40));
        SCOPED_TRACE(at);
        const glm::vec4 box = rect->canvasRect();
        ASSERT_GE(box.w + 0.5f, tallest) << "the field never shrinks while text is added";
        tallest = box.w;
        // The caret's line: the last line of the text laid out through the caret's bar.
        const glm::vec4 text = label->gameObject().GetComponent<RectTransform>()->canvasRect();
        const std::string through = label->text.substr(0, label->text.find('|') + 1);
        const float bottom = text.y + text.w - Height(through, *label, text.z);
        const glm::vec4 line{text.x, bottom, text.z, Height("|", *label, text.z)};
        EXPECT_TRUE(Inside(line, box)) << "the caret's line leaves the field";
        EXPECT_TRUE(Inside(line, list->viewportCanvasRect())) << "the caret's line leaves the page's view";
        EXPECT_TRUE(Inside(line, screen)) << "the caret's line leaves the screen";
    }
    EXPECT_EQ(field->text(), essay);
    EXPECT_EQ(label->fontSize, fontSize);
    EXPECT_FALSE(label->bestFit) << "the text keeps the learner's size";
    EXPECT_GT(tallest, laidOut + 100.0f) << "the field grows with the text";
    EXPECT_LE(tallest, list->viewportCanvasRect().w + 0.5f) << "no taller than the page's view";

    // Nothing on the page overlaps, and the page scrolls to the send button under the field.
    Frames(1);
    Shot("typed");
    const auto leaves = probe_->Leaves(*page);
    for (std::size_t i = 0; i < leaves.size(); ++i)
        for (std::size_t j = i + 1; j < leaves.size(); ++j)
            if (!leaves[i].caption && !leaves[j].caption)
                EXPECT_FALSE(LayoutProbe::Overlap(leaves[i].rect, leaves[j].rect))
                    << leaves[i].name << " overlaps " << leaves[j].name;
    GameObject* send = nullptr;
    for (const auto& leaf : leaves)
        if (leaf.name.rfind("EnviarResposta", 0) == 0) send = engine().scenes().FindIncludingInactive(leaf.name);
    ASSERT_NE(send, nullptr);
    list->setVerticalNormalizedPosition(0.0f);
    const glm::vec4 button = send->GetComponent<RectTransform>()->canvasRect();
    EXPECT_LE(button.y + button.w, rect->canvasRect().y + 0.5f) << "the button stays under the field";
    EXPECT_TRUE(Inside(button, list->viewportCanvasRect())) << "the page's foot shows the button";
    Frames(1);
    Shot("foot");
}

INSTANTIATE_TEST_SUITE_P(Screens, AnswerFieldGrowth, ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(720, 1280)),
                         [](const ::testing::TestParamInfo<glm::ivec2>& info) {
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

}  // namespace
}  // namespace mv::test
