// The challenge panels of the cell scene: one per study module inside the controller's
// challenge main panel. Each is a short text to complete: a sentence per input, the
// module's answer keys, a comment shown once solved or revealed, the check button and the
// feedback line. Content: content/text/<lang>/challenges.json.
#include "activities/challenge/challenge_manager.h"
#include "course/manager_cell.h"
#include "platform/core/log.h"
#include "platform/engine.h"
#include "platform/io/file_io.h"
#include "platform/io/json.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "scenes/cell/ui.h"
#include "scenes/practice_texts.h"
#include "scenes/ui_kit.h"

namespace moravel {

namespace {

using ui::Place;
using ui::Stretch;
namespace theme = ui::theme;
using activities::ChallengeCaptions;
using activities::ChallengeManager;

constexpr float kRowHeight = 92.0f;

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

void BuildPanel(CellUi& ui, mv::GameObject& main, const nlohmann::json& challenge,
                const std::array<ChallengeCaptions, 3>& captions, int module) {
    const std::string n = "[" + std::to_string(module) + "]";
    auto& root = ui::Panel(ui.engine, &main, "challengePanels" + n, Stretch{0, 0, 0, 96}, kSheet);
    auto* game = root.AddComponent<ChallengeManager>();
    game->managerCell = ui.cell.ref<ManagerCell>();
    game->moduleId = module;
    game->captions = captions;

    auto& intro = ui::Text(ui.engine, &root, "challengeIntro" + n, challenge.value("intro", std::string()),
                           Place{{0.5f, 1}, {0, -4}, {940, 64}, {0.5f, 1}}, theme::smallSize, theme::text,
                           mv::TextAnchor::UpperLeft);
    intro.wrap = true;
    const auto items = challenge.value("items", nlohmann::json::array());
    for (size_t i = 0; i < items.size(); ++i) {
        const std::string k = n + "[" + std::to_string(i) + "]";
        const float y = -72.0f - kRowHeight * static_cast<float>(i);
        auto& prompt = ui::Text(ui.engine, &root, "answerPrompt" + k, items[i].value("prompt", std::string()),
                                Place{{0, 1}, {30, y}, {580, 84}, {0, 1}}, theme::smallSize, theme::text);
        prompt.wrap = true;
        game->answerInputs.push_back(
            ui::Input(ui.engine, &root, "answerInputs" + k, "", Place{{1, 1}, {-30, y}, {330, 84}, {1, 1}})
                .ref<mv::InputField>());
        game->correctAnswers.push_back(items[i].value("answer", std::string()));
    }
    // The comment takes the place of the check button, beside the feedback line.
    auto& comment =
        ui::Panel(ui.engine, &root, "commentObjs" + n, Place{{1, 0}, {-30, 10}, {540, 156}, {1, 0}}, theme::field);
    auto& commentText = ui::Text(ui.engine, &comment, "commentText" + n, challenge.value("comment", std::string()),
                                 Place{{0.5f, 0.5f}, {0, 0}, {512, 148}}, 20, theme::text, mv::TextAnchor::MiddleLeft);
    commentText.wrap = true;
    comment.SetActive(false);
    game->commentObjs.push_back(comment.ref());

    ChallengeManager* g = game;
    auto& check = ui::Button(ui.engine, &root, "CheckAnswers" + n, captions[ui.language].button[0],
                             Place{{1, 0}, {-30, 16}, {330, 96}, {1, 0}}, [g] { g->CheckAnswers(); });
    game->checkButton = check.ref<mv::Button>();
    if (auto* caption = ui::CaptionOf(check.gameObject())) game->checkButtonTxt = caption->ref<mv::Label>();
    auto& feedback =
        ui::Text(ui.engine, &root, "feedbackTxt" + n, "", Place{{0, 0}, {30, 16}, {380, 96}, {0, 0}}, 28, theme::text);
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
