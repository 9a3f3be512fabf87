// The practice and assessment activities at twice the text size, in each language on a
// desktop window and on a phone held upright (there also at the authored size), holding the longest texts their banks give each
// box (the layout test over every scene shows them as they open, mostly empty): the
// assessment's four question panels and its result, a fixing game's statement and result,
// every challenge solved, with its feedback and its comment, and the questionnaire's
// statement with either answer row and its score. Every
// label's lines, laid out with the real font at the size it is drawn, fit its box; no two
// texts or controls overlap; nothing leaves the screen sideways; and the scroll list holding
// them reaches its foot. The hangman board, in the world behind the page, holds the longest
// word and hint of the banks at the text size, its keys whole targets on the screen.
#include "render/offscreen_app.h"

#include "activities/assessment/game.h"
#include "activities/assessment/keyboard_keys.h"
#include "platform/backend/backend.h"
#include "platform/backend/gl/font_library.h"
#include "platform/backend/gl/styled_text.h"
#include "platform/backend/gl/text_layout.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/io/json.h"
#include "platform/io/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_list.h"
#include "platform/ui/text_mesh.h"
#include "shell/scene_index.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace mv::test {
namespace {

namespace fs = std::filesystem;
const char* const kLanguages[] = {"en", "pt", "es"};
const std::string kContent = MORAVEL_SOURCE_DIR "/content";

std::size_t Characters(const std::string& s) {
    return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](unsigned char c) { return (c & 0xC0) != 0x80; }));
}
void KeepLonger(std::string& kept, const std::string& text) {
    if (Characters(text) > Characters(kept)) kept = text;
}
std::vector<std::string> Split(const std::string& s, char at) {
    std::vector<std::string> out;
    std::stringstream in(s);
    for (std::string part; std::getline(in, part, at);) out.push_back(part);
    return out;
}
std::vector<std::vector<std::string>> BankLines(const std::string& path) {
    std::vector<std::vector<std::string>> out;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);)
        if (!line.empty()) out.push_back(Split(line, '#'));
    return out;
}
nlohmann::json Json(const std::string& path) {
    std::ifstream file(path);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return nlohmann::json::parse(bytes.str());
}

// The longest texts of a language's assessment banks, by kind: the question as its panel
// shows it (numbered, the answer of a sentence to complete blanked) and the longest caption.
struct Longest {
    std::map<std::string, std::string> question, caption;
};
Longest FromAssessmentBanks(int language) {
    Longest out;
    for (int module = 0; module < 16; ++module)
        for (const auto& fields : BankLines(kContent + "/banks/" + kLanguages[language] + "/assessment_" +
                                            std::to_string(module) + ".txt")) {
            if (fields.size() < 4) continue;
            std::string question = fields[3];
            if (auto at = question.find('@'); at != std::string::npos) {
                const auto end = question.find('@', at + 1);
                question = question.substr(0, at) + " ____________ " +
                           (end == std::string::npos ? "" : question.substr(end + 1));
            }
            KeepLonger(out.question[fields[2]], "40. " + question);
            if (fields.size() > 4)
                for (const auto& caption : Split(fields[4], '@')) KeepLonger(out.caption[fields[2]], caption);
        }
    return out;
}

using Case = std::tuple<glm::ivec2, int, int>;  // screen, language, text size (percent)

class PracticeTextSizeTest : public OffscreenAppTest<Case> {
protected:
    void SetUp() override {
        language_ = std::get<1>(GetParam());
        StartApp(std::get<0>(GetParam()), std::get<2>(GetParam()), kLanguages[language_]);
        engine().prefs().SetInt("language", language_);
        std::string error;
        ASSERT_TRUE(probe_->OpenFonts(error)) << error;
    }
    GameObject& Named(const std::string& name) {
        GameObject* o = engine().scenes().FindIncludingInactive(name);
        if (!o) ADD_FAILURE() << name << " missing";
        return *o;
    }
    void SetText(const std::string& name, const std::string& text) {
        if (auto* label = Named(name).GetComponent<Label>()) label->text = text;
    }
    void SetCaption(const std::string& button, const std::string& text) {
        for (auto& child : Named(button).transform.children())
            if (auto* label = child->GetComponent<Label>()) label->text = text;
    }
    void Shot(const std::string& shot) {
        if (const char* dir = std::getenv("MORAVEL_SHOTS")) {
            fs::create_directories(dir);
            engine().backend().SaveScreenshot(std::string(dir) + "/practice-" + std::to_string(size_.x) + "x" +
                                              std::to_string(size_.y) + "-" + kLanguages[language_] + "-" +
                                              std::to_string(std::get<2>(GetParam())) + "-" + shot +
                                              ".png");
        }
    }
    // Judges what the scroll list `scroll` shows, at its top and scrolled to its foot.
    void Judge(const std::string& scroll, const std::string& shot) {
        Frames(2);
        Shot(shot);
        GameObject& list = Named(scroll);
        auto* scroller = list.GetComponent<ScrollList>();
        ASSERT_NE(scroller, nullptr) << scroll;
        const glm::vec4 content = engine().canvas().ScreenRect(*scroller->content);
        const float scale = engine().canvas().scaleFactor();
        const auto leaves = probe_->Leaves(list);
        EXPECT_FALSE(leaves.empty());
        for (const auto& leaf : leaves) {
            EXPECT_GE(leaf.rect.x, -0.5f) << leaf.name;
            EXPECT_LE(leaf.rect.x + leaf.rect.z, Screen().x + 0.5f) << leaf.name;
            EXPECT_GE(leaf.rect.y, content.y - 0.5f) << leaf.name << " hangs below the list's content";
            EXPECT_LE(leaf.rect.y + leaf.rect.w, content.y + content.w + 0.5f) << leaf.name << " sticks out above";
            if (!leaf.label) continue;
            const float width = leaf.rect.z / scale, height = leaf.rect.w / scale;
            // At the size it is authored: a best-fit label must not need to shrink.
            Label whole = *leaf.label;
            whole.bestFit = false;
            EXPECT_LE(probe_->TextSize(whole, {width, height}).y, height + 1.0f) << leaf.name << ": " << whole.text;
        }
        for (std::size_t i = 0; i < leaves.size(); ++i)
            for (std::size_t j = i + 1; j < leaves.size(); ++j)
                if (!leaves[i].caption && !leaves[j].caption)
                    EXPECT_FALSE(LayoutProbe::Overlap(leaves[i].rect, leaves[j].rect))
                        << leaves[i].name << " overlaps " << leaves[j].name;
        // The list's viewport on screen, and its content's foot reachable by scrolling.
        const glm::vec4 view = scroller->viewportCanvasRect() * scale;
        EXPECT_GE(view.y, -0.5f);
        EXPECT_LE(view.y + view.w, Screen().y + 0.5f);
        scroller->setVerticalNormalizedPosition(0.0f);
        Frames(1);
        const glm::vec4 foot = engine().canvas().ScreenRect(*scroller->content);
        EXPECT_GE(foot.y, view.y - 0.5f) << "scrolled past the foot";
        EXPECT_LE(foot.y, view.y + 0.5f) << "the foot cannot be scrolled into view";
        Shot(shot + "-foot");
        scroller->setVerticalNormalizedPosition(1.0f);
        Frames(1);
    }

    int language_ = 0;
};

TEST_P(PracticeTextSizeTest, AssessmentPanelsHoldTheLongestTextsOfTheBanks) {
    ASSERT_TRUE(LoadScene(3));
    const Longest banks = FromAssessmentBanks(language_);
    const std::string text = kContent + "/text/" + kLanguages[language_];
    const auto modules = Json(text + "/modules.json"), assessment = Json(text + "/assessment.json");
    std::string title, instructions;
    for (const auto& t : modules["titles"]) KeepLonger(title, t.get<std::string>());
    for (const auto& [kind, t] : assessment["instructions"].items()) KeepLonger(instructions, t.get<std::string>());
    SetText("titleTxt", title);
    SetText("instructionsTxt", instructions);
    struct Panel {
        const char* name;
        const char* kind;
        int cards;
    };
    for (const Panel& p : {Panel{"complete", "COMPLETE", 0}, Panel{"memory", "MEMORY", 4}, Panel{"drag", "DRAG", 3},
                           Panel{"choice", "CHOICE", 0}}) {
        SCOPED_TRACE(p.name);
        ASSERT_FALSE(banks.question.at(p.kind).empty()) << p.kind;
        SetText(std::string(p.name) + "_perguntaTxt", banks.question.at(p.kind));
        for (int i = 0; i < p.cards; ++i)
            SetCaption(std::string(p.name) + "_alternativesBtns[" + std::to_string(i) + "]", banks.caption.at(p.kind));
        GameObject& panel = Named(std::string(p.name) + "_panel");
        panel.SetActive(true);
        Judge("assessmentScroll", std::string("assessment-") + p.name);
        panel.SetActive(false);
    }
    GameObject& result = Named("resultPanel");
    SetText("grade", assessment["gradePending"].get<std::string>());
    result.SetActive(true);
    result.transform.localPosition.x = 0.0f;
    Named("loadingTxtCloseBtn").SetActive(true);
    Judge("assessmentScroll", "assessment-result");
}

TEST_P(PracticeTextSizeTest, FixingGamesHoldTheLongestStatementOfTheirBanks) {
    ASSERT_TRUE(LoadScene(moravel::CellSceneIndex(language_)));
    // The module whose bank has the longest statement, numbered as the game shows it.
    int module = 0;
    std::string longest;
    for (int m = 2; m <= 13; ++m)
        for (const auto& fields :
             BankLines(kContent + "/banks/" + kLanguages[language_] + "/fixing_" + std::to_string(m) + ".txt"))
            if (fields.size() > 3 && Characters("40. " + fields[3]) > Characters(longest)) {
                longest = "40. " + fields[3];
                module = m;
            }
    ASSERT_NE(module, 0);
    const std::string n = "[" + std::to_string(module) + "]";
    Named("fixingGamesMainPanel").SetActive(true);
    Named("fixingGamesPanels" + n).SetActive(true);
    Frames(1);
    SetText("perguntaTxt" + n, longest);
    Judge("fixingScroll" + n, "fixing");
    // The finished game: the result in place, with the sending notice.
    GameObject& result = Named("resultPanel" + n);
    result.transform.localPosition.x = 0.0f;
    Judge("resultScroll" + n, "fixing-result");
}

TEST_P(PracticeTextSizeTest, ChallengesHoldTheirTextsAnswersAndFeedback) {
    ASSERT_TRUE(LoadScene(moravel::CellSceneIndex(language_)));
    const auto challenges = Json(kContent + "/text/" + kLanguages[language_] + "/challenges.json");
    const auto captions = Json(kContent + "/text/" + kLanguages[language_] + "/practice.json")["challenge"];
    std::string feedback;
    for (const char* key : {"allCorrect", "someWrong"}) KeepLonger(feedback, captions[key].get<std::string>());
    Named("challengeMainPanel").SetActive(true);
    for (const auto& [module, challenge] : challenges.items()) {
        SCOPED_TRACE("module " + module);
        const std::string n = "[" + module + "]";
        Named("challengePanels" + n).SetActive(true);
        Frames(1);
        // Solved: every field shows its answer, the feedback line its longer text.
        for (std::size_t i = 0; i < challenge["items"].size(); ++i)
            SetText("answerInputs" + n + "[" + std::to_string(i) + "]Text",
                    challenge["items"][i]["answer"].get<std::string>());
        Named("feedbackTxt" + n).SetActive(true);
        SetText("feedbackTxt" + n, feedback);
        Judge("challengeScroll" + n, "challenge" + module);
        // With the comment in place of the check button.
        Named("CheckAnswers" + n).SetActive(false);
        Named("commentObjs" + n).SetActive(true);
        Judge("challengeScroll" + n, "challenge" + module + "-comment");
        Named("challengePanels" + n).SetActive(false);
    }
}

TEST_P(PracticeTextSizeTest, QuestionnaireHoldsItsLongestStatementBothAnswerRowsAndTheScore) {
    ASSERT_TRUE(LoadScene(moravel::CellSceneIndex(language_)));
    std::string longest;
    for (const auto& fields : BankLines(kContent + "/banks/" + kLanguages[language_] + "/avaliacao.txt"))
        if (fields.size() > 2) KeepLonger(longest, "40. " + fields[2]);
    ASSERT_FALSE(longest.empty());
    std::string instructions;
    const auto captions = Json(kContent + "/text/" + kLanguages[language_] + "/practice.json")["avaliacao"];
    for (const char* key : {"instructionsTrueFalse", "instructionsText", "instructionsGame"})
        KeepLonger(instructions, captions[key].get<std::string>());
    Named("avaliacaoPanel").SetActive(true);
    Frames(1);
    SetText("perguntaTxt", longest);
    SetText("instructionsTxt", instructions);
    Judge("avaliacaoScroll", "questionnaire-truefalse");
    Named("TrueFalseControls").SetActive(false);
    Named("WordControls").SetActive(true);
    Judge("avaliacaoScroll", "questionnaire-text");
    SetText("scoreTxt", "10/10");
    Named("resultPanel").SetActive(true);
    Judge("resultScroll", "questionnaire-result");
}

// The hangman board's parts as the camera shows them, in canvas units from the screen's
// bottom left.
struct BoardView {
    Engine& engine;
    Camera& camera;
    FontLibrary& fonts;
    glm::vec4 Rect(glm::vec3 a, glm::vec3 b) const {
        const float scale = engine.canvas().scaleFactor();
        const glm::vec3 p = camera.WorldToScreenPoint(a) / scale, q = camera.WorldToScreenPoint(b) / scale;
        const glm::vec2 lo = glm::min(glm::vec2(p), glm::vec2(q)), hi = glm::max(glm::vec2(p), glm::vec2(q));
        return {lo, hi - lo};
    }
    glm::vec4 Of(const MeshRenderer& mesh) const {
        const Bounds b = mesh.bounds();
        return Rect(b.min, b.max);
    }
    // The label's lines laid out with the real font, placed by its anchor.
    glm::vec4 Of(const TextMesh& text) const {
        const auto chars = StyleRichText(text.text, glm::vec4(1.0f), false);
        const glm::vec2 size = LayoutText(chars, {text.fontSize, text.anchor, false}, {0, 0}, fonts).size *
                               text.characterSize * text.transform().lossyScale().x;
        const glm::vec3 at = text.transform().position();
        const bool upper = text.anchor == TextAnchor::UpperCenter;
        const glm::vec3 lo = at + glm::vec3(-size.x / 2, upper ? -size.y : -size.y / 2, 0);
        return Rect(lo, lo + glm::vec3(size, 0));
    }
    // A label's letters' size (the font's em) in canvas units.
    float Em(const TextMesh& text) const {
        const float world = static_cast<float>(text.fontSize) * text.characterSize * text.transform().lossyScale().x;
        return Rect(glm::vec3(0), glm::vec3(0, world, 0)).w;
    }
};

bool Inside(glm::vec4 inner, glm::vec4 outer) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.x + inner.z <= outer.x + outer.z + 0.5f &&
           inner.y + inner.w <= outer.y + outer.w + 0.5f;
}

TEST_P(PracticeTextSizeTest, HangmanBoardHoldsTheLongestWordAndHintWithWholeKeys) {
    ASSERT_TRUE(LoadScene(3));
    std::string word, hint;
    for (int module = 0; module < 16; ++module)
        for (const auto& fields : BankLines(kContent + "/banks/" + kLanguages[language_] + "/assessment_" +
                                            std::to_string(module) + ".txt"))
            if (fields.size() > 4 && fields[2] == "HANGMAN") {
                KeepLonger(word, fields[4]);
                KeepLonger(hint, "40. " + fields[3]);
            }
    ASSERT_FALSE(word.empty());
    auto* game = Named("Game").GetComponent<moravel::Game>();
    ASSERT_NE(game, nullptr);
    for (const char* panel : {"complete_panel", "memory_panel", "drag_panel", "choice_panel"})
        Named(panel).SetActive(false);
    game->UpdateQuestionText(hint);
    game->MountWord(word);
    Named("panelHangManGame").transform.localPosition.x = 0.0f;
    Frames(2);
    // The page scrolled to its foot brings the whole board into view under the header.
    auto* page = Named("assessmentScroll").GetComponent<ScrollList>();
    ASSERT_NE(page, nullptr);
    page->setVerticalNormalizedPosition(0.0f);
    Frames(2);
    Shot("hangman");
    FontLibrary fonts;
    std::string error;
    ASSERT_TRUE(fonts.Open(kContent, error)) << error;
    Camera* camera = Camera::main(engine());
    ASSERT_NE(camera, nullptr);
    const BoardView view{engine(), *camera, fonts};
    const glm::vec4 screen{0, 0, engine().canvas().size()};
    const float textScale = engine().canvas().textScale;
    const glm::vec4 header = engine().canvas().ScreenRect(*Named("header").GetComponent<RectTransform>()) /
                             engine().canvas().scaleFactor();
    // The quit button stays at the top right however the page scrolls.
    const glm::vec4 quit = engine().canvas().ScreenRect(*Named("QuitAssessment").GetComponent<RectTransform>()) /
                           engine().canvas().scaleFactor();

    // The hint: body text at the learner's size, across the screen, under the page's header,
    // no taller than the screen (scrolling up shows it whole).
    const TextMesh* hintText = game->questionTxt.get();
    ASSERT_NE(hintText, nullptr);
    const glm::vec4 hintBox = view.Of(*hintText);
    EXPECT_GE(view.Em(*hintText), 32 * textScale - 0.5f) << "the hint keeps its size";
    EXPECT_TRUE(hintBox.x >= -0.5f && hintBox.x + hintBox.z <= screen.z + 0.5f) << "the hint leaves the screen";
    EXPECT_LE(hintBox.w, screen.w) << "the hint is taller than the screen";
    EXPECT_FALSE(LayoutProbe::Overlap(hintBox, header)) << "the hint lies under the header";
    // Scrolled back until its top meets the screen's top, or the quit button's foot, the hint
    // is whole on the screen, clear of the quit button.
    auto clear = [&](glm::vec4 box) { return Inside(box, screen) && !LayoutProbe::Overlap(box, quit); };
    bool shown = clear(hintBox);
    for (float edge : {screen.w, quit.y}) {
        if (shown) break;
        page->ScrollBy(edge - (hintBox.y + hintBox.w));
        Frames(2);
        shown = clear(view.Of(*hintText));
        page->setVerticalNormalizedPosition(0.0f);
        Frames(2);
    }
    EXPECT_TRUE(shown) << "no scrolling shows the whole hint clear of the quit button";

    // Scrolled to the page's foot: the tiles, their letters no smaller than the hint's, each in
    // its tile, apart, between the hint and the keyboard, and the whole keyboard on the screen.
    const glm::vec4 keyboard = view.Of(*Named("keyboardFundo").GetComponent<MeshRenderer>());
    EXPECT_TRUE(Inside(keyboard, screen)) << "the keyboard leaves the screen";
    EXPECT_FALSE(LayoutProbe::Overlap(keyboard, quit)) << "the keyboard lies under the quit button";
    std::vector<glm::vec4> tiles;
    for (const auto& ref : game->letrasObjs) {
        GameObject* tile = ref.get();
        ASSERT_NE(tile, nullptr);
        auto* letter = tile->transform.Find("Letra")->GetComponent<TextMesh>();
        auto* body = tile->GetComponentInChildren<MeshRenderer>();
        const glm::vec4 box = body ? view.Of(*body) : view.Of(*letter);
        EXPECT_GE(view.Em(*letter), 32 * textScale - 0.5f) << letter->text;
        if (body) {  // across within the tile, centred in it
            const glm::vec4 shown = view.Of(*letter);
            EXPECT_TRUE(Inside({shown.x, shown.y + shown.w / 2, shown.z, 0}, box)) << letter->text << " leaves its tile";
        }
        EXPECT_TRUE(Inside(box, screen)) << letter->text << " leaves the screen";
        EXPECT_FALSE(LayoutProbe::Overlap(box, hintBox)) << letter->text << " lies on the hint";
        EXPECT_FALSE(LayoutProbe::Overlap(box, keyboard)) << letter->text << " lies on the keyboard";
        EXPECT_FALSE(LayoutProbe::Overlap(box, quit)) << letter->text << " lies under the quit button";
        for (const glm::vec4& other : tiles) EXPECT_FALSE(LayoutProbe::Overlap(box, other)) << letter->text;
        tiles.push_back(box);
    }
    EXPECT_EQ(tiles.size(), Characters(word) - static_cast<std::size_t>(std::count(word.begin(), word.end(), ' ')));

    // The keys: every letter, each at least a 48 dp target, its letter readable inside it, on
    // the screen and apart from the others.
    ASSERT_GE(game->keyboardKeys.size(), 27u);
    std::vector<glm::vec4> keys;
    for (const auto& ref : game->keyboardKeys) {
        auto* key = ref.get();
        ASSERT_NE(key, nullptr);
        const glm::vec4 box = view.Of(*key->gameObject().GetComponent<MeshRenderer>());
        const auto* letter = key->gameObject().GetComponentInChildren<TextMesh>();
        EXPECT_GE(std::min(box.z, box.w), 96 - 0.5f) << key->letra << " is under a target's size";
        EXPECT_GE(view.Em(*letter), 28 * textScale - 0.5f) << key->letra;
        EXPECT_TRUE(Inside(view.Of(*letter), box)) << key->letra << " leaves its key";
        EXPECT_TRUE(Inside(box, keyboard)) << key->letra << " leaves the keyboard";
        for (const glm::vec4& other : keys) EXPECT_FALSE(LayoutProbe::Overlap(box, other)) << key->letra;
        keys.push_back(box);
    }
    // Once the word is found, the next button in the keyboard's place, its caption inside it.
    game->ShowEndQuestionButtons(true);
    Frames(1);
    GameObject& next = Named("btnNextQuestion");
    const glm::vec4 button = view.Of(*next.GetComponent<MeshRenderer>());
    EXPECT_TRUE(Inside(button, screen));
    EXPECT_GE(button.w, 96 - 0.5f);
    EXPECT_TRUE(Inside(view.Of(*next.GetComponentInChildren<TextMesh>()), button)) << "the next caption";
    Shot("hangman-next");
}

// Twice the text size on both screens; the authored size on the upright phone too, where the
// boxes are laid out anew rather than as authored for the desktop.
std::vector<Case> Cases() {
    std::vector<Case> out;
    for (int language = 0; language < 3; ++language) {
        out.emplace_back(glm::ivec2(1280, 720), language, 200);
        out.emplace_back(glm::ivec2(720, 1280), language, 200);
        out.emplace_back(glm::ivec2(720, 1280), language, 100);
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(ScreensAndLanguages, PracticeTextSizeTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) {
                             const glm::ivec2 s = std::get<0>(info.param);
                             return std::to_string(s.x) + "x" + std::to_string(s.y) + "_" +
                                    kLanguages[std::get<1>(info.param)] + "_" + std::to_string(std::get<2>(info.param));
                         });

}  // namespace
}  // namespace mv::test
