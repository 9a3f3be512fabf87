// Build index 3: the module assessment. The canvas carries the title, the instruction, the
// progress bar, the lives, the four question panels and the result panel; the hangman board
// with its on-screen keyboard stands in the world (board.cpp).
#include "scenes/assessment/parts.h"

#include "activities/assessment/assessment_layout.h"
#include "activities/assessment/card_drop.h"
#include "activities/assessment/game.h"
#include "activities/assessment/keyboard_keys.h"
#include "activities/banks/bank_paths.h"
#include "platform/backend/backend.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/io/prefs.h"
#include "platform/render/camera.h"
#include "platform/ui/bar.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "scenes/scene_parts.h"
#include "scenes/scene_table.h"
#include "scenes/ui_kit.h"
#include "shell/course_model.h"
#include "shell/pref_keys.h"

#include <algorithm>

namespace moravel {

namespace {

constexpr glm::vec4 kBackground{0.05f, 0.11f, 0.24f, 1.0f};
constexpr glm::vec4 kLife{0.85f, 0.16f, 0.22f, 1.0f};
constexpr glm::vec4 kCard{0.93f, 0.95f, 1.0f, 1.0f};

std::string Indexed(const std::string& field, int i) { return field + "[" + std::to_string(i) + "]"; }

// An alternative button: its caption lives in a child named "Text", as the game reads it.
mv::Button& Alternative(mv::Engine& engine, mv::GameObject& panel, const std::string& name, const std::string& text,
                        const ui::Place& place, std::function<void()> onClick, glm::vec4 colour) {
    auto& button = ui::Button(engine, &panel, name, " ", place, std::move(onClick), colour);
    if (auto* caption = ui::CaptionOf(button.gameObject())) {
        caption->text = text;
        caption->gameObject().name = "Text";
        caption->wrap = true;
        caption->bestFit = true;
        caption->minFontSize = 20;
        caption->maxFontSize = ui::theme::bodySize;
    }
    return button;
}

mv::Label& Question(mv::Engine& engine, mv::GameObject& panel, const std::string& name) {
    auto& label = ui::Text(engine, &panel, name, "", ui::Place{{0.5f, 1.0f}, {0, -24}, {1040, 200}, {0.5f, 1.0f}},
                           ui::theme::bodySize, ui::theme::text, mv::TextAnchor::UpperLeft);
    label.bestFit = true;
    label.minFontSize = 22;
    label.maxFontSize = ui::theme::bodySize;
    return label;
}

mv::GameObject& QuestionPanel(mv::Engine& engine, mv::GameObject& canvas, const std::string& name) {
    auto& panel = ui::Panel(engine, &canvas, name, ui::Place{{0.5f, 0.5f}, {0, -70}, {1100, 470}});
    panel.SetActive(false);
    return panel;
}

void BuildPanels(mv::Engine& engine, mv::GameObject& canvas, Game& game, const AssessmentTexts& t, int language) {
    Game* g = &game;
    // Complete the sentence.
    auto& complete = QuestionPanel(engine, canvas, "complete_panel");
    game.complete_panel = complete.ref();
    game.complete_perguntaTxt = Question(engine, complete, "complete_perguntaTxt").ref<mv::Label>();
    auto& input = ui::Input(engine, &complete, "complete_answerInput", t.answerPlaceholder,
                            ui::Place{{0.5f, 0.0f}, {-150, 40}, {700, 96}, {0.5f, 0.0f}});
    input.onValueChanged.AddListener([g](const std::string&) { g->UpdateCompleteInput(); });
    game.complete_answerInput = input.ref<mv::InputField>();
    game.complete_confirmButton = ui::Button(engine, &complete, "CheckAnswerCompleteQuestion", t.confirm,
                                             ui::Place{{0.5f, 0.0f}, {370, 40}, {280, 96}, {0.5f, 0.0f}},
                                             [g] { g->CheckAnswerCompleteQuestion(); })
                                      .ref<mv::Button>();

    // Memory cards and fill the blank: alternative buttons and a confirmation.
    auto choosing = [&](const std::string& prefix, int count, mv::Ref<mv::GameObject>& panelRef,
                        mv::Ref<mv::Label>& question, std::vector<mv::Ref<mv::Button>>& buttons,
                        mv::Ref<mv::Button>& confirm) {
        auto& panel = QuestionPanel(engine, canvas, prefix + "_panel");
        panelRef = panel.ref();
        question = Question(engine, panel, prefix + "_perguntaTxt").ref<mv::Label>();
        // The cards fill the panel's lower left, in two rows of two or one row of three;
        // the confirmation stands at the right.
        const int columns = count == 4 ? 2 : count;
        const float gap = 16.0f, areaWidth = 1100.0f - 24 * 3 - 240, height = 96.0f;
        const float width = (areaWidth - gap * static_cast<float>(columns - 1)) / static_cast<float>(columns);
        for (int i = 0; i < count; ++i) {
            const int row = i / columns, column = i % columns;
            const glm::vec2 at{24 + column * (width + gap), 30 + (count / columns - 1 - row) * (height + gap)};
            buttons.push_back(Alternative(
                                  engine, panel, Indexed(prefix + "_alternativesBtns", i), "",
                                  ui::Place{{0.0f, 0.0f}, at, {width, height}, {0.0f, 0.0f}},
                                  [g, i] { g->ChooseMemoryAlternative(i); }, kCard)
                                  .ref<mv::Button>());
        }
        // A card may also be dragged onto the question text.
        auto* drop = panel.AddComponent<CardDrop>();
        drop->game = g->ref<Game>();
        drop->cards = buttons;
        drop->target = question->gameObject().GetComponent<mv::RectTransform>()->ref<mv::RectTransform>();
        confirm = ui::Button(engine, &panel, prefix + "_confirmButton", t.confirm,
                             ui::Place{{1.0f, 0.0f}, {-24, 30}, {240, 96}, {1.0f, 0.0f}},
                             [g] { g->CheckAnswerMemoryQuestion(); })
                      .ref<mv::Button>();
    };
    choosing("memory", kMemoryButtons, game.memory_panel, game.memory_perguntaTxt, game.memory_alternativesBtns,
             game.memory_confirmButton);
    choosing("drag", kDragButtons, game.drag_panel, game.drag_perguntaTxt, game.drag_alternativesBtns,
             game.drag_confirmButton);

    // Choice buttons keep their captions: the filament abbreviations the instruction names.
    auto& choice = QuestionPanel(engine, canvas, "choice_panel");
    game.choice_panel = choice.ref();
    game.choice_perguntaTxt = Question(engine, choice, "choice_perguntaTxt").ref<mv::Label>();
    const auto& captions = kChoiceCaptions[std::clamp(language, 0, 2)];
    for (int i = 0; i < kChoiceButtons; ++i) {
        auto& b = Alternative(
            engine, choice, Indexed("choice_alternativesBtns", i), captions[i],
            ui::Place{{0.5f, 0.0f}, {(i - 1) * 300.0f, 40}, {260, 120}, {0.5f, 0.0f}},
            [g, i] { g->ChooseChoiceAlternative(i); }, ui::theme::primary);
        game.choice_alternativesBtns.push_back(b.ref<mv::Button>());
    }
}

void BuildHeader(mv::Engine& engine, mv::GameObject& canvas, Game& game, const AssessmentTexts& t) {
    auto& header = ui::Panel(engine, &canvas, "header", ui::Place{{0.5f, 1.0f}, {0, 0}, {1280, 190}, {0.5f, 1.0f}},
                             ui::theme::plate);
    game.titleTxt =
        ui::Text(engine, &header, "titleTxt", "", ui::Place{{0.0f, 1.0f}, {24, -8}, {900, 56}, {0.0f, 1.0f}},
                 ui::theme::titleSize, ui::theme::textOnDark)
            .ref<mv::Label>();
    auto& instructions =
        ui::Text(engine, &header, "instructionsTxt", "", ui::Place{{0.0f, 1.0f}, {24, -64}, {916, 92}, {0.0f, 1.0f}},
                 ui::theme::smallSize, ui::theme::textOnDark, mv::TextAnchor::UpperLeft);
    instructions.bestFit = true;
    instructions.minFontSize = 18;
    instructions.maxFontSize = ui::theme::smallSize;
    game.instructionsTxt = instructions.ref<mv::Label>();
    game.progressBar =
        ui::Bar(engine, &header, "progressBar", ui::Place{{0.0f, 0.0f}, {24, 12}, {1000, 20}, {0.0f, 0.0f}})
            .ref<mv::Bar>();
    for (int i = 0; i < kLives; ++i) {
        auto& life = ui::Panel(engine, &header, Indexed("lives", i),
                               ui::Place{{1.0f, 0.0f}, {-40.0f - 48.0f * (kLives - 1 - i), 22}, {36, 36}}, kLife);
        life.AddComponent<LifeAnimation>();
        game.lives.push_back(life.ref());
    }
    Game* g = &game;
    ui::Button(engine, &canvas, "QuitAssessment", t.quit, ui::Place{{1.0f, 1.0f}, {-16, -16}, {300, 96}, {1.0f, 1.0f}},
               [g] { g->QuitAssessment(); });
}

void BuildResult(mv::Engine& engine, mv::GameObject& canvas, Game& game, const AssessmentTexts& t) {
    auto& result = ui::Panel(engine, &canvas, "resultPanel", ui::Place{{0.5f, 0.5f}, {0, -60}, {700, 380}});
    result.transform.localPosition.x = 1600.0f;
    result.SetActive(false);
    game.resultPanel = result.ref();
    ui::Text(engine, &result, "resultTitle", t.resultTitle, ui::Place{{0.5f, 1.0f}, {0, -30}, {640, 60}, {0.5f, 1.0f}},
             ui::theme::titleSize, ui::theme::text, mv::TextAnchor::MiddleCenter);
    game.grade = ui::Text(engine, &result, "grade", "", ui::Place{{0.5f, 0.5f}, {0, 20}, {640, 90}}, 56,
                          ui::theme::primary, mv::TextAnchor::MiddleCenter)
                     .ref<mv::Label>();
    Game* g = &game;
    ui::Button(engine, &result, "QuitAssessmentResult", t.quit,
               ui::Place{{0.5f, 0.0f}, {0, 30}, {400, 96}, {0.5f, 0.0f}}, [g] { g->QuitAssessment(); });
    auto& loading = ui::Text(engine, &canvas, "loadingTxtCloseBtn", t.loading,
                             ui::Place{{0.5f, 0.0f}, {0, 40}, {600, 60}, {0.5f, 0.0f}}, ui::theme::bodySize,
                             ui::theme::textOnDark, mv::TextAnchor::MiddleCenter);
    loading.gameObject().SetActive(false);
    game.loadingTxtCloseBtn = loading.gameObject().ref();
}

}  // namespace

void BuildAssessmentScene(mv::Engine& engine, const SceneContext& context) {
    const int language = engine.prefs().GetInt(keys::language, 0);
    auto& camera = AddMainCamera(engine, {0, 0, -10}, kBackground);
    camera.orthographic = true;
    // The board needs about 14 units across: narrow screens see more height instead.
    const glm::vec2 screen = engine.backend().ScreenSize();
    const float aspect = screen.y > 0 ? screen.x / screen.y : 16.0f / 9.0f;
    camera.orthographicSize = std::max(5.0f, 6.9f / aspect);
    AddLearnerRecord(engine);

    auto& object = engine.scenes().CreateObject("Game");
    auto* game = object.AddComponent<Game>();
    game->texts = LoadAssessmentTexts(context.contentDir);
    game->assessmentQuestions.resize(kAssessmentRecords);
    game->finalHangmanWord.resize(kHangmanCells);
    for (int module = 0; module < kModuleCount; ++module) {
        game->bancoPerguntas.push_back(AssessmentBankPath(context.contentDir, 0, module));
        game->bancoPerguntasPT.push_back(AssessmentBankPath(context.contentDir, 1, module));
        game->bancoPerguntasES.push_back(AssessmentBankPath(context.contentDir, 2, module));
    }
    const AssessmentTexts& t = game->texts[std::clamp(language, 0, 2)];
    auto& canvas = ui::Root(engine, "AssessmentCanvas");
    BuildHeader(engine, canvas, *game, t);
    BuildPanels(engine, canvas, *game, t, language);
    BuildResult(engine, canvas, *game, t);
    BuildHangmanBoard(engine, *game, t);
}

}  // namespace moravel
