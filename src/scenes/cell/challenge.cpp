// The challenge panels of the cell scene: one per study module inside the controller's
// challenge main panel. Each is a short text to complete: a sentence per input, the
// module's answer keys, a comment shown once solved or revealed, the check button and the
// feedback line. Content: content/text/<lang>/challenges.json. At a larger text size, and on
// a portrait screen, the boxes stack and grow with their texts, and the panel scrolls.
#include "activities/challenge/challenge_manager.h"
#include "course/manager_cell.h"
#include "platform/core/log.h"
#include "platform/engine.h"
#include "platform/io/file_io.h"
#include "platform/io/json.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "scenes/cell/ui.h"
#include "scenes/practice_texts.h"
#include "scenes/text_fit.h"
#include "scenes/ui_kit.h"

namespace moravel {

namespace {

using ui::Place;
using ui::Stretch;
namespace theme = ui::theme;
using activities::ChallengeCaptions;
using activities::ChallengeManager;

constexpr float kRowHeight = 100.0f;  // a field is a target, 96 tall, with a gap

nlohmann::json ReadChallenges(const std::string& contentDir, int language) {
    const std::string path = contentDir + "/text/" + LanguageFolder(language) + "/challenges.json";
    auto file = mv::ReadWholeFile(path, mv::FileAccess::Normal);
    if (file && file.value().exists)
        if (auto doc = mv::ParseJson(file.value().bytes); doc && doc->is_object()) return *doc;
    mv::log::Warn("challenges missing or damaged: " + path);
    return nlohmann::json::object();
}

ChallengeCaptions CaptionsOf(const PracticeTexts& t) {
    return {{t("challenge", "check"), t("challenge", "redo"), t("challenge", "show")},
            t("challenge", "allCorrect"),
            t("challenge", "someWrong")};
}

// The panel's boxes on a main panel `width` wide. As authored (landscape, authored text size)
// each prompt stands beside its field and the feedback beside the check button or the comment
// at the foot; otherwise everything stacks down the panel, each box as tall as its text, and
// the panel scrolls.
struct Layout {
    Place intro;
    std::vector<Place> prompts, inputs;
    Place comment, commentText, check, feedback;
    float height = 0;
};

Layout Lay(CellUi& ui, const nlohmann::json& challenge, const std::array<ChallengeCaptions, 3>& captions,
           float width) {
    const auto items = challenge.value("items", nlohmann::json::array());
    const ChallengeCaptions& c = captions[ui.language];
    const std::string comment = challenge.value("comment", std::string());
    Layout l;
    if (width >= 1000 && ui::TextScale(ui.engine) <= 1.0f) {
        constexpr float kHeight = 524;  // the panel under the main panel's heading
        l.intro = {{0.5f, 1}, {0, -4}, {940, 64}, {0.5f, 1}};
        for (size_t i = 0; i < items.size(); ++i) {
            const float y = -72.0f - kRowHeight * static_cast<float>(i);
            l.prompts.push_back({{0, 1}, {30, y}, {580, 84}, {0, 1}});
            l.inputs.push_back({{1, 1}, {-30, y}, {330, 84}, {1, 1}});
        }
        l.comment = {{1, 1}, {-30, -(kHeight - 8 - 140)}, {540, 140}, {1, 1}};
        l.commentText = {{0.5f, 0.5f}, {0, 0}, {512, 132}};
        l.check = {{1, 1}, {-30, -(kHeight - 16 - 96)}, {330, 96}, {1, 1}};
        l.feedback = {{0, 1}, {30, -(kHeight - 16 - 96)}, {380, 96}, {0, 1}};
        l.height = kHeight;
        return l;
    }
    const float inner = width - 60;
    float y = 4;
    auto stack = [&](float height, float gap = 8) {
        const float top = y;
        y += height + gap;
        return top;
    };
    const std::string intro = challenge.value("intro", std::string());
    const float introHeight = ui::FitHeight(ui.engine, {intro}, theme::smallSize, inner, 64, false);
    l.intro = {{0.5f, 1}, {0, -stack(introHeight)}, {inner, introHeight}, {0.5f, 1}};
    std::vector<std::string> answers;
    for (const auto& item : items) answers.push_back(item.value("answer", std::string()));
    const float field = ui::FitHeight(ui.engine, answers, theme::bodySize, inner - 28, 76, false) + 8;
    for (const auto& item : items) {
        const float prompt = ui::FitHeight(ui.engine, {item.value("prompt", std::string())}, theme::smallSize, inner, 40, false);
        l.prompts.push_back({{0.5f, 1}, {0, -stack(prompt, 4)}, {inner, prompt}, {0.5f, 1}});
        l.inputs.push_back({{0.5f, 1}, {0, -stack(field, 16)}, {inner, field}, {0.5f, 1}});
    }
    const float feedback = ui::FitHeight(ui.engine, {c.allCorrect, c.someWrong}, 28, inner, 48, false);
    l.feedback = {{0.5f, 1}, {0, -stack(feedback)}, {inner, feedback}, {0.5f, 1}};
    // The check button and the comment share the place under the feedback.
    const std::vector<std::string> buttons(c.button.begin(), c.button.end());
    const glm::vec2 check = ui::ButtonSize(ui.engine, buttons, {330, 96}, inner);
    const float commentHeight = ui::FitHeight(ui.engine, {comment}, 20, inner - 28, 148, false) + 8;
    const float below = y;
    l.check = {{0.5f, 1}, {0, -below}, check, {0.5f, 1}};
    l.comment = {{0.5f, 1}, {0, -below}, {inner, commentHeight}, {0.5f, 1}};
    l.commentText = {{0.5f, 0.5f}, {0, 0}, {inner - 28, commentHeight - 8}};
    l.height = below + std::max(check.y, commentHeight) + 16;
    return l;
}

void BuildPanel(CellUi& ui, mv::GameObject& main, const nlohmann::json& challenge,
                const std::array<ChallengeCaptions, 3>& captions, int module) {
    const std::string n = "[" + std::to_string(module) + "]";
    auto& root = ui::Panel(ui.engine, &main, "challengePanels" + n, Stretch{0, 0, 0, ui::HeadHeight(ui.engine, main)}, kSheet);
    auto* game = root.AddComponent<ChallengeManager>();
    game->managerCell = ui.cell.ref<ManagerCell>();
    game->moduleId = module;
    game->captions = captions;
    const Layout wide = Lay(ui, challenge, captions, kActivityPanelWidths[0]), tall = Lay(ui, challenge, captions, kActivityPanelWidths[1]);
    auto area = ui::Scroll(ui.engine, root, "challengeScroll" + n, Stretch{}, {kActivityPanelWidths[0], wide.height});
    ui::Portrait(area.content, Place{{0.5f, 1}, {0, 0}, {kActivityPanelWidths[1], tall.height}, {0.5f, 1}});
    auto& content = area.content;

    auto& intro = ui::Text(ui.engine, &content, "challengeIntro" + n, challenge.value("intro", std::string()),
                           wide.intro, theme::smallSize, theme::text, mv::TextAnchor::UpperLeft);
    ui::Portrait(intro.gameObject(), tall.intro);
    intro.wrap = true;
    const auto items = challenge.value("items", nlohmann::json::array());
    for (size_t i = 0; i < items.size(); ++i) {
        const std::string k = n + "[" + std::to_string(i) + "]";
        // Centred beside its field as authored; stacked over it, it reads from its box's top.
        auto& prompt = ui::Text(ui.engine, &content, "answerPrompt" + k, items[i].value("prompt", std::string()),
                                wide.prompts[i], theme::smallSize, theme::text,
                                ui::TextScale(ui.engine) > 1.0f ? mv::TextAnchor::UpperLeft : mv::TextAnchor::MiddleLeft);
        ui::Portrait(prompt.gameObject(), tall.prompts[i]);
        prompt.wrap = true;
        auto& input = ui::Input(ui.engine, &content, "answerInputs" + k, "", wide.inputs[i]);
        ui::Portrait(input.gameObject(), tall.inputs[i]);
        game->answerInputs.push_back(input.ref<mv::InputField>());
        game->correctAnswers.push_back(items[i].value("answer", std::string()));
    }
    // The comment takes the place of the check button, beside or under the feedback line.
    auto& comment = ui::Panel(ui.engine, &content, "commentObjs" + n, wide.comment, theme::field);
    ui::Portrait(comment, tall.comment);
    auto& commentText = ui::Text(ui.engine, &comment, "commentText" + n, challenge.value("comment", std::string()),
                                 wide.commentText, 20, theme::text, mv::TextAnchor::MiddleLeft);
    ui::Portrait(commentText.gameObject(), tall.commentText);
    commentText.wrap = true;
    comment.SetActive(false);
    game->commentObjs.push_back(comment.ref());

    ChallengeManager* g = game;
    auto& check = ui::Button(ui.engine, &content, "CheckAnswers" + n, captions[ui.language].button[0], wide.check,
                             [g] { g->CheckAnswers(); });
    ui::Portrait(check.gameObject(), tall.check);
    game->checkButton = check.ref<mv::Button>();
    if (auto* caption = ui::CaptionOf(check.gameObject())) game->checkButtonTxt = caption->ref<mv::Label>();
    auto& feedback = ui::Text(ui.engine, &content, "feedbackTxt" + n, "", wide.feedback, 28, theme::text);
    ui::Portrait(feedback.gameObject(), tall.feedback);
    feedback.wrap = true;
    feedback.bold = true;
    feedback.gameObject().SetActive(false);
    game->feedbackTxt = feedback.ref<mv::Label>();
    root.SetActive(false);
    ui.cell.challengePanels[module] = game->ref<ChallengePanel>();
}

}  // namespace

void BuildChallenges(CellUi& ui) {
    mv::GameObject* main = ui.cell.challengeMainPanel.get();
    if (!main) return;
    // The captions follow the stored language when they are shown, so all three are kept.
    std::array<ChallengeCaptions, 3> captions;
    for (int l = 0; l < 3; ++l) captions[l] = CaptionsOf(PracticeTexts::Load(ui.context.contentDir, l));
    const nlohmann::json challenges = ReadChallenges(ui.context.contentDir, ui.language);
    ui.cell.challengePanels.assign(kModuleCount, {});
    for (int module = kFirstStudyModule; module <= kLastStudyModule; ++module) {
        auto it = challenges.find(std::to_string(module));
        BuildPanel(ui, *main, it != challenges.end() && it->is_object() ? *it : nlohmann::json::object(), captions,
                   module);
    }
}

}  // namespace moravel
