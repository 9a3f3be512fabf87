// The assessment scene at twice the text size, in each language on a desktop and on a phone
// held upright: each question panel (its question the longest its kind has in the banks,
// its cards the longest captions) and the result, under the header with the longest module
// title and instructions. Every label's lines, laid out with the real font at the drawn size
// and its box's width, fit its box's height; no two texts or controls overlap; nothing
// leaves the screen sideways, and what is below it can be scrolled to.
#include "render/render_fixture.h"

#include "app/app.h"
#include "platform/backend/backend.h"
#include "platform/backend/gl/font_library.h"
#include "platform/backend/gl/styled_text.h"
#include "platform/backend/gl/text_layout.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/io/json.h"
#include "platform/io/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_list.h"
#include "platform/ui/selectable.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace mv::test {
namespace {

namespace fs = std::filesystem;
// The index is the language number used by the test parameter and by the "language" preference, so
// the order matters.
const char* const kLanguages[] = {"en", "pt", "es"};

// Counts UTF-8 characters by skipping continuation bytes, whose top two bits are 10. "ção" is five
// bytes but counts as 3, so accented text is not taken for longer than it is.
std::size_t Characters(const std::string& s) {
    return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](unsigned char c) { return (c & 0xC0) != 0x80; }));
}
// Only a strictly longer text replaces the kept one, so the first of equal length stays.
void KeepLonger(std::string& kept, const std::string& text) {
    if (Characters(text) > Characters(kept)) kept = text;
}
// Two separators in a row give an empty part, but one at the very end gives none: "a##b#" splits
// into "a", "" and "b". An empty string gives no parts.
std::vector<std::string> Split(const std::string& s, char at) {
    std::vector<std::string> out;
    std::stringstream in(s);
    for (std::string part; std::getline(in, part, at);) out.push_back(part);
    return out;
}

// The longest texts of a language's assessment banks, by kind: the question as its panel
// shows it (numbered, the answer of a sentence to complete blanked) and the longest caption.
struct Longest {
    // Both maps are keyed by the kind written in the bank line, such as "MEMORY".
    std::map<std::string, std::string> question, caption;
};
// Goes through 16 bank files, numbered from 0. A file that can't be opened yields no lines, and a
// line with fewer than four fields is skipped, so a kind found nowhere has no entry in the result.
Longest FromBanks(int language) {
    Longest out;
    for (int module = 0; module < 16; ++module) {
        std::ifstream file(std::string(MORAVEL_SOURCE_DIR "/content/banks/") + kLanguages[language] + "/assessment_" +
                           std::to_string(module) + ".txt");
        for (std::string line; std::getline(file, line);) {
            const auto fields = Split(line, '#');
            if (fields.size() < 4) continue;
            std::string question = fields[3];
            // The text between two @ signs is the answer and gives way to the blank: "The @cell@
            // divides" keeps "The " and " divides" around it. Without a second @, everything after
            // the first is dropped.
            if (auto at = question.find('@'); at != std::string::npos) {
                const auto end = question.find('@', at + 1);
                question = question.substr(0, at) + " ____________ " +
                           (end == std::string::npos ? "" : question.substr(end + 1));
            }
            // The two-digit number takes up width as it does on the panel. It is the same for each
            // question, so it doesn't change which one is the longest.
            KeepLonger(out.question[fields[2]], "40. " + question);
            // The fifth field holds the captions, parted by @ signs. Kinds without it get no
            // caption entry.
            if (fields.size() > 4)
                for (const auto& caption : Split(fields[4], '@')) KeepLonger(out.caption[fields[2]], caption);
        }
    }
    return out;
}
// An unreadable file leaves an empty string, which the parser rejects with an exception, so the
// test fails instead of going on without texts.
nlohmann::json Json(const std::string& path) {
    std::ifstream file(path);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return nlohmann::json::parse(bytes.str());
}

// The parameters are the window size in pixels and the index into kLanguages.
class AssessmentTextSizeTest : public ::testing::TestWithParam<std::tuple<glm::ivec2, int>> {
protected:
    // Starts the whole app at one size and language and leaves it in scene 3. The settings must be
    // written before the app is built, and the language set before the scene is loaded.
    void SetUp() override {
        size_ = std::get<0>(GetParam());
        language_ = std::get<1>(GetParam());
        UseOffscreenVideoWithoutDisplay();
        std::random_device rd;
        // The random suffix keeps test processes that run side by side out of each other's data.
        root_ = fs::temp_directory_path() / ("moravel-assessment-text-" + std::to_string(rd()));
        fs::create_directories(root_ / "data");
        // The temporary stream closes at the end of this statement, so the settings are on disk
        // before the app gets their path. The service addresses all point at the local machine.
        std::ofstream(root_ / "settings.json") << "{\"serverURL\": \"http://127.0.0.1:9/Moravel/webservices/\", "
                                               << "\"probeURL\": \"http://127.0.0.1:9/\", "
                                               << "\"analyticsBaseURL\": \"http://127.0.0.1:9/analytics/\"}";
        moravel::AppOptions o;
        o.dataDir = (root_ / "data").string();
        o.contentDir = MORAVEL_SOURCE_DIR "/content";
        o.settingsFile = (root_ / "settings.json").string();
        o.deviceLanguage = kLanguages[language_];
        o.width = size_.x;
        o.height = size_.y;
        o.textScale = 200;
        SdlOptions sdl;
        sdl.width = size_.x;
        sdl.height = size_.y;
        sdl.vsync = false;
        sdl.fixedStep = true;
        sdl.contentDir = o.contentDir;
        // Started here, while the test still holds it, because ownership then moves to the app.
        auto backend = std::make_unique<SdlBackend>(sdl);
        std::string error;
        ASSERT_TRUE(backend->Start(error)) << error;
        app_ = std::make_unique<moravel::App>(o, std::move(backend));
        engine().prefs().SetInt("language", language_);
        engine().scenes().LoadScene(3);
        // The scene change is not assumed to be done when LoadScene returns: up to ten frames are
        // run until scene 3 is active, and the check below reports a load that never came.
        for (int i = 0; i < 10 && engine().scenes().activeSceneIndex() != 3; ++i) engine().Frame();
        ASSERT_EQ(engine().scenes().activeSceneIndex(), 3);
        Frames(3);
        ASSERT_TRUE(fonts_.Open(MORAVEL_SOURCE_DIR "/content", error)) << error;
    }
    // The app goes first, so that its data directory is removed only after it is destroyed. The
    // error code keeps a failed removal from throwing.
    void TearDown() override {
        app_.reset();
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    Engine& engine() { return app_->engine(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine().Frame();
    }
    GameObject& Named(const std::string& name) {
        GameObject* o = engine().scenes().FindIncludingInactive(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    void SetText(const std::string& name, const std::string& text) {
        if (auto* label = Named(name).GetComponent<Label>()) label->text = text;
    }
    // Writes to the labels directly under the button, not to deeper ones.
    void SetCaption(const std::string& button, const std::string& text) {
        for (auto& child : Named(button).transform.children())
            if (auto* label = child->GetComponent<Label>()) label->text = text;
    }
    // Gives the height the text needs, in canvas units, when wrapped to this width. The font size
    // is scaled and rounded first, so 15 at twice the size is laid out at 30, and the huge height
    // limit keeps the box from constraining the result.
    float TextHeight(const Label& label, float width) {
        const int size = static_cast<int>(std::lround(label.fontSize * engine().canvas().textScale));
        return LayoutText(StyleRichText(label.text, glm::vec4(1.0f), label.bold), {size, label.alignment, label.wrap},
                          {width, 100000.0f}, fonts_)
            .size.y;
    }
    // Rectangles are x, y, width and height. An overlap of up to half a pixel on either axis is
    // allowed for rounding: a box ending at 100 and one starting at 99.6 pass as neighbours.
    static bool Overlap(glm::vec4 a, glm::vec4 b) {
        return a.x + a.z > b.x + 0.5f && b.x + b.z > a.x + 0.5f && a.y + a.w > b.y + 0.5f && b.y + b.w > a.y + 0.5f;
    }
    // One visible text or control, with its rectangle in screen pixels. The label is null for a
    // control without one and belongs to the scene, and caption marks what lies inside a control.
    struct Leaf {
        std::string name;
        glm::vec4 rect;
        const Label* label;
        bool caption;
    };
    // Walks down the tree and skips an inactive object with all its children. Once a control is
    // met, everything below it is marked as caption, while the control itself is marked only if it
    // lies in another one.
    void Leaves(GameObject& object, std::vector<Leaf>& out, bool inControl = false) {
        if (!object.activeInHierarchy()) return;
        auto* rect = object.GetComponent<RectTransform>();
        auto* label = object.GetComponent<Label>();
        const bool control = object.GetComponent<Selectable>() != nullptr;
        if (rect && (control || (label && !label->text.empty())))
            out.push_back({object.name, engine().canvas().ScreenRect(*rect), label, inControl});
        for (const auto& child : object.transform.children()) Leaves(*child, out, inControl || control);
    }
    // Checks what is shown on the page; `shot` names a screenshot written under
    // $MORAVEL_SHOTS when that is set.
    void Shot(const std::string& shot) {
        if (const char* dir = std::getenv("MORAVEL_SHOTS")) {
            fs::create_directories(dir);
            engine().backend().SaveScreenshot(std::string(dir) + "/assessment-" + std::to_string(size_.x) + "x" +
                                              std::to_string(size_.y) + "-" + kLanguages[language_] + "-" + shot +
                                              ".png");
        }
    }
    // Expects the texts to be set and the panel to be active already. It measures the page from
    // the top position, then scrolls to the foot and back, so each call starts from the same
    // place.
    void Check(const std::string& shot) {
        Frames(2);
        Shot(shot);
        GameObject& page = Named("assessmentScrollContent");
        const glm::vec4 content = engine().canvas().ScreenRect(*page.GetComponent<RectTransform>());
        std::vector<Leaf> leaves;
        Leaves(page, leaves);
        // Leaf rectangles are in pixels but TextHeight works in canvas units, so both sides are
        // divided by the scale: at 1.5, a box 300 pixels wide is 200 units.
        const float scale = engine().canvas().scaleFactor();
        for (const auto& leaf : leaves) {
            EXPECT_GE(leaf.rect.x, -0.5f) << leaf.name;
            EXPECT_LE(leaf.rect.x + leaf.rect.z, size_.x + 0.5f) << leaf.name;
            EXPECT_GE(leaf.rect.y, content.y - 0.5f) << leaf.name << " below the page";
            EXPECT_LE(leaf.rect.y + leaf.rect.w, content.y + content.w + 0.5f) << leaf.name << " above the page";
            if (leaf.label)
                EXPECT_LE(TextHeight(*leaf.label, leaf.rect.z / scale), leaf.rect.w / scale + 1.0f)
                    << leaf.name << ": " << leaf.label->text;
        }
        // Each pair is compared once. Captions are left out because they lie on top of their own
        // control, which is compared in their place.
        for (std::size_t i = 0; i < leaves.size(); ++i)
            for (std::size_t j = i + 1; j < leaves.size(); ++j)
                if (!leaves[i].caption && !leaves[j].caption)
                    EXPECT_FALSE(Overlap(leaves[i].rect, leaves[j].rect))
                        << leaves[i].name << " overlaps " << leaves[j].name;
        // Taller than the screen, the page scrolls to its foot.
        auto* list = Named("assessmentScroll").GetComponent<ScrollList>();
        list->setVerticalNormalizedPosition(0.0f);
        Frames(1);
        const glm::vec4 moved = engine().canvas().ScreenRect(*page.GetComponent<RectTransform>());
        EXPECT_LE(moved.y, 0.5f) << "the page's foot can be scrolled into view";
        Shot(shot + "-foot");
        // Back to the top for the next panel, with a frame run so that the move takes effect.
        list->setVerticalNormalizedPosition(1.0f);
        Frames(1);
    }

    glm::ivec2 size_{0};
    int language_ = 0;
    fs::path root_;
    std::unique_ptr<moravel::App> app_;
    FontLibrary fonts_;
};

// The header gets the longest title and the longest instructions of all kinds, and keeps them
// while the panels are shown one after another.
TEST_P(AssessmentTextSizeTest, EveryPanelHoldsTheLongestTextsOfTheBanks) {
    // Confirms that the option of 200 percent reached the canvas as a factor of 2, since the test
    // would prove little at normal size.
    ASSERT_FLOAT_EQ(engine().canvas().textScale, 2.0f);
    const Longest banks = FromBanks(language_);
    const std::string text = std::string(MORAVEL_SOURCE_DIR "/content/text/") + kLanguages[language_];
    const auto module = Json(text + "/modules.json"), assessment = Json(text + "/assessment.json");
    std::string title, instructions;
    for (const auto& t : module["titles"]) KeepLonger(title, t.get<std::string>());
    for (const auto& [kind, t] : assessment["instructions"].items()) KeepLonger(instructions, t.get<std::string>());
    SetText("titleTxt", title);
    SetText("instructionsTxt", instructions);

    struct Panel {
        const char* name;
        const char* kind;
        int cards;
    };
    // The last number is how many card captions to replace, so "memory" fills the buttons numbered
    // 0 to 3. The panels with 0 keep the captions they have.
    for (const Panel& p : {Panel{"complete", "COMPLETE", 0}, Panel{"memory", "MEMORY", 4}, Panel{"drag", "DRAG", 3},
                           Panel{"choice", "CHOICE", 0}}) {
        SCOPED_TRACE(p.name);
        GameObject& panel = Named(std::string(p.name) + "_panel");
        // The lookup throws for a kind that is missing from the banks, so absent files can't pass
        // as short texts.
        ASSERT_FALSE(banks.question.at(p.kind).empty()) << p.kind;
        SetText(std::string(p.name) + "_perguntaTxt", banks.question.at(p.kind));
        for (int i = 0; i < p.cards; ++i)
            SetCaption(std::string(p.name) + "_alternativesBtns[" + std::to_string(i) + "]", banks.caption.at(p.kind));
        // Only one question panel is active during its check, because panels shown together would
        // be measured as overlapping.
        panel.SetActive(true);
        Check(p.name);
        panel.SetActive(false);
    }
    GameObject& result = Named("resultPanel");
    SetText("grade", assessment["gradePending"].get<std::string>());
    result.SetActive(true);
    // Set before the check, which requires every text and control to lie within the screen's
    // width.
    result.transform.localPosition.x = 0.0f;
    Named("loadingTxtCloseBtn").SetActive(true);
    Check("result");
}

// Two screens and three languages make six runs.
INSTANTIATE_TEST_SUITE_P(ScreensAndLanguages, AssessmentTextSizeTest,
                         ::testing::Combine(::testing::Values(glm::ivec2(1280, 720), glm::ivec2(720, 1280)),
                                            ::testing::Values(0, 1, 2)),
                         [](const auto& info) {
                             // Names a run in the form 1280x720_en, with only the letters, digits
                             // and underscores that test names may hold.
                             const glm::ivec2 s = std::get<0>(info.param);
                             return std::to_string(s.x) + "x" + std::to_string(s.y) + "_" +
                                    kLanguages[std::get<1>(info.param)];
                         });

}  // namespace
}  // namespace mv::test
