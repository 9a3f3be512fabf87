// The true/false and text assessment, opened from the cell scene's menu as a panel of the
// cell scene: once as the pre-test and once as the final assessment (the flag is set by the
// menu row that opens it). The question panel slides between questions; true and false
// buttons or a text field with its confirm button, by the kind of question; the count of
// right answers at the end. At a larger text size, and on an upright phone, the boxes stack
// and grow with their texts, and the panel grows up to the screen and scrolls.
#include "activities/avaliacao/avaliacao.h"
#include "activities/avaliacao/btn_next_avaliacao.h"
#include "activities/avaliacao/btn_true_false.h"
#include "activities/banks/bank_lines.h"
#include "activities/banks/bank_loaders.h"
#include "activities/banks/bank_paths.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/ui/bar.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/tap_control.h"
#include "scenes/cell/ui.h"
#include "scenes/practice_texts.h"
#include "scenes/text_fit.h"
#include "scenes/ui_kit.h"

namespace moravel {

namespace {

using ui::Place;
using ui::Stretch;
namespace theme = ui::theme;
using activities::Avaliacao;
using ui::Places;

constexpr float kGap = 16.0f;

constexpr glm::vec4 kNextGrey{0.5f, 0.5f, 0.5f, 1.0f};
// White on that grey reaches only 4:1; black reaches 5.3:1.
constexpr glm::vec4 kNextCaption{0.0f, 0.0f, 0.0f, 1.0f};

// A pressable plate with its caption, for the components that tint it.
mv::GameObject& Plate(mv::Engine& engine, mv::GameObject& parent, const std::string& name, const std::string& caption,
                      const Places& at, glm::vec4 colour, glm::vec4 captionColour = theme::textOnDark) {
    auto& plate = ui::Panel(engine, &parent, name, at.wide, colour);
    ui::Portrait(plate, at.tall);
    auto& text = ui::Text(engine, &plate, name + "Text", caption, Place{{0.5f, 0.5f}, {0, 0}, at.wide.size},
                          theme::bodySize, captionColour, mv::TextAnchor::MiddleCenter);
    ui::Portrait(text.gameObject(), Place{{0.5f, 0.5f}, {0, 0}, at.tall.size});
    text.raycastTarget = false;
    plate.AddComponent<mv::TapControl>();  // answered by its pointer hooks, reached by Tab too
    return plate;
}

// The panel's boxes for one orientation. As authored (landscape, authored text size) the
// instructions stand beside the close button over the bar, the statement and the answer row;
// otherwise the same stack grows with its texts, the answer controls stack when two no
// longer fit side by side, and the panel grows up to the screen and scrolls.
struct Layout {
    glm::vec2 panel{1100, 660}, close{160, 96};
    float contentHeight = 660;
    Place instructions, bar, question, questionText, controls, choices[2], field, confirm, result, resultTitle,
        score;
    float resultHeight = 430;
};

Layout Lay(mv::Engine& engine, const std::array<PracticeTexts, 3>& texts, int language,
           const std::vector<std::string>& questions, int o) {
    const PracticeTexts& t = texts[language];
    const float canvas[2][2] = {{1280, 720}, {720, 1280}};
    Layout l;
    l.panel.x = std::min(1100.0f, canvas[o][0] - 32);
    const float inner = l.panel.x - 60;
    const std::vector<std::string> answers = {t("avaliacao", "true"), t("avaliacao", "false")};
    const std::vector<std::string> confirm = {t("avaliacao", "confirm")};
    const std::vector<std::string> closeCaption = {t("avaliacao", "close")};
    std::vector<std::string> instructions;
    for (const auto& each : texts)
        for (const char* key : {"instructionsTrueFalse", "instructionsText", "instructionsGame"})
            instructions.push_back(each("avaliacao", key));
    if (o == 0 && ui::TextScale(engine) <= 1.0f) {
        l.instructions = {{0, 1}, {24, -12}, {880, 96}, {0, 1}};
        l.bar = {{0.5f, 1}, {0, -120}, {1040, 20}, {0.5f, 1}};
        l.question = {{0.5f, 1}, {0, -160}, {1040, 260}, {0.5f, 1}};
        l.questionText = {{0.5f, 0.5f}, {0, 0}, {1000, 240}};
        l.controls = {{0.5f, 1}, {0, -500}, {1040, 120}, {0.5f, 1}};
        l.choices[0] = {{0.5f, 0.5f}, {-180, 0}, {320, 96}};
        l.choices[1] = {{0.5f, 0.5f}, {180, 0}, {320, 96}};
        l.field = {{0, 0.5f}, {40, 0}, {620, 96}, {0, 0.5f}};
        l.confirm = {{1, 0.5f}, {-40, 0}, {300, 96}, {1, 0.5f}};
        l.resultTitle = {{0.5f, 1}, {0, -40}, {980, 60}, {0.5f, 1}};
        l.score = {{0.5f, 1}, {0, -175}, {980, 120}, {0.5f, 1}};  // centred 20 below the middle
        l.result = {{0.5f, 0.5f}, {0, 0}, {1040, 430}};
        return l;
    }
    l.close = ui::ButtonSize(engine, closeCaption, {160, 96}, inner);
    const float instructionsWidth = l.panel.x - 24 - 12 - l.close.x - 24;
    const float instructionsHeight = ui::FitHeight(engine, instructions, theme::bodySize, instructionsWidth, 96, false);
    l.instructions = {{0, 1}, {24, -12}, {instructionsWidth, instructionsHeight}, {0, 1}};
    float y = 12 + std::max(instructionsHeight, l.close.y) + 12;
    l.bar = {{0.5f, 1}, {0, -y}, {inner, 20}, {0.5f, 1}};
    y += 20 + 20;
    const float textHeight = ui::FitHeight(engine, questions, theme::bodySize, inner - 40, 240, false);
    l.question = {{0.5f, 1}, {0, -y}, {inner, textHeight + 20}, {0.5f, 1}};
    l.questionText = {{0.5f, 0.5f}, {0, 0}, {inner - 40, textHeight}};
    y += textHeight + 20 + 24;
    // True and false side by side or stacked; the field over its confirmation when both do
    // not fit on a row.
    const glm::vec2 choice = ui::ButtonSize(engine, answers, {320, 96}, inner);
    const bool pair = 2 * choice.x + 40 <= inner;
    const glm::vec2 button = ui::ButtonSize(engine, confirm, {300, 96}, inner);
    const float fieldHeight =
        ui::FitHeight(engine, {t("avaliacao", "placeholder")}, theme::bodySize, inner - 28, 88, false) + 8;
    const bool row = 620 + 40 + button.x <= inner - 80;
    const float choicesHeight = pair ? choice.y : 2 * choice.y + kGap;
    const float wordHeight = row ? std::max(fieldHeight, button.y) : fieldHeight + kGap + button.y;
    const float controls = std::max(choicesHeight, wordHeight);
    l.controls = {{0.5f, 1}, {0, -y}, {inner, controls}, {0.5f, 1}};
    if (pair) {
        l.choices[0] = {{0.5f, 1}, {-20 - choice.x / 2, 0}, choice, {0.5f, 1}};
        l.choices[1] = {{0.5f, 1}, {20 + choice.x / 2, 0}, choice, {0.5f, 1}};
    } else {
        l.choices[0] = {{0.5f, 1}, {0, 0}, choice, {0.5f, 1}};
        l.choices[1] = {{0.5f, 1}, {0, -(choice.y + kGap)}, choice, {0.5f, 1}};
    }
    if (row) {
        l.field = {{0, 1}, {40, 0}, {620, fieldHeight}, {0, 1}};
        l.confirm = {{1, 1}, {-40, 0}, button, {1, 1}};
    } else {
        l.field = {{0.5f, 1}, {0, 0}, {inner, fieldHeight}, {0.5f, 1}};
        l.confirm = {{0.5f, 1}, {0, -(fieldHeight + kGap)}, button, {0.5f, 1}};
    }
    y += controls + 24;
    l.contentHeight = y;
    l.panel.y = std::clamp(y, 660.0f, canvas[o][1] - 24);
    // The result covers the panel's middle, clear of its close button (it drops in to the
    // middle); its texts scroll in it when taller.
    const float titleHeight =
        ui::FitHeight(engine, {t("avaliacao", "result")}, theme::titleSize, inner - 60, 60, false);
    const float scoreHeight = ui::FitHeight(engine, {"10/10"}, 64, inner - 60, 120, false);
    l.resultTitle = {{0.5f, 1}, {0, -40}, {inner - 60, titleHeight}, {0.5f, 1}};
    l.score = {{0.5f, 1}, {0, -(40 + titleHeight + 20)}, {inner - 60, scoreHeight}, {0.5f, 1}};
    l.resultHeight = std::max(430.0f, 40 + titleHeight + 20 + scoreHeight + 40);
    const float clear = 12 + l.close.y + 12;
    l.result = {{0.5f, 0.5f}, {0, 0}, {inner, std::min(l.resultHeight, l.panel.y - 2 * clear)}};
    return l;
}

}  // namespace

void BuildAvaliacao(CellUi& ui) {
    auto& engine = ui.engine;
    std::array<PracticeTexts, 3> texts{PracticeTexts::Load(ui.context.contentDir, 0),
                                       PracticeTexts::Load(ui.context.contentDir, 1),
                                       PracticeTexts::Load(ui.context.contentDir, 2)};
    const PracticeTexts& t = texts[ui.language];
    std::vector<std::string> questions;
    auto& panel = ui::Object(engine, &ui.canvas, "avaliacaoPanel");
    auto* avaliacao = panel.AddComponent<Avaliacao>();
    for (int l = 0; l < 3; ++l) {
        avaliacao->instructionsStr1[l] = texts[l]("avaliacao", "instructionsTrueFalse");
        avaliacao->instructionsStr2[l] = texts[l]("avaliacao", "instructionsText");
        avaliacao->instructionsStr3[l] = texts[l]("avaliacao", "instructionsGame");
        avaliacao->bancoPerguntas[l] = ReadBankFile(AvalBankPath(ui.context.contentDir, l)).value_or(std::string());
    }
    // The statements as numbered, for the box to hold the longest.
    {
        std::vector<QuestionAval> records(SplitBankLines(avaliacao->bancoPerguntas[ui.language]).size());
        const BankLoad load = LoadAvalBank(avaliacao->bancoPerguntas[ui.language], records);
        for (int i = 0; i < load.nQuestions; ++i) questions.push_back(std::to_string(i + 1) + ". " + records[i].question);
    }
    const Layout wide = Lay(engine, texts, ui.language, questions, 0), tall = Lay(engine, texts, ui.language, questions, 1);
    auto both = [&](Place Layout::*field) { return Places{wide.*field, tall.*field}; };
    ui::Put(panel, {Place{{0.5f, 0.5f}, {0, 0}, wide.panel}, Place{{0.5f, 0.5f}, {0, 0}, tall.panel}});
    panel.AddComponent<mv::Image>()->color = kSheet;
    auto area = ui::Scroll(engine, panel, "avaliacaoScroll", Stretch{}, {wide.panel.x, wide.contentHeight});
    ui::Portrait(area.content, Place{{0.5f, 1}, {0, 0}, {tall.panel.x, tall.contentHeight}, {0.5f, 1}});
    auto& content = area.content;
    Avaliacao* a = avaliacao;

    auto& instructions =
        ui::Text(engine, &content, "instructionsTxt", "", wide.instructions, theme::bodySize, theme::text);
    ui::Portrait(instructions.gameObject(), tall.instructions);
    avaliacao->instructionsTxt = instructions.ref<mv::Label>();
    auto& bar = ui::Bar(engine, &content, "progressBar", wide.bar);
    ui::Portrait(bar.gameObject(), tall.bar);
    avaliacao->progressBar = bar.ref<mv::Bar>();
    avaliacao->progressBar->setSize(0.0f);
    auto& question = ui::Panel(engine, &content, "PanelObj", wide.question, theme::field);
    ui::Portrait(question, tall.question);
    // Centred as authored; a box grown for the longest statement reads from its top.
    auto& questionText = ui::Text(engine, &question, "perguntaTxt", "", wide.questionText, theme::bodySize, theme::text,
                                  ui::TextScale(engine) > 1.0f ? mv::TextAnchor::UpperLeft : mv::TextAnchor::MiddleLeft);
    ui::Portrait(questionText.gameObject(), tall.questionText);
    questionText.wrap = true;
    avaliacao->perguntaTxt = questionText.ref<mv::Label>();
    avaliacao->PanelObj = question.ref();

    auto& trueFalse = ui::Object(engine, &content, "TrueFalseControls");
    ui::Put(trueFalse, both(&Layout::controls));
    for (bool value : {true, false}) {
        const int i = value ? 0 : 1;
        auto& plate = Plate(engine, trueFalse, value ? "SelectTrueFalse(true)" : "SelectTrueFalse(false)",
                            t("avaliacao", value ? "true" : "false"), {wide.choices[i], tall.choices[i]},
                            theme::primary);
        auto* button = plate.AddComponent<activities::BtnTrueFalse>();
        button->avaliacao = a->ref<Avaliacao>();
        button->isTrue = value;
    }
    avaliacao->TrueFalseControls = trueFalse.ref();

    auto& word = ui::Object(engine, &content, "WordControls");
    ui::Put(word, both(&Layout::controls));
    auto& field = ui::Input(engine, &word, "textField", t("avaliacao", "placeholder"), wide.field);
    ui::Portrait(field.gameObject(), tall.field);
    avaliacao->textField = field.ref<mv::InputField>();
    auto& confirm = Plate(engine, word, "FinishQuestionTextType", t("avaliacao", "confirm"), both(&Layout::confirm),
                          kNextGrey, kNextCaption);
    auto* next = confirm.AddComponent<activities::BtnNextAvaliacao>();
    next->avaliacao = a->ref<Avaliacao>();
    next->bg = confirm.ref();
    avaliacao->WordControls = word.ref();
    word.SetActive(false);

    // Above the page, the close button keeps its corner.
    ui::Button(engine, &panel, "CloseAvaliacao", t("avaliacao", "close"),
               Place{{1, 1}, {-12, -12}, wide.close, {1, 1}}, [&panel] { panel.SetActive(false); })
        .cancelControl = true;
    ui::Portrait(*engine.scenes().FindIncludingInactive("CloseAvaliacao"), Place{{1, 1}, {-12, -12}, tall.close, {1, 1}});

    // The result covers the question panel and its controls.
    auto& result = ui::Panel(engine, &panel, "resultPanel", wide.result, kSheet);
    ui::Portrait(result, tall.result);
    auto resultArea = ui::Scroll(engine, result, "resultScroll", Stretch{}, {wide.result.size.x, wide.resultHeight});
    ui::Portrait(resultArea.content, Place{{0.5f, 1}, {0, 0}, {tall.result.size.x, tall.resultHeight}, {0.5f, 1}});
    auto& title = ui::Text(engine, &resultArea.content, "resultTitle", t("avaliacao", "result"), wide.resultTitle,
                           theme::titleSize, theme::text, mv::TextAnchor::MiddleCenter);
    ui::Portrait(title.gameObject(), tall.resultTitle);
    auto& score = ui::Text(engine, &resultArea.content, "scoreTxt", "", wide.score, 64, theme::text,
                           mv::TextAnchor::MiddleCenter);
    ui::Portrait(score.gameObject(), tall.score);
    avaliacao->scoreTxt = score.ref<mv::Label>();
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
