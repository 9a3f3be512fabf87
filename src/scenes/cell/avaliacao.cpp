// The true/false and text assessment, opened from the cell scene's menu as a panel of the
// cell scene: once as the pre-test and once as the final assessment (the flag is set by the
// menu row that opens it). The question panel slides between questions; true and false
// buttons or a text field with its confirm button, by the kind of question; the count of
// right answers at the end.
#include "activities/avaliacao/avaliacao.h"
#include "activities/avaliacao/btn_next_avaliacao.h"
#include "activities/avaliacao/btn_true_false.h"
#include "activities/banks/bank_loaders.h"
#include "activities/banks/bank_paths.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/ui/bar.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/tap_control.h"
#include "scenes/cell/ui.h"
#include "scenes/practice_texts.h"
#include "scenes/ui_kit.h"

namespace moravel {

namespace {

using ui::Place;
using ui::Stretch;
namespace theme = ui::theme;
using activities::Avaliacao;

constexpr glm::vec4 kNextGrey{0.5f, 0.5f, 0.5f, 1.0f};
// White on that grey reaches only 4:1; black reaches 5.3:1.
constexpr glm::vec4 kNextCaption{0.0f, 0.0f, 0.0f, 1.0f};

// A pressable plate with its caption, for the components that tint it.
mv::GameObject& Plate(mv::Engine& engine, mv::GameObject& parent, const std::string& name, const std::string& caption,
                      const Place& place, glm::vec4 colour, glm::vec4 captionColour = theme::textOnDark) {
    auto& plate = ui::Panel(engine, &parent, name, place, colour);
    ui::Text(engine, &plate, name + "Text", caption, Place{{0.5f, 0.5f}, {0, 0}, place.size}, theme::bodySize,
             captionColour, mv::TextAnchor::MiddleCenter)
        .raycastTarget = false;
    plate.AddComponent<mv::TapControl>();  // answered by its pointer hooks, reached by Tab too
    return plate;
}

}  // namespace

void BuildAvaliacao(CellUi& ui) {
    auto& engine = ui.engine;
    std::array<PracticeTexts, 3> texts{PracticeTexts::Load(ui.context.contentDir, 0),
                                       PracticeTexts::Load(ui.context.contentDir, 1),
                                       PracticeTexts::Load(ui.context.contentDir, 2)};
    const PracticeTexts& t = texts[ui.language];
    auto& panel = ui::Panel(engine, &ui.canvas, "avaliacaoPanel", Place{{0.5f, 0.5f}, {0, 0}, {1100, 660}}, kSheet);
    auto* avaliacao = panel.AddComponent<Avaliacao>();
    for (int l = 0; l < 3; ++l) {
        avaliacao->instructionsStr1[l] = texts[l]("avaliacao", "instructionsTrueFalse");
        avaliacao->instructionsStr2[l] = texts[l]("avaliacao", "instructionsText");
        avaliacao->instructionsStr3[l] = texts[l]("avaliacao", "instructionsGame");
        avaliacao->bancoPerguntas[l] = ReadBankFile(AvalBankPath(ui.context.contentDir, l)).value_or(std::string());
    }
    Avaliacao* a = avaliacao;
    ui::Button(engine, &panel, "CloseAvaliacao", t("avaliacao", "close"), Place{{1, 1}, {-12, -12}, {160, 96}, {1, 1}},
               [&panel] { panel.SetActive(false); })
        .cancelControl = true;
    avaliacao->instructionsTxt = ui::Text(engine, &panel, "instructionsTxt", "",
                                          Place{{0, 1}, {24, -12}, {880, 96}, {0, 1}}, theme::bodySize, theme::text)
                                     .ref<mv::Label>();
    avaliacao->progressBar =
        ui::Bar(engine, &panel, "progressBar", Place{{0.5f, 1}, {0, -120}, {1040, 20}, {0.5f, 1}}).ref<mv::Bar>();
    avaliacao->progressBar->setSize(0.0f);
    auto& question =
        ui::Panel(engine, &panel, "PanelObj", Place{{0.5f, 1}, {0, -160}, {1040, 260}, {0.5f, 1}}, theme::field);
    auto& questionText = ui::Text(engine, &question, "perguntaTxt", "", Place{{0.5f, 0.5f}, {0, 0}, {1000, 240}},
                                  theme::bodySize, theme::text);
    questionText.wrap = true;
    avaliacao->perguntaTxt = questionText.ref<mv::Label>();
    avaliacao->PanelObj = question.ref();

    auto& trueFalse = ui::Object(engine, &panel, "TrueFalseControls");
    ui::Rect(trueFalse, Place{{0.5f, 0}, {0, 40}, {1040, 120}, {0.5f, 0}});
    for (bool value : {true, false}) {
        auto& plate = Plate(engine, trueFalse, value ? "SelectTrueFalse(true)" : "SelectTrueFalse(false)",
                            t("avaliacao", value ? "true" : "false"),
                            Place{{0.5f, 0.5f}, {value ? -180.0f : 180.0f, 0}, {320, 96}}, theme::primary);
        auto* button = plate.AddComponent<activities::BtnTrueFalse>();
        button->avaliacao = a->ref<Avaliacao>();
        button->isTrue = value;
    }
    avaliacao->TrueFalseControls = trueFalse.ref();

    auto& word = ui::Object(engine, &panel, "WordControls");
    ui::Rect(word, Place{{0.5f, 0}, {0, 40}, {1040, 120}, {0.5f, 0}});
    avaliacao->textField = ui::Input(engine, &word, "textField", t("avaliacao", "placeholder"),
                                     Place{{0, 0.5f}, {40, 0}, {620, 96}, {0, 0.5f}})
                               .ref<mv::InputField>();
    auto& confirm = Plate(engine, word, "FinishQuestionTextType", t("avaliacao", "confirm"),
                          Place{{1, 0.5f}, {-40, 0}, {300, 96}, {1, 0.5f}}, kNextGrey, kNextCaption);
    auto* next = confirm.AddComponent<activities::BtnNextAvaliacao>();
    next->avaliacao = a->ref<Avaliacao>();
    next->bg = confirm.ref();
    avaliacao->WordControls = word.ref();
    word.SetActive(false);

    // The result covers the question panel and its controls.
    auto& result = ui::Panel(engine, &panel, "resultPanel", Place{{0.5f, 0.5f}, {0, 0}, {1040, 430}}, kSheet);
    ui::Text(engine, &result, "resultTitle", t("avaliacao", "result"), Place{{0.5f, 1}, {0, -40}, {980, 60}, {0.5f, 1}},
             theme::titleSize, theme::text, mv::TextAnchor::MiddleCenter);
    avaliacao->scoreTxt = ui::Text(engine, &result, "scoreTxt", "", Place{{0.5f, 0.5f}, {0, -20}, {980, 120}}, 64,
                                   theme::text, mv::TextAnchor::MiddleCenter)
                              .ref<mv::Label>();
    result.SetActive(false);
    avaliacao->resultPanel = result.ref();
    panel.SetActive(false);
}

void OpenAvaliacao(mv::Engine& engine, bool preTeste) {
    auto* panel = engine.scenes().FindNamed("avaliacaoPanel");
    auto* avaliacao = panel ? panel->GetComponent<Avaliacao>() : nullptr;
    if (!avaliacao) return;
    panel->SetActive(true);
    avaliacao->Open(preTeste);
}

}  // namespace moravel
