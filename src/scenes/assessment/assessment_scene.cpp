// Build index 3: the module assessment. The canvas carries the title, the instruction, the
// progress bar, the lives, the four question panels and the result panel; the hangman board
// with its on-screen keyboard stands in the world (board.cpp).
#include "scenes/assessment/parts.h"

#include "activities/assessment/assessment_layout.h"
#include "activities/assessment/card_drop.h"
#include "activities/assessment/game.h"
#include "activities/assessment/keyboard_keys.h"
#include "activities/banks/bank_loaders.h"
#include "activities/banks/bank_paths.h"
#include "platform/backend/backend.h"
#include "platform/core/random.h"
#include "platform/core/scene_manager.h"
#include "platform/io/file_io.h"
#include "platform/io/json.h"
#include "platform/engine.h"
#include "platform/io/prefs.h"
#include "platform/render/camera.h"
#include "platform/ui/bar.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "scenes/scene_parts.h"
#include "scenes/scene_table.h"
#include "scenes/text_fit.h"
#include "scenes/ui_kit.h"
#include "shell/course_model.h"
#include "shell/pref_keys.h"

#include <algorithm>

namespace moravel {

namespace {

constexpr glm::vec4 kBackground{0.05f, 0.11f, 0.24f, 1.0f};
constexpr glm::vec4 kLife{0.85f, 0.16f, 0.22f, 1.0f};
constexpr glm::vec4 kCard{0.93f, 0.95f, 1.0f, 1.0f};
// Landscape uses kWide by kTall and portrait swaps them, so the layout code tells the orientation
// from `w == kWide` alone. The two must stay different, or portrait would be measured as
// landscape.
constexpr float kWide = 1280.0f, kTall = 720.0f;  // the canvas's sides
constexpr float kGap = 16.0f;

std::string Indexed(const std::string& field, int i) { return field + "[" + std::to_string(i) + "]"; }

// The longest texts the game puts in each box, in the scene's language: the banks' questions
// as the panels show them, their cards and words, and the module titles.
struct Room {
    // These lists are only measured, never shown: the layout functions pass them to FitHeight and
    // WordWidth. An empty list is allowed and leaves the box to the minimum its caller gives.
    std::vector<std::string> titles, instructions, complete, memory, drag, choice, cards, words, grades;
};

// Walks the banks of every module in one language, so a box sized from the result holds for
// whichever module is played. A bank that can't be read or doesn't exist is skipped and adds no
// texts.
Room RoomFor(const std::string& contentDir, const AssessmentTexts& t, int language, const std::string& blank) {
    Room room;
    for (const auto& text : t.instructions) room.instructions.push_back(text);
    room.instructions.push_back(t.noQuestions);
    room.grades = {t.gradePending, t.gradeError, "10.0"};
    room.memory.push_back(t.conceptBlank);
    // The highest question number is put before every text, since it has the most digits and so
    // takes the most room in the line.
    const std::string head = std::to_string(kAssessmentRecords) + ". ";
    mv::Random random(1);  // the scene's own generator keeps its sequence for the game
    for (int module = 0; module < kModuleCount; ++module) {
        auto file = mv::ReadWholeFile(AssessmentBankPath(contentDir, language, module), mv::FileAccess::Normal);
        if (!file || !file.value().exists) continue;
        // A fresh vector for each module keeps one bank's records from showing up among the next
        // one's.
        std::vector<AssessmentQuestion> records(kAssessmentRecords);
        const std::string text(file.value().bytes.begin(), file.value().bytes.end());
        const BankLoad load = LoadAssessmentBank(text, records, random);
        // Only the first nQuestions records are read; those after them are still
        // default-constructed.
        for (int i = 0; i < load.nQuestions; ++i) {
            const AssessmentQuestion& q = records[i];
            switch (q.type) {
                case ASSESSMENT_QUESTION::COMPLETE: room.complete.push_back(head + q.questionTxt1 + blank + q.questionTxt2); break;
                case ASSESSMENT_QUESTION::MEMORY:
                    // One text per card, because the panel's text changes with the card chosen and
                    // any of them may be the longest.
                    for (const auto& a : q.alternatives) room.memory.push_back(head + q.questionTxt1 + t.conceptChosen + a);
                    room.cards.insert(room.cards.end(), q.alternatives.begin(), q.alternatives.end());
                    break;
                case ASSESSMENT_QUESTION::DRAG:
                    room.drag.push_back(head + q.questionTxt1 + blank + q.questionTxt2);
                    // The sentence is measured with the blank, above, and again with each word in
                    // its place, as either form can need more lines than the other.
                    for (const auto& a : q.alternatives) room.drag.push_back(head + q.questionTxt1 + " " + a + " " + q.questionTxt2);
                    room.words.insert(room.words.end(), q.alternatives.begin(), q.alternatives.end());
                    break;
                case ASSESSMENT_QUESTION::CHOICE: room.choice.push_back(head + q.questionTxt1); break;
                // Hangman has no panel on the canvas, so its texts play no part in these sizes.
                case ASSESSMENT_QUESTION::HANGMAN:
                case ASSESSMENT_QUESTION::NONE: break;
            }
        }
    }
    // A missing file, unparsable JSON or an absent "titles" entry leaves the titles empty, and
    // entries that aren't strings are passed over.
    auto titles = mv::ReadWholeFile(contentDir + "/text/" + BankLanguageFolder(language) + "/modules.json",
                                    mv::FileAccess::Normal);
    if (titles && titles.value().exists)
        if (auto doc = mv::ParseJson(titles.value().bytes); doc && doc->is_object())
            for (const auto& title : doc->value("titles", nlohmann::json::array()))
                if (title.is_string()) room.titles.push_back(title.get<std::string>());
    return room;
}

using ui::Places;
using ui::Put;
using ui::ButtonSize;
// One orientation's place per canvas width, for widgets laid out by a function of it.
template <class F>
Places Both(F&& place) {
    // Calls `place` with 1280 by 720 for landscape, then with 720 by 1280 for portrait. The
    // function must work from its arguments and not from the screen's present shape.
    return {place(kWide, kTall), place(kTall, kWide)};
}

// The header's boxes on a canvas `width` wide; its height grows with the title and the
// instructions, which stand beside the quit button while they start above its foot.
struct Header {
    // The tops are positive distances down from the header's upper edge; BuildHeader negates them,
    // as y grows upwards in a Place.
    float height, titleTop, titleWidth, titleHeight, instructionsTop, instructionsWidth, instructionsHeight, barWidth;
    glm::vec2 quit;
};
// Works in a fixed order, each step using the one before: the quit button's size, the title's
// width beside it, the title's height, then the instructions below. With a quit button 300 wide,
// the title gets min(900, 916) = 900 in landscape and 720 - 64 - 300 = 356 in portrait.
Header LayHeader(mv::Engine& engine, const Room& room, const AssessmentTexts& t, float width) {
    Header h{};
    h.quit = ButtonSize(engine, {t.quit}, {300, 96}, width - 48);
    h.titleWidth = std::min(900.0f, width - 64 - h.quit.x);
    h.titleTop = 8;
    // A title word too long for the room beside the quit button goes under it, full width.
    if (ui::TextScale(engine) > 1.0f && ui::WordWidth(engine, room.titles, ui::theme::titleSize) > h.titleWidth) {
        // 16 is the quit button's inset from the top and 8 the gap under it: a button 96 tall puts
        // the title at 120.
        h.titleTop = 16 + h.quit.y + 8;
        h.titleWidth = width - 48;
    }
    h.titleHeight = ui::FitHeight(engine, room.titles, ui::theme::titleSize, h.titleWidth, 56, width == kWide);
    h.instructionsTop = h.titleTop + h.titleHeight;
    // The instructions are narrowed only while they start above the quit button's foot. With that
    // foot at 16 + 96 = 112, a title at 8 and 56 tall starts them at 64, so they are narrowed; a
    // title moved down to 120 starts them at 176 or lower, at full width.
    h.instructionsWidth = h.instructionsTop < 16 + h.quit.y ? width - 64 - h.quit.x : width - 48;
    h.instructionsHeight = ui::FitHeight(engine, room.instructions, ui::theme::smallSize, h.instructionsWidth, 92, width == kWide);
    // The 34 at the foot holds the progress bar, which is 20 tall and stands 12 up. With the title
    // at 56 and the instructions at 92 the sum is 8 + 56 + 92 + 34 = 190, just the minimum; longer
    // texts push the header past it.
    h.height = std::max(190.0f, h.instructionsTop + h.instructionsHeight + 34);
    // Gives 1000 in landscape and 496 in portrait. As the bar starts at 24, at least 200 units
    // stay free at its right, where the lives stand.
    h.barWidth = std::min(1000.0f, width - 224);
    return h;
}

// An alternative button: its caption lives in a child named "Text", as the game reads it.
mv::Button& Alternative(mv::Engine& engine, mv::GameObject& panel, const std::string& name, const std::string& text,
                        const ui::Place& place, std::function<void()> onClick, glm::vec4 colour) {
    // The button is made with a blank caption, then its label is looked up, given the real text
    // and set to wrap and fit. If no label is found the button keeps the blank caption.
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

// The question panels stand under the header, as wide as the canvas allows; the question
// text at the top is as tall as the longest the panel shows, the controls at the foot.
float PanelWidth(float width) { return std::min(1100.0f, width - 32); }

// Carries a panel between MakeQuestionPanel and FinishPanel. The heights change meaning on the
// way: first the question's share alone, then the whole panel.
struct QuestionPanel {
    mv::GameObject& panel;
    mv::Label& question;
    float height[2];  // landscape, portrait
};

// Makes the panel and its question but gives only the question its place. The caller adds the
// controls, measures them and must then call FinishPanel, which sizes and places the panel itself.
QuestionPanel MakeQuestionPanel(mv::Engine& engine, mv::GameObject& content, const std::string& name,
                                const std::vector<std::string>& questions) {
    auto& panel = ui::Panel(engine, &content, name, ui::Place{});
    // The question panels share the same top edge, so each starts hidden.
    panel.SetActive(false);
    // The part before the underscore names the label: "complete_panel" gives
    // "complete_perguntaTxt".
    QuestionPanel q{panel, ui::Text(engine, &panel, name.substr(0, name.find('_')) + "_perguntaTxt", "", ui::Place{},
                                    ui::theme::bodySize, ui::theme::text, mv::TextAnchor::UpperLeft),
                    {0, 0}};
    q.question.bestFit = true;
    q.question.minFontSize = 22;
    q.question.maxFontSize = ui::theme::bodySize;
    const auto at = Both([&](float w, float) {
        // Leaves 30 units at each side of the centred text, so 1040 in landscape and 628 in
        // portrait.
        const float inner = PanelWidth(w) - 60;
        return ui::Place{{0.5f, 1.0f}, {0, -24}, {inner, ui::FitHeight(engine, questions, ui::theme::bodySize, inner, 200, w == kWide)},
                         {0.5f, 1.0f}};
    });
    Put(q.question.gameObject(), at);
    // The 24 above the text, the text itself and 8 below it: a question 200 tall takes 232.
    q.height[0] = 24 + at.wide.size.y + 8;
    q.height[1] = 24 + at.tall.size.y + 8;
    return q;
}

// Sets the panel's size once its controls' height is known: question, controls and margin.
void FinishPanel(QuestionPanel& q, const float controls[2], float top[2]) {
    // A panel is never shorter than 470. A question part of 232 with controls of 136 makes 368 and
    // is raised to 470, the spare room falling between the two because the controls hang from the
    // foot.
    const float wide = std::max(470.0f, q.height[0] + controls[0]);
    const float tall = std::max(470.0f, q.height[1] + controls[1]);
    Put(q.panel, {ui::Place{{0.5f, 1.0f}, {0, -top[0]}, {PanelWidth(kWide), wide}, {0.5f, 1.0f}},
                  ui::Place{{0.5f, 1.0f}, {0, -top[1]}, {PanelWidth(kTall), tall}, {0.5f, 1.0f}}});
    // From here the heights are the whole panel's, which is what Extent must be given; taking them
    // before this call would count the question alone.
    q.height[0] = wide;
    q.height[1] = tall;
}

// Gathers how far down the content reaches. The panels lie over one another, so the page needs the
// lowest edge and not the sum of their heights.
struct Extent {
    float bottom[2] = {0, 0};  // lowest edge from the content's top, per orientation
    void Take(float top[2], const float height[2]) {
        for (int o = 0; o < 2; ++o) bottom[o] = std::max(bottom[o], top[o] + height[o]);
    }
};

// Each block goes through the same steps: make the panel and its widgets with empty places, store
// their refs in the Game, measure both orientations, put the widgets in place, finish the panel
// and record its extent. The measuring has to come before FinishPanel, since the panel's size
// follows from the controls' height.
void BuildPanels(mv::Engine& engine, mv::GameObject& content, Game& game, const AssessmentTexts& t, const Room& room,
                 int language, float top[2], Extent& extent) {
    // The callbacks keep this pointer long after the function has returned, so the Game component
    // has to live as long as the buttons.
    Game* g = &game;
    const float widths[2] = {kWide, kTall};
    // Complete the sentence: the field and its confirmation side by side, or stacked when
    // the confirmation grows too wide to stand beside the field.
    {
        auto q = MakeQuestionPanel(engine, content, "complete_panel", room.complete);
        game.complete_panel = q.panel.ref();
        game.complete_perguntaTxt = q.question.ref<mv::Label>();
        auto& input = ui::Input(engine, &q.panel, "complete_answerInput", t.answerPlaceholder, ui::Place{});
        input.onValueChanged.AddListener([g](const std::string&) { g->UpdateCompleteInput(); });
        game.complete_answerInput = input.ref<mv::InputField>();
        auto& confirm = ui::Button(engine, &q.panel, "CheckAnswerCompleteQuestion", t.confirm, ui::Place{},
                                   [g] { g->CheckAnswerCompleteQuestion(); });
        game.complete_confirmButton = confirm.ref<mv::Button>();
        ui::Place inputAt[2], confirmAt[2];
        float controls[2];
        for (int o = 0; o < 2; ++o) {
            const float inner = PanelWidth(widths[o]) - 60;
            const glm::vec2 c = ButtonSize(engine, {t.confirm}, {280, 96}, inner);
            // Landscape has 1040 inside, and 700 + 30 + 280 = 1010 fits, so the two stand in a
            // row. Portrait has 628 and stacks them. A confirmation wider than 300 also stacks
            // them, even where the sum would fit.
            const bool row = c.x <= 300 && 700 + 30 + c.x <= inner;
            const float fieldWidth = row ? 700.0f : inner;
            // The text is measured 28 narrower than the field, and 8 is added to its height, so
            // the smallest field is 88 + 8 = 96.
            const float fieldHeight =
                ui::FitHeight(engine, {t.answerPlaceholder}, ui::theme::bodySize, fieldWidth - 28, 88, o == 0) + 8;
            if (row) {
                inputAt[o] = {{0.5f, 0.0f}, {-150, 40}, {fieldWidth, fieldHeight}, {0.5f, 0.0f}};
                // Half of any extra width moves the centre right, which holds the left edge in
                // place. The field spans -500 to 200 and a button of 280 spans 230 to 510; one of
                // 300 spans 230 to 530, still 30 from the field.
                confirmAt[o] = {{0.5f, 0.0f}, {370 + (c.x - 280) / 2, 40}, c, {0.5f, 0.0f}};
                controls[o] = std::max(fieldHeight, c.y) + 40;
            } else {
                // The field stands above the button: with a button 96 tall it starts at 40 + 96 +
                // 16 = 152.
                inputAt[o] = {{0.5f, 0.0f}, {0, 40 + c.y + kGap}, {fieldWidth, fieldHeight}, {0.5f, 0.0f}};
                confirmAt[o] = {{0.5f, 0.0f}, {0, 40}, c, {0.5f, 0.0f}};
                // Field, gap, button and foot: 96 + 16 + 96 + 40 = 248, against 136 when they
                // stand in a row.
                controls[o] = fieldHeight + kGap + c.y + 40;
            }
        }
        Put(input.gameObject(), {inputAt[0], inputAt[1]});
        Put(confirm.gameObject(), {confirmAt[0], confirmAt[1]});
        FinishPanel(q, controls, top);
        extent.Take(top, q.height);
    }

    // Memory cards and fill the blank: alternative buttons and a confirmation. The cards fill
    // the panel's lower left in as many columns as keep their words whole (two rows of two or
    // one row of three as authored), the confirmation at their right, or under them when
    // even one column leaves no room beside it.
    auto choosing = [&](const std::string& prefix, int count, const std::vector<std::string>& questions,
                        const std::vector<std::string>& captions, mv::Ref<mv::GameObject>& panelRef,
                        mv::Ref<mv::Label>& question, std::vector<mv::Ref<mv::Button>>& buttons,
                        mv::Ref<mv::Button>& confirmRef) {
        // Builds both the memory and the drag panel. The two share the handlers
        // ChooseMemoryAlternative and CheckAnswerMemoryQuestion, so a change to either handler
        // reaches both kinds of question.
        auto q = MakeQuestionPanel(engine, content, prefix + "_panel", questions);
        panelRef = q.panel.ref();
        question = q.question.ref<mv::Label>();
        // The buttons are appended, and later placed by index from 0, so the Game's list must be
        // empty when this runs.
        for (int i = 0; i < count; ++i)
            buttons.push_back(Alternative(
                                  engine, q.panel, Indexed(prefix + "_alternativesBtns", i), "", ui::Place{},
                                  [g, i] { g->ChooseMemoryAlternative(i); }, kCard)
                                  .ref<mv::Button>());
        // A card may also be dragged onto the question text.
        auto* drop = q.panel.AddComponent<CardDrop>();
        drop->game = g->ref<Game>();
        // Has to follow the loop above: assigned sooner, the list would still be empty.
        drop->cards = buttons;
        drop->target = q.question.gameObject().GetComponent<mv::RectTransform>()->ref<mv::RectTransform>();
        auto& confirm = ui::Button(engine, &q.panel, prefix + "_confirmButton", t.confirm, ui::Place{},
                                   [g] { g->CheckAnswerMemoryQuestion(); });
        confirmRef = confirm.ref<mv::Button>();
        std::vector<ui::Place> cardAt[2];
        ui::Place confirmAt[2];
        float controls[2];
        // The widest single word and the 24 units that the measured text leaves free within a
        // card.
        const float wordWidth = ui::WordWidth(engine, captions, ui::theme::bodySize) + 24;
        for (int o = 0; o < 2; ++o) {
            const float panelWidth = PanelWidth(widths[o]);
            const glm::vec2 c = ButtonSize(engine, {t.confirm}, {240, 96}, panelWidth - 48);
            // Four cards start as two columns; another count starts as a single row, so three
            // cards take three columns.
            int columns = count == 4 ? 2 : count;
            bool beside = true;
            // Room for the cards beside the confirmation: the panel less three margins of 24 and
            // the button. In landscape with a button of 240 that is 1100 - 72 - 240 = 788, giving
            // two columns of 386 or three of 252.
            float area = panelWidth - 24 * 3 - c.x, width = 0;
            // At the normal text size the first layout is taken whatever the words need. At a
            // larger one, three cards try 3, 2 and 1 columns beside the confirmation, then 3, 2
            // and 1 above it, and settle for one column even if a word is still too wide. The loop
            // ends because `beside` is cleared once and never set again, and the columns only
            // shrink in between.
            for (;;) {
                width = (area - kGap * static_cast<float>(columns - 1)) / static_cast<float>(columns);
                if (ui::TextScale(engine) <= 1.0f || width >= wordWidth) break;
                if (columns > 1) --columns;
                else if (beside) {
                    beside = false;
                    columns = count == 4 ? 2 : count;
                    area = panelWidth - 48;
                } else break;
            }
            // Rounds up so that a part-filled row counts: three cards in two columns make (3 + 1)
            // / 2 = 2 rows.
            const int rows = (count + columns - 1) / columns;
            const float height = ui::FitHeight(engine, captions, ui::theme::bodySize, width - 24, 88, o == 0) + 8;
            // The cards' lowest edge: 30 beside the confirmation, or 30 + 96 + 16 = 142 above a
            // button 96 tall.
            const float base = beside ? 30.0f : 30.0f + c.y + kGap;
            for (int i = 0; i < count; ++i) {
                const int row = i / columns, column = i % columns;
                // Places count up from the panel's lower left corner, so the row is reversed to
                // keep the first card at the top. With four cards in two columns, cards 0 and 1
                // stand one row above the base, and cards 2 and 3 on it.
                cardAt[o].push_back({{0.0f, 0.0f},
                                     {24 + column * (width + kGap), base + (rows - 1 - row) * (height + kGap)},
                                     {width, height},
                                     {0.0f, 0.0f}});
            }
            confirmAt[o] = beside ? ui::Place{{1.0f, 0.0f}, {-24, 30}, c, {1.0f, 0.0f}}
                                  : ui::Place{{0.5f, 0.0f}, {0, 30}, c, {0.5f, 0.0f}};
            const float cards = rows * height + (rows - 1) * kGap;
            // Beside each other, the taller of the two sides counts; stacked, both and the gap do.
            // Two rows of cards 96 tall beside the button make 208 + 30 = 238.
            controls[o] = (beside ? std::max(cards, c.y) : cards + kGap + c.y) + 30;
        }
        for (int i = 0; i < count; ++i) Put(buttons[i]->gameObject(), {cardAt[0][i], cardAt[1][i]});
        Put(confirm.gameObject(), {confirmAt[0], confirmAt[1]});
        FinishPanel(q, controls, top);
        extent.Take(top, q.height);
    };
    choosing("memory", kMemoryButtons, room.memory, room.cards, game.memory_panel, game.memory_perguntaTxt,
             game.memory_alternativesBtns, game.memory_confirmButton);
    choosing("drag", kDragButtons, room.drag, room.words, game.drag_panel, game.drag_perguntaTxt,
             game.drag_alternativesBtns, game.drag_confirmButton);

    // Choice buttons keep their captions: the filament abbreviations the instruction names.
    {
        auto q = MakeQuestionPanel(engine, content, "choice_panel", room.choice);
        game.choice_panel = q.panel.ref();
        game.choice_perguntaTxt = q.question.ref<mv::Label>();
        // The stored language may lie outside 0 to 2, so it is clamped before it picks the
        // captions. These captions must number at least kChoiceButtons, as they are read by index
        // below.
        const auto& captions = kChoiceCaptions[std::clamp(language, 0, 2)];
        const std::vector<std::string> all(captions.begin(), captions.end());
        float controls[2];
        std::vector<Places> at(kChoiceButtons);
        for (int o = 0; o < 2; ++o) {
            // The two gaps of 40 here and the `i - 1` in the position below are written for three
            // buttons, the middle one centred; another count needs both changed. In landscape
            // (1040 - 80) / 3 = 320 is capped to 260, while portrait gets about 182.
            const float width = std::min(260.0f, (PanelWidth(widths[o]) - 60 - 2 * 40) / kChoiceButtons);
            const float height = ui::FitHeight(engine, all, ui::theme::bodySize, width - 24, 112, o == 0) + 8;
            for (int i = 0; i < kChoiceButtons; ++i)
                (o == 0 ? at[i].wide : at[i].tall) =
                    ui::Place{{0.5f, 0.0f}, {(i - 1) * (width + 40), 40}, {width, height}, {0.5f, 0.0f}};
            controls[o] = height + 40;
        }
        for (int i = 0; i < kChoiceButtons; ++i) {
            auto& b = Alternative(
                engine, q.panel, Indexed("choice_alternativesBtns", i), captions[i], at[i].wide,
                [g, i] { g->ChooseChoiceAlternative(i); }, ui::theme::primary);
            // Alternative was given only the landscape place; this adds the portrait one, where
            // the other panels set both through Put.
            ui::Portrait(b.gameObject(), at[i].tall);
            game.choice_alternativesBtns.push_back(b.ref<mv::Button>());
        }
        FinishPanel(q, controls, top);
        extent.Take(top, q.height);
    }
}

// The header scrolls with the page; its quit button stays in the canvas's corner above it,
// always in reach and, as a loose control, last in the keyboard's order.
void BuildHeader(mv::Engine& engine, mv::GameObject& canvas, mv::GameObject& content, Game& game,
                 const AssessmentTexts& t, const Room& room, float height[2]) {
    // Both orientations are laid out at once, and their heights are handed back through `height`,
    // from which the caller works out where the panels and the result start.
    const Header wide = LayHeader(engine, room, t, kWide), tall = LayHeader(engine, room, t, kTall);
    height[0] = wide.height;
    height[1] = tall.height;
    auto& header = ui::Panel(engine, &content, "header", ui::Place{}, ui::theme::plate);
    Put(header, Both([&](float w, float) {
            return ui::Place{{0.5f, 1.0f}, {0, 0}, {w, w == kWide ? wide.height : tall.height}, {0.5f, 1.0f}};
        }));
    auto& title = ui::Text(engine, &header, "titleTxt", "", ui::Place{}, ui::theme::titleSize, ui::theme::textOnDark);
    game.titleTxt = title.ref<mv::Label>();
    auto& instructions = ui::Text(engine, &header, "instructionsTxt", "", ui::Place{}, ui::theme::smallSize,
                                  ui::theme::textOnDark, mv::TextAnchor::UpperLeft);
    instructions.bestFit = true;
    instructions.minFontSize = 18;
    instructions.maxFontSize = ui::theme::smallSize;
    game.instructionsTxt = instructions.ref<mv::Label>();
    auto& bar = ui::Bar(engine, &header, "progressBar", ui::Place{});
    game.progressBar = bar.ref<mv::Bar>();
    Game* g = &game;
    // BuildAssessmentScene looks this button up by name to keep the hangman board clear of it, so
    // the name must change in both places. The result panel's own quit button has a different name
    // for the same lookup.
    auto& quit = ui::Button(engine, &canvas, "QuitAssessment", t.quit, ui::Place{}, [g] { g->QuitAssessment(); });
    const Header* layouts[2] = {&wide, &tall};
    // The first index follows the order of `objects` below: title, instructions, bar, quit button.
    // The second is the orientation.
    ui::Place places[4][2];
    for (int o = 0; o < 2; ++o) {
        const Header& h = *layouts[o];
        places[0][o] = {{0.0f, 1.0f}, {24, -h.titleTop}, {h.titleWidth, h.titleHeight}, {0.0f, 1.0f}};
        places[1][o] = {{0.0f, 1.0f}, {24, -h.instructionsTop}, {h.instructionsWidth, h.instructionsHeight}, {0.0f, 1.0f}};
        places[2][o] = {{0.0f, 0.0f}, {24, 12}, {h.barWidth, 20}, {0.0f, 0.0f}};
        places[3][o] = {{1.0f, 1.0f}, {-16, -16}, h.quit, {1.0f, 1.0f}};
    }
    mv::GameObject* objects[4] = {&title.gameObject(), &instructions.gameObject(), &bar.gameObject(),
                                  &quit.gameObject()};
    for (int i = 0; i < 4; ++i) Put(*objects[i], {places[i][0], places[i][1]});
    for (int i = 0; i < kLives; ++i) {
        // The last life stands 40 in from the right edge and each earlier one 48 further left, so
        // they read left to right in index order with 12 units between squares of 36.
        auto& life = ui::Panel(engine, &header, Indexed("lives", i),
                               ui::Place{{1.0f, 0.0f}, {-40.0f - 48.0f * (kLives - 1 - i), 22}, {36, 36}}, kLife);
        life.AddComponent<LifeAnimation>();
        game.lives.push_back(life.ref());
    }
}

void BuildResult(mv::Engine& engine, mv::GameObject& content, Game& game, const AssessmentTexts& t, const Room& room,
                 float top[2], Extent& extent) {
    // Builds the result panel and the loading text. The loading text is a child of the content and
    // not of the panel, so it can be shown on its own.
    auto& result = ui::Panel(engine, &content, "resultPanel", ui::Place{});
    auto& title = ui::Text(engine, &result, "resultTitle", t.resultTitle, ui::Place{}, ui::theme::titleSize,
                           ui::theme::text, mv::TextAnchor::MiddleCenter);
    auto& grade = ui::Text(engine, &result, "grade", "", ui::Place{}, 56, ui::theme::primary, mv::TextAnchor::MiddleCenter);
    game.grade = grade.ref<mv::Label>();
    Game* g = &game;
    auto& quit = ui::Button(engine, &result, "QuitAssessmentResult", t.quit, ui::Place{}, [g] { g->QuitAssessment(); });
    auto& loading = ui::Text(engine, &content, "loadingTxtCloseBtn", t.loading, ui::Place{}, ui::theme::bodySize,
                             ui::theme::textOnDark, mv::TextAnchor::MiddleCenter);
    const float widths[2] = {kWide, kTall}, heights[2] = {kTall, kWide};
    Places at[5];
    float resultHeight[2], loadingHeight[2], loadingTop[2];
    for (int o = 0; o < 2; ++o) {
        const float width = std::min(700.0f, widths[o] - 32), inner = width - 60;
        const float titleHeight = ui::FitHeight(engine, {t.resultTitle}, ui::theme::titleSize, inner, 60, o == 0);
        const float gradeHeight = ui::FitHeight(engine, room.grades, 56, inner, 90, o == 0);
        const glm::vec2 q = ButtonSize(engine, {t.quit}, {400, 96}, inner);
        // With the smallest title, grade and button the sum is 30 + 60 + 35 + 90 + 39 + 96 + 30 =
        // 380, just the minimum, so the panel grows as soon as any of them does.
        resultHeight[o] = std::max(380.0f, 30 + titleHeight + 35 + gradeHeight + 39 + q.y + 30);
        const float loadingWidth = std::min(600.0f, widths[o] - 32);
        loadingHeight[o] = ui::FitHeight(engine, {t.loading}, ui::theme::bodySize, loadingWidth, 60, o == 0);
        // Stands 100 above the canvas's foot unless the result reaches that far. With a landscape
        // top of 230 and a height of 380, the result pushes it from 620 to 230 + 380 + 16 = 626.
        loadingTop[o] = std::max(heights[o] - 100, top[o] + resultHeight[o] + kGap);
        // These pointers pick the landscape or portrait member once, so a single set of
        // assignments serves both passes. Their order is that of `objects` below.
        ui::Place* p[5] = {o == 0 ? &at[0].wide : &at[0].tall, o == 0 ? &at[1].wide : &at[1].tall,
                           o == 0 ? &at[2].wide : &at[2].tall, o == 0 ? &at[3].wide : &at[3].tall,
                           o == 0 ? &at[4].wide : &at[4].tall};
        *p[0] = {{0.5f, 1.0f}, {0, -top[o]}, {width, resultHeight[o]}, {0.5f, 1.0f}};
        *p[1] = {{0.5f, 1.0f}, {0, -30}, {inner, titleHeight}, {0.5f, 1.0f}};
        *p[2] = {{0.5f, 1.0f}, {0, -(30 + titleHeight + 35)}, {inner, gradeHeight}, {0.5f, 1.0f}};
        *p[3] = {{0.5f, 0.0f}, {0, 30}, q, {0.5f, 0.0f}};
        *p[4] = {{0.5f, 1.0f}, {0, -loadingTop[o]}, {loadingWidth, loadingHeight[o]}, {0.5f, 1.0f}};
    }
    mv::GameObject* objects[5] = {&result, &title.gameObject(), &grade.gameObject(), &quit.gameObject(),
                                  &loading.gameObject()};
    for (int i = 0; i < 5; ++i) Put(*objects[i], at[i]);
    // The result waits off to the right until the last answer.
    result.transform.localPosition.x = 1600.0f;
    result.SetActive(false);
    game.resultPanel = result.ref();
    // Counted from the place the result has when shown, not from where it waits, so the page is
    // already long enough for it.
    extent.Take(top, resultHeight);
    extent.Take(loadingTop, loadingHeight);
    loading.gameObject().SetActive(false);
    game.loadingTxtCloseBtn = loading.gameObject().ref();
}

}  // namespace

// The order matters. The Game and its texts come first, as the widgets take their words from them;
// the header next, as its height sets where the panels and the result start; then the page's size,
// once every extent is known. The hangman board comes last, for it needs the camera, the canvas
// scale, the quit button and the header.
void BuildAssessmentScene(mv::Engine& engine, const SceneContext& context) {
    const int language = engine.prefs().GetInt(keys::language, 0);
    auto& camera = AddMainCamera(engine, {0, 0, -10}, kBackground);
    camera.orthographic = true;
    // The board needs about 14 units across: narrow screens see more height instead.
    const glm::vec2 screen = engine.backend().ScreenSize();
    // A screen height of zero would divide by zero, so 16:9 is assumed instead.
    const float aspect = screen.y > 0 ? screen.x / screen.y : 16.0f / 9.0f;
    // The size is half the height seen, so half the width is size times aspect. At 16:9, 6.9 /
    // 1.78 is about 3.9 and the minimum of 5 holds, showing about 17.8 units across. At 9:16 the
    // size is about 12.3, which shows 13.8.
    camera.orthographicSize = std::max(5.0f, 6.9f / aspect);
    AddLearnerRecord(engine);

    auto& object = engine.scenes().CreateObject("Game");
    auto* game = object.AddComponent<Game>();
    game->texts = LoadAssessmentTexts(context.contentDir);
    game->assessmentQuestions.resize(kAssessmentRecords);
    game->finalHangmanWord.resize(kHangmanCells);
    for (int module = 0; module < kModuleCount; ++module) {
        // The three lists take languages 0, 1 and 2 in this order, and the same index means the
        // same module in each.
        game->bancoPerguntas.push_back(AssessmentBankPath(context.contentDir, 0, module));
        game->bancoPerguntasPT.push_back(AssessmentBankPath(context.contentDir, 1, module));
        game->bancoPerguntasES.push_back(AssessmentBankPath(context.contentDir, 2, module));
    }
    // A reference into the Game's own texts, which therefore must not be loaded again while the
    // scene is being built.
    const AssessmentTexts& t = game->texts[std::clamp(language, 0, 2)];
    auto& canvas = ui::Root(engine, "AssessmentCanvas");
    // Everything on the canvas scrolls as one page when larger text makes it taller than the
    // screen; the gaps leave the pointer to the hangman board behind.
    auto page = ui::Scroll(engine, canvas, "assessmentScroll", ui::Stretch{}, {kWide, kTall}, false);
    const Room room = RoomFor(context.contentDir, t, std::clamp(language, 0, 2), game->lacunaStr);
    float header[2];
    BuildHeader(engine, canvas, page.content, *game, t, room, header);
    Extent extent;
    float pageTop[2] = {0, 0};
    extent.Take(pageTop, header);
    // The question panels start 5 below the header and the result 40 below it: 195 and 230 under a
    // header of 190.
    float panels[2] = {header[0] + 5, header[1] + 5}, result[2] = {header[0] + 40, header[1] + 40};
    BuildPanels(engine, page.content, *game, t, room, language, panels, extent);
    BuildResult(engine, page.content, *game, t, room, result, extent);
    // The page is never shorter than the canvas. With every part at its smallest, the lowest
    // landscape edge is the loading text's, 626 + 60 = 686, and with the gap 702, so the page
    // stays at 720 and has nothing to scroll.
    Put(page.content, {ui::Place{{0.5f, 1.0f}, {0, 0}, {kWide, std::max(kTall, extent.bottom[0] + kGap)}, {0.5f, 1.0f}},
                       ui::Place{{0.5f, 1.0f}, {0, 0}, {kTall, std::max(kWide, extent.bottom[1] + kGap)}, {0.5f, 1.0f}}});
    // Canvas units per world unit, for the board's sizes at a larger text size.
    const float units = screen.y / (2 * camera.orthographicSize) / engine.canvas().scaleFactor();
    // In landscape the page scrolls its header away under the quit button, which stays: the
    // hint and the tiles keep beside it.
    mv::GameObject* quit = engine.scenes().FindIncludingInactive("QuitAssessment");
    // The button's width and its 16 inset from the canvas edge. It is zero in portrait, or when
    // the button isn't found, and then nothing is kept free.
    const float besideQuit =
        quit && !ui::PortraitCanvas(engine) ? quit->GetComponent<mv::RectTransform>()->sizeDelta.x + 16 : 0.0f;
    // The first argument is the world area the camera shows, width then height. The result must be
    // stored before BuildHangmanBoard runs, since that reads its sizes from the Game.
    game->hangmanLayout = LayOutHangman({2 * camera.orthographicSize * aspect, 2 * camera.orthographicSize}, units,
                                        ui::TextScale(engine), besideQuit);
    // The header is dereferenced without a check, so BuildHeader must have run and its panel must
    // keep the name "header".
    BuildHangmanBoard(engine, *game, t, *engine.scenes().FindIncludingInactive("header"), page.content);
}

}  // namespace moravel
