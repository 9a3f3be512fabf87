// The peer review screen of the cell scene: the three stages side by side, the answering
// panel with one page per essay question, the reviewing panel with the classmate's answer
// and the rubric, and the message panel; opened by the side menu's peer review button.
#include "course/manager_cell.h"
#include "peerreview/manager_peer_review.h"
#include "platform/core/log.h"
#include "platform/engine.h"
#include "platform/io/file_io.h"
#include "platform/io/json.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"
#include "scenes/cell/ui.h"
#include "scenes/panel_flow.h"
#include "scenes/ui_kit.h"
#include "shell/language.h"
#include "shell/learner_texts.h"

#include <memory>

namespace moravel {

namespace {

using ui::Place;
using ui::Stretch;
namespace theme = ui::theme;

// Stage paints cards 1 and 2 in this grey when it builds them and card 0 in white, so the screen
// starts with only the answering stage looking open.
const glm::vec4 kClosedStage{0.733f, 0.733f, 0.733f, 1.0f};
const glm::vec4 kCheck{0.10f, 0.50f, 0.22f, 1.0f};
constexpr int kCardText = 28;           // the stage cards' texts
// Applies to one input field, not to the whole essay: a question with three fields takes up to
// 3600 characters in all.
constexpr int kAnswerPartLimit = 1200;  // characters
// At large text the sheets take the screen less a margin: landscape, upright.
constexpr glm::vec2 kSheetWidths{1240, 704}, kSheetHeights{690, 1248};

// The object of that name below `parent` (a page laid out once may hold its pieces in a
// scroll view).
mv::GameObject* Child(mv::GameObject& parent, const std::string& name) {
    // The direct children are all compared before any of them is searched deeper, so a piece
    // directly under the parent wins over one of the same name further down. The result is null
    // when the name is nowhere below.
    for (const auto& child : parent.transform.children())
        if (child->name == name) return child.get();
    for (const auto& child : parent.transform.children())
        if (auto* found = Child(*child, name)) return found;
    return nullptr;
}
// A null object gives a null label, so the result of Child can be passed straight in.
mv::Label* LabelOf(mv::GameObject* object) { return object ? object->GetComponent<mv::Label>() : nullptr; }

// The number of fields sets the number of parts on both sides: AnswerPanel makes one input field
// for each, ReviewPanel one answer label for each. SheetFlow counts them again to find those
// pieces by index.
struct EssayQuestion {
    std::string text;
    std::vector<std::string> fields;  // a hint per part of the answer
};
// Load brings a rubric it has read to exactly three criteria of three levels, the shape that
// RubricRow and ReviewPanel index without a check.
struct RubricCriterion {
    std::string criterion, description;
    std::vector<std::string> levels;  // lowest first
};

// content/text/<lang>/peer_review.json: captions, the essay questions and the rubric.
struct PeerReviewTexts {
    // Holds the whole document, the questions and rubric lists included. Looking one of those up
    // as a caption finds a value that is not a string and is treated as missing.
    nlohmann::json captions = nlohmann::json::object();
    std::vector<EssayQuestion> questions;
    std::vector<RubricCriterion> rubric;

    // A missing caption gives back its own key and a warning, so the screen still builds and the
    // gap is visible in place, for example a button reading "sendAgain".
    std::string operator[](const std::string& key) const {
        auto it = captions.find(key);
        if (it != captions.end() && it->is_string()) return it->get<std::string>();
        mv::log::Warn("peer review caption missing: " + key);
        return key;
    }

    // On a missing or damaged file the result has no questions and an empty rubric. The sheets are
    // still built, with caption keys as their texts and no pages; ReviewPanel reads the rubric
    // inside its loop over the questions, so the empty rubric is not indexed then.
    static PeerReviewTexts Load(const std::string& contentDir, int language) {
        PeerReviewTexts texts;
        std::string path = contentDir + "/text/" + LanguageFolder(language) + "/peer_review.json";
        auto file = mv::ReadWholeFile(path, mv::FileAccess::Normal);
        // The content is parsed only when the read succeeded and the file exists; both other cases
        // end in the same empty value as bad JSON and share the warning below.
        auto doc = file && file.value().exists ? mv::ParseJson(file.value().bytes) : std::nullopt;
        if (!doc || !doc->is_object()) {
            mv::log::Warn("peer review content missing or damaged: " + path);
            return texts;
        }
        texts.captions = *doc;
        // An entry that is not a string becomes an empty one instead of being skipped, so the
        // entries after it keep their index. Anything but an array gives an empty list.
        auto strings = [](const nlohmann::json& list) {
            std::vector<std::string> out;
            if (list.is_array())
                for (auto& s : list) out.push_back(s.is_string() ? s.get<std::string>() : "");
            return out;
        };
        if (auto q = doc->find("questions"); q != doc->end() && q->is_array())
            for (auto& item : *q)
                texts.questions.push_back({item.value("text", ""), strings(item.value("fields", nlohmann::json()))});
        if (auto r = doc->find("rubric"); r != doc->end() && r->is_array())
            for (auto& item : *r)
                texts.rubric.push_back({item.value("criterion", ""), item.value("description", ""),
                                        strings(item.value("levels", nlohmann::json()))});
        // Resizing pads as well as cuts: a fourth criterion or level is dropped, a missing one
        // becomes empty text. ReviewPanel reads rubric[0] to rubric[2] and RubricRow levels[0] to
        // levels[2], so both sizes must be three here.
        texts.rubric.resize(3);
        for (auto& c : texts.rubric) c.levels.resize(3);
        return texts;
    }
};

// Builds the sheets at their authored landscape size and stores references to the pieces in the
// manager. The object names given here matter: SheetFlow finds the pieces again by them, so a
// renamed piece must be renamed there too. The button callbacks capture the manager's address and
// not the Builder, which is gone once BuildPeerReview returns.
struct Builder {
    CellUi& ui;
    ManagerPeerReview& peer;
    const PeerReviewTexts& texts;

    // Wrapped text that shrinks (to 20 at least) where a language needs more words.
    mv::Label& Body(mv::GameObject& parent, const std::string& name, const std::string& text, const Place& place,
                    int size = theme::bodySize) {
        auto& label = ui::Text(ui.engine, &parent, name, text, place, size, theme::text, mv::TextAnchor::UpperLeft);
        label.wrap = true;
        label.bestFit = true;
        // The smaller of the two keeps the minimum from passing the maximum if a size under 20 is
        // asked for. The rubric's 22 may shrink to 20, a card's 28 also to 20.
        label.minFontSize = std::min(size, 20);
        label.maxFontSize = size;
        return label;
    }

    // "Before" 0 "After": the count before the server has said anything.
    std::string ZeroCount(std::string LearnerTexts::*before, std::string LearnerTexts::*after) const {
        // The two arguments point at members of LearnerTexts, so one function serves both the
        // reviewed and the received counts. With no texts for the language the label starts empty.
        const LearnerTexts* t = LearnerTexts::For(ui.engine, ui.language);
        return t ? t->*before + "0" + t->*after : std::string();
    }

    // A centred sheet with its title and close button.
    mv::GameObject& Sheet(mv::GameObject& parent, const std::string& name, const std::string& title, glm::vec2 size,
                          const std::string& closeName, std::function<void()> close) {
        // The title's name must be the sheet's name plus "Title", and the close button must keep
        // `closeName`: FlowSheet looks both up that way. The sheet is returned active; each caller
        // hides it after filling it.
        auto& panel = ui::Panel(ui.engine, &parent, name, Place{{0.5f, 0.5f}, {0, 0}, size}, kSheet);
        // The 208 units taken off the width are 24 on the left, 160 for the close button, 12 to
        // its right and 12 between the two. On a sheet 1240 wide the title gets 1032 and ends 12
        // units before the button.
        ui::Text(ui.engine, &panel, name + "Title", title, Place{{0, 1}, {24, -12}, {size.x - 208, 72}, {0, 1}},
                 theme::titleSize, theme::text);
        ui::Button(ui.engine, &panel, closeName, texts["close"], Place{{1, 1}, {-12, -12}, {160, 96}, {1, 1}},
                   std::move(close), theme::primary)
            .cancelControl = true;
        return panel;
    }

    // One stage card: its image (grey while closed), title, check mark and explanation.
    mv::GameObject& Stage(mv::GameObject& screen, int i, float x) {
        // The bracketed index ends the names of both the card and its check mark. FlowStage cuts
        // it out of the card's name to find the check, so the two must stay alike.
        std::string index = "[" + std::to_string(i) + "]";
        // Cards are 376 wide and Screen places them at 24, 432 and 840, which leaves 32 between
        // them and ends the last at 1216, 24 short of the sheet's edge.
        auto& card = ui::Panel(ui.engine, &screen, "peerReviewPanels" + index,
                               Place{{0, 1}, {x, -150}, {376, 520}, {0, 1}}, i == 0 ? glm::vec4(1.0f) : kClosedStage);
        peer.peerReviewPanels[i] = card.GetComponent<mv::Image>()->ref<mv::Image>();
        auto& title =
            ui::Text(ui.engine, &card, "peerReviewPanels" + index + "Title", texts["stage" + std::to_string(i)],
                     Place{{0, 1}, {16, -8}, {270, 64}, {0, 1}}, theme::titleSize, theme::text);
        // The title ends at 16 + 270 = 286 and the check mark begins at 376 - 12 - 64 = 300, so a
        // longer title has to shrink, down to 28, instead of running under the mark.
        title.wrap = false;  // one line, smaller where it is long
        title.bestFit = true;
        title.minFontSize = 28;
        title.maxFontSize = theme::titleSize;
        auto& check = ui::Panel(ui.engine, &card, "peerReviewChecks" + index,
                                Place{{1, 1}, {-12, -12}, {64, 64}, {1, 1}}, kCheck);
        ui::Text(ui.engine, &check, "peerReviewChecks" + index + "Text", "\u2713",
                 Place{{0.5f, 0.5f}, {0, 0}, {64, 64}}, theme::titleSize, theme::textOnDark,
                 mv::TextAnchor::MiddleCenter);
        check.SetActive(false);
        peer.peerReviewChecks[i] = check.ref();
        return card;
    }

    // Fills the manager's references for the stage screen. Pieces that depend on progress (the
    // completion text, the two send-again buttons, restart) are built hidden, and the whole sheet
    // is hidden last.
    void Screen() {
        auto& screen = Sheet(ui.canvas, "panelPeerReview", texts["title"], {1240, 690}, "ShowPanelPeerReview(false)",
                             [p = &peer] { p->ShowPanelPeerReview(false); });
        peer.panelPeerReview = screen.ref();
        Body(screen, "panelPeerReviewIntro", texts["intro"], Place{{0, 1}, {24, -84}, {1020, 64}, {0, 1}},
             theme::smallSize);

        auto& answer = Stage(screen, 0, 24);
        Body(answer, "peerReviewStage0Info", texts["stage0Info"], Place{{0, 1}, {16, -80}, {344, 130}, {0, 1}},
             kCardText);
        auto& btnAnswer = ui::Button(ui.engine, &answer, "btnAnswer", texts["answer"],
                                     Place{{0.5f, 1}, {0, -216}, {344, 96}, {0.5f, 1}},
                                     [p = &peer] { p->ShowPanelAnswerPeerReview(true); });
        peer.btnAnswer = btnAnswer.ref<mv::Button>();
        // Starts empty as well as hidden, so its later wording has to be given to FlowScreen
        // separately for the height to be worked out.
        auto& completed = Body(answer, "txtCompleted", "", Place{{0, 1}, {16, -324}, {344, 96}, {0, 1}}, kCardText);
        completed.gameObject().SetActive(false);
        peer.txtCompleted = completed.ref<mv::Label>();
        auto& answerAgain =
            ui::Button(ui.engine, &answer, "buttonSendAnswerAgain", texts["sendAgain"],
                       Place{{0.5f, 0}, {0, 16}, {344, 96}, {0.5f, 0}}, [p = &peer] { p->TryToSendAnswersAgain(); });
        answerAgain.gameObject().SetActive(false);
        peer.buttonSendAnswerAgain = answerAgain.gameObject().ref();

        auto& review = Stage(screen, 1, 432);
        Body(review, "peerReviewStage1Info", texts["stage1Info"], Place{{0, 1}, {16, -80}, {344, 130}, {0, 1}},
             kCardText);
        auto& btnReview = ui::Button(ui.engine, &review, "btnReview", texts["review"],
                                     Place{{0.5f, 1}, {0, -216}, {344, 96}, {0.5f, 1}},
                                     [p = &peer] { p->ShowPanelReviewPeerReview(true); });
        // Reviewing starts disabled while answering starts enabled, in line with the grey and
        // white of their cards.
        btnReview.interactable = false;
        peer.btnReview = btnReview.ref<mv::Button>();
        // The text runs from 324 to 404 below the card's top. The send-again button, 96 tall and
        // 16 from the foot of a 520 card, begins at 408, so both can show at once.
        peer.txtReviwed =
            Body(review, "txtReviwed", ZeroCount(&LearnerTexts::peerReviewedBefore, &LearnerTexts::peerReviewedAfter),
                 Place{{0, 1}, {16, -324}, {344, 80}, {0, 1}}, kCardText)
                .ref<mv::Label>();
        auto& reviewAgain =
            ui::Button(ui.engine, &review, "buttonSendReviewAgain", texts["sendAgain"],
                       Place{{0.5f, 0}, {0, 16}, {344, 96}, {0.5f, 0}}, [p = &peer] { p->TryToSendReviewAgain(); });
        reviewAgain.gameObject().SetActive(false);
        peer.buttonSendReviewAgain = reviewAgain.gameObject().ref();

        auto& result = Stage(screen, 2, 840);
        // The 240 units end at 320, just above the final text at 324. That room is for more than
        // the opening count: the graded result takes several lines.
        auto& txtResult =
            Body(result, "txtResult", ZeroCount(&LearnerTexts::peerReceivedBefore, &LearnerTexts::peerReceivedAfter),
                 Place{{0, 1}, {16, -80}, {344, 240}, {0, 1}}, kCardText);
        peer.txtResult = txtResult.ref<mv::Label>();
        auto& txtFinal =
            Body(result, "txtFinal", texts["resultInfo"], Place{{0, 1}, {16, -324}, {344, 80}, {0, 1}}, kCardText);
        peer.txtFinal = txtFinal.ref<mv::Label>();
        auto& restart =
            ui::Button(ui.engine, &result, "btnRestartPeerReview", texts["restart"],
                       Place{{0.5f, 0}, {0, 16}, {344, 96}, {0.5f, 0}}, [p = &peer] { p->RestartPeerReview(); });
        restart.gameObject().SetActive(false);
        peer.btnRestartPeerReview = restart.gameObject().ref();
        screen.SetActive(false);
    }

    void AnswerPanel() {
        auto& panel = Sheet(ui.canvas, "panelAnswerPeerReview", texts["answersTitle"], {1240, 690},
                            "ShowPanelAnswerPeerReview(false)", [p = &peer] { p->ShowPanelAnswerPeerReview(false); });
        peer.panelAnswerPeerReview = panel.ref();
        // One page per question, all in the same place and all built hidden. Names, callbacks and
        // the manager's list count from 0; only the caption shown to the learner counts from 1.
        for (size_t q = 0; q < texts.questions.size(); ++q) {
            std::string name = "peerQuestions[" + std::to_string(q) + "]";
            auto& page = ui::Object(ui.engine, &panel, name);
            ui::Rect(page, Stretch{24, 16, 24, 88});
            // The page begins 88 below the sheet's top while the close button reaches down to 108.
            // At 1020 wide the question ends at 1044 on the sheet, left of the button, which
            // begins at 1068.
            Body(page, name + ".text", texts["question"] + " " + std::to_string(q + 1) + ". " + texts.questions[q].text,
                 Place{{0, 1}, {0, 0}, {1020, 100}, {0, 1}}, 28);
            PeerQuestion record{page.ref(), {}};
            const auto& hints = texts.questions[q].fields;
            // The parts share 460 units, less 8 for each part's gap. With two hints each gets (460
            // - 16) / 2 = 222 and they start at -110 and -340, the last ending at -562. The lower
            // limit of 1 keeps a question without hints from dividing by zero.
            float height = (460.0f - 8.0f * hints.size()) / std::max<size_t>(hints.size(), 1);
            for (size_t i = 0; i < hints.size(); ++i) {
                std::string field = name + ".inputFields[" + std::to_string(i) + "]";
                float top = -110.0f - i * (height + 8.0f);
                Body(page, field + "Hint", hints[i], Place{{0, 1}, {0, top}, {1190, 36}, {0, 1}}, theme::smallSize);
                // Inside its share a field starts 38 down, under the 36-unit hint, and gives up 40
                // in height, so it ends 2 before the share does. Its width of 1000 stops short of
                // the send button, which begins at 1022 on a page 1192 wide.
                auto& input =
                    ui::Input(ui.engine, &page, field, "", Place{{0, 1}, {0, top - 38}, {1000, height - 40}, {0, 1}});
                // About 200 words a part; the field grows with a long answer, then scrolls it.
                input.multiLine = true;
                input.characterLimit = kAnswerPartLimit;
                if (auto* text = input.textComponent.get()) {
                    text->alignment = mv::TextAnchor::UpperLeft;
                    text->fontSize = 28;
                }
                // Kept in the order of the hints, so a field's index in the record is the index of
                // its part in the question.
                record.inputFields.push_back(input.ref<mv::InputField>());
            }
            // The question's index is captured by value, since the loop variable is gone when the
            // button is pressed. The same index is part of the name FlowAnswers looks up.
            ui::Button(ui.engine, &page, "EnviarResposta(" + std::to_string(q) + ")", texts["send"],
                       Place{{1, 0}, {0, 0}, {170, 96}, {1, 0}},
                       [p = &peer, q] { p->EnviarResposta(static_cast<int>(q)); });
            page.SetActive(false);
            // Pushed once per question in order, so position q in the manager's list is the page
            // whose button calls EnviarResposta(q).
            peer.peerQuestions.push_back(std::move(record));
        }
        panel.SetActive(false);
    }

    // Three toggles in a group: one level per criterion.
    std::array<mv::Ref<mv::Toggle>, 3> RubricRow(mv::GameObject& parent, const std::string& name,
                                                 const RubricCriterion& criterion, float top) {
        // A criterion takes 50 for this text and 96 for its levels, 146 in all. The callers' tops
        // of -42, -190 and -338 are 148 apart, which leaves 2 between criteria.
        Body(parent, name + "Criterion", "<b>" + criterion.criterion + "</b>: " + criterion.description,
             Place{{0, 1}, {0, top}, {660, 50}, {0, 1}}, 22);  // above its levels
        auto& row = ui::Object(ui.engine, &parent, name);
        ui::Rect(row, Place{{0, 1}, {0, top - 50}, {660, 96}, {0, 1}});
        auto* group = row.AddComponent<mv::ToggleGroup>();
        group->allowSwitchOff = false;
        std::array<mv::Ref<mv::Toggle>, 3> toggles;
        for (int l = 0; l < 3; ++l) {
            // Levels are 212 wide at steps of 220, so the third ends at 652 inside the row's 660.
            // Their order follows the content, lowest first, and the returned array keeps it.
            auto& t = ui::Toggle(ui.engine, &row, name + "[" + std::to_string(l) + "]", criterion.levels[l],
                                 Place{{0, 0.5f}, {l * 220.0f, 0}, {212, 96}, {0, 0.5f}});
            // The size of 20 must agree with the one Levels measures these captions with, or the
            // rows laid out there would have the wrong height.
            if (auto* caption = ui::CaptionOf(t.gameObject())) {
                caption->fontSize = 20;
                caption->wrap = true;
            }
            t.SetGroup(group);
            toggles[l] = t.ref<mv::Toggle>();
        }
        return toggles;
    }

    void ReviewPanel() {
        // The rubric's column starts at the top right, under the close button: the pages start
        // below the button, and the sheet is taller so that the rubric still ends above Send.
        auto& panel = Sheet(ui.canvas, "panelReviewPeerReview", texts["reviewTitle"], {1240, 710},
                            "ShowPanelReviewPeerReview(false)", [p = &peer] { p->ShowPanelReviewPeerReview(false); });
        peer.panelReviewPeerReview = panel.ref();
        for (size_t q = 0; q < texts.questions.size(); ++q) {
            std::string name = "peerQuestionsToReview[" + std::to_string(q) + "]";
            auto& page = ui::Object(ui.engine, &panel, name);
            ui::Rect(page, Stretch{24, 8, 24, 112});
            // The page is two columns: 510 for the question and answer on the left, 660 for the
            // rubric on the right, with 22 left between them on a page 1192 wide.
            Body(page, name + ".text", texts["question"] + " " + std::to_string(q + 1) + ". " + texts.questions[q].text,
                 Place{{0, 1}, {0, 0}, {510, 150}, {0, 1}}, theme::smallSize);
            PeerQuestionToReview record;
            record.panelQuestion = page.ref();
            auto& answers = ui::Panel(ui.engine, &page, name + ".answers", Place{{0, 1}, {0, -156}, {510, 430}, {0, 1}},
                                      theme::field);
            ui::Text(ui.engine, &answers, name + ".answersTitle", texts["classmateAnswer"],
                     Place{{0, 1}, {12, -6}, {486, 36}, {0, 1}}, theme::smallSize, theme::text)
                .bold = true;
            const auto& hints = texts.questions[q].fields;
            // The parts share 380 units below the title. With two parts each gets 190, starting at
            // -44 and -234, and the last ends at -424 inside the 430-unit box. A question without
            // hints divides by 1.
            float height = 380.0f / std::max<size_t>(hints.size(), 1);
            for (size_t i = 0; i < hints.size(); ++i) {
                std::string part = name + ".respostasColega[" + std::to_string(i) + "]";
                float top = -44.0f - i * height;
                ui::Text(ui.engine, &answers, part + "Hint", hints[i], Place{{0, 1}, {12, top}, {486, 28}, {0, 1}}, 20,
                         theme::text);
                // Starts empty. The box begins 28 under the top of its hint and is 32 shorter than
                // the share, which leaves 4 before the next hint.
                auto& answer = Body(answers, part, "", Place{{0, 1}, {12, top - 28}, {486, height - 32}, {0, 1}},
                                    theme::smallSize);
                answer.minFontSize = 12;  // a long answer shrinks to stay in its box
                record.respostasColega.push_back(answer.ref<mv::Label>());
            }
            auto& rubric = ui::Object(ui.engine, &page, name + ".rubric");
            ui::Rect(rubric, Place{{1, 1}, {0, 0}, {660, 480}, {1, 1}});
            ui::Text(ui.engine, &rubric, name + ".rubricTitle", texts["rubricTitle"],
                     Place{{0, 1}, {0, 0}, {660, 36}, {0, 1}}, theme::smallSize, theme::text);
            // The names end in 1 to 3 while the rubric is indexed from 0. Review rebuilds the same
            // names from its own counter, so the numbering has to match.
            record.rubrica1 = RubricRow(rubric, name + ".rubrica1", texts.rubric[0], -42);
            record.rubrica2 = RubricRow(rubric, name + ".rubrica2", texts.rubric[1], -190);
            record.rubrica3 = RubricRow(rubric, name + ".rubrica3", texts.rubric[2], -338);
            ui::Button(ui.engine, &page, "EnviarCorrecao(" + std::to_string(q) + ")", texts["send"],
                       Place{{1, 0}, {0, 0}, {170, 96}, {1, 0}},
                       [p = &peer, q] { p->EnviarCorrecao(static_cast<int>(q)); });
            page.SetActive(false);
            // The position in this list is the question's index, the same number the send button
            // passes to EnviarCorrecao and that Review takes.
            peer.peerQuestionsToReview.push_back(std::move(record));
        }
        panel.SetActive(false);
    }

    void MessagePanel() {
        // The dim layer covers the canvas and is the box's parent, so switching it on or off shows
        // or hides both. That is why the manager gets the layer as its message panel and not the
        // box.
        auto& dim = ui::Panel(ui.engine, &ui.canvas, "panelMessage", Stretch{}, glm::vec4(0, 0, 0, 0.5f));
        auto& box = ui::Panel(ui.engine, &dim, "panelMessageBox", Place{{0.5f, 0.5f}, {0, 0}, {760, 320}}, kSheet);
        auto& message = ui::Text(ui.engine, &box, "messageTxt", "", Place{{0.5f, 1}, {0, -24}, {700, 160}, {0.5f, 1}},
                                 theme::bodySize, theme::text, mv::TextAnchor::MiddleCenter);
        message.wrap = true;
        peer.messageTxt = message.ref<mv::Label>();
        auto& close =
            ui::Button(ui.engine, &box, "buttonCloseMessage", texts["close"],
                       Place{{0.5f, 0}, {0, 24}, {240, 96}, {0.5f, 0}}, [p = &peer] { p->ShowMessagePanel(false); });
        close.cancelControl = true;
        peer.buttonCloseMessage = close.gameObject().ref();
        dim.SetActive(false);
        peer.panelMessage = dim.ref();
    }
};

// The peer review sheets laid out again as stacks of rows (see scenes/panel_flow.h).
struct SheetFlow {
    // A SheetFlow is made for one layout and dropped at once, both while building and in the later
    // callback. It keeps no layout state of its own: it finds the pieces through the manager's
    // references and the names Builder gave them.
    mv::Engine& engine;
    int language;
    const PeerReviewTexts& texts;
    ManagerPeerReview& peer;

    // Laid out again for large text, and upright at the authored size too (the authored
    // sheets are wider than an upright screen); landscape at the authored size stays as built.
    bool portraitOnly() const { return !flow::Large(engine); }

    // Large text: texts keep the learner's size (no shrinking to fit) and boxes grow instead.
    // An answer field sizes itself to its text as the learner types.
    void NoShrinking(mv::GameObject& root) {
        // At the authored size this does nothing, because the landscape layout still counts on
        // long texts shrinking into fixed boxes. An input field ends the descent, so the label
        // inside it keeps its own settings.
        if (portraitOnly() || root.GetComponent<mv::InputField>()) return;
        if (auto* label = root.GetComponent<mv::Label>()) {
            label->bestFit = false;
            label->wrap = true;
        }
        for (const auto& child : root.transform.children()) NoShrinking(*child);
    }

    // The sheet takes the screen less a margin, its title beside the close button and as tall
    // as its lines. Returns the head's height in each orientation.
    glm::vec2 FlowSheet(mv::GameObject& sheet, const std::string& closeName) {
        NoShrinking(sheet);
        auto* title = Child(sheet, sheet.name + "Title");
        auto* close = Child(sheet, closeName);
        glm::vec2 head{0.0f};
        // Without a title or close button nothing is placed and the head is zero, so the pages
        // start at the sheet's top.
        if (!title || !close) return head;
        const std::string caption = texts["close"];
        // The same width serves both orientations: 160 as authored, or more when the caption at
        // the drawn size needs it.
        const float closeWidth = std::max(160.0f, flow::CaptionWidth(engine, caption, theme::bodySize));
        // Index 0 is landscape and 1 is upright, the order of the two numbers in kSheetWidths and
        // kSheetHeights and of the head that is returned.
        for (int o = 0; o < 2; ++o) {
            const bool portrait = o == 1;
            // With a 160-unit button this is 1240 - 208 = 1032 in landscape and 704 - 208 = 496
            // upright.
            const float titleWidth = kSheetWidths[o] - 24 - 12 - closeWidth - 12;
            if (!portrait && portraitOnly()) {
                head[o] = 88;  // the authored pages' top inset
                continue;
            }
            const float fullWidth = kSheetWidths[o] - 48;
            const std::string& text = LabelOf(title)->text;
            // The title is measured twice, in the width left beside the button and in the full
            // width, to see whether sharing the line would cost it extra height.
            const float besideHeight = std::max(72.0f, flow::TextHeight(engine, {text}, theme::titleSize, titleWidth));
            const float fullHeight = std::max(72.0f, flow::TextHeight(engine, {text}, theme::titleSize, fullWidth));
            const float closeHeight = flow::ButtonHeight(engine, caption, theme::bodySize, closeWidth);
            flow::Put(sheet, Place{{0.5f, 0.5f}, {0, 0}, {kSheetWidths[o], kSheetHeights[o]}}, portrait);
            flow::Put(*close, Place{{1, 1}, {-12, -12}, {closeWidth, closeHeight}, {1, 1}}, portrait);
            // Beside the button is chosen when the narrower width needs no more height than the
            // full one; the half unit absorbs rounding. A 72-unit title beside a 96-unit button
            // gives a head of 12 + 96 + 12 = 120.
            if (besideHeight <= fullHeight + 0.5f) {  // the title fits beside the button
                head[o] = 12 + std::max(besideHeight, closeHeight) + 12;
                flow::Put(*title, Place{{0, 1}, {24, -12}, {titleWidth, besideHeight}, {0, 1}}, portrait);
            } else {  // else under it, across the sheet
                // With a 96-unit button the title starts at 116. If it is 72 tall, the head
                // becomes 116 + 72 + 12 = 200 and the page loses that much height.
                const float top = 12 + closeHeight + 8;
                head[o] = top + fullHeight + 12;
                flow::Put(*title, Place{{0, 1}, {24, -top}, {fullWidth, fullHeight}, {0, 1}}, portrait);
            }
        }
        return head;
    }

    // `page` fills the sheet under its head, its rows scrolling past its foot.
    void FlowPage(mv::GameObject& page, glm::vec2 head, std::vector<flow::Row> rows) {
        // The stack has no top inset because the head already includes 12 units under the title or
        // button.
        flow::Stack stack;
        stack.panel = &page;
        stack.portraitOnly = portraitOnly();
        stack.top = 0;
        stack.bottom = 16;
        stack.side = 24;
        stack.body = std::move(rows);
        // The page hangs from the sheet's top centre, lowered by the head, and takes the height
        // that is left. A head of 120 leaves 690 - 120 = 570 in landscape and 1248 - 120 = 1128
        // upright.
        flow::LayOut(engine, stack, {{0.5f, 1}, {0.5f, 1}, {0, -head.x}, kSheetWidths.x, kSheetHeights.x - head.x},
                     {{0.5f, 1}, {0.5f, 1}, {0, -head.y}, kSheetWidths.y, kSheetHeights.y - head.y});
    }
    // The width of a row of a page in each orientation.
    static glm::vec2 PageWidths() { return kSheetWidths - glm::vec2(48.0f); }

    // `more` holds texts the label may show later, which count in its measurement together with
    // its present one. This matters for labels that are built empty. The object must carry a
    // label, since the piece is made from it.
    flow::Piece Text(mv::GameObject* object, std::vector<std::string> more = {}, float minHeight = 0.0f) {
        mv::Label* label = LabelOf(object);
        more.push_back(label ? label->text : std::string());
        return flow::TextPiece(engine, *label, std::move(more), minHeight);
    }
    flow::Row One(flow::Piece piece) { return {{std::move(piece)}}; }

    // A stage card: its title beside the check mark, then its texts and buttons in order.
    flow::Piece FlowStage(mv::GameObject& card, std::vector<flow::Row> rows) {
        // For "peerReviewPanels[1]" the part from the bracket on is "[1]", which gives
        // "peerReviewChecks[1]". The check's height function ignores the width it is offered, so
        // the mark stays 64 by 64.
        const std::string name = card.name;
        flow::Stack stack;
        stack.panel = &card;
        stack.portraitOnly = portraitOnly();
        stack.top = 8;
        stack.bottom = 16;
        stack.side = 16;
        flow::Piece check{Child(card, "peerReviewChecks" + name.substr(name.find('['))), [](float) { return 64.0f; },
                          64.0f};
        stack.body.push_back({{Text(Child(card, name + "Title")), check}, true});
        for (auto& row : rows) stack.body.push_back(std::move(row));
        // The card becomes a single piece of the page. Its rows are measured against the page's
        // inner widths, 1192 in landscape and 656 upright, which are the sheet widths less 24 on
        // each side.
        return flow::NestedPiece(engine, stack, PageWidths());
    }

    void FlowScreen() {
        // Meant to run once per build, unlike Review: it creates a page object and moves the intro
        // and the cards into it, so a second run would add another page.
        auto* screen = peer.panelPeerReview.get();
        if (!screen) return;
        const glm::vec2 head = FlowSheet(*screen, "ShowPanelPeerReview(false)");
        const LearnerTexts* t = LearnerTexts::For(engine, language);
        auto& page = ui::Object(engine, screen, "panelPeerReviewPage");
        ui::Rect(page, Stretch{});  // over the whole sheet, where its pieces were placed
        // The title and close button are left out of this list. They stay on the sheet itself,
        // where FlowSheet has placed them, while the intro and cards go to the page that scrolls.
        std::vector<mv::GameObject*> moved;
        for (const char* n : {"panelPeerReviewIntro", "peerReviewPanels[0]", "peerReviewPanels[1]", "peerReviewPanels[2]"})
            if (auto* o = Child(*screen, n)) moved.push_back(o);
        // The pieces keep their local placement under the new parent. As the page covers the whole
        // sheet, the authored landscape layout looks the same after the move.
        for (auto* o : moved) o->transform.SetParent(&page, false);
        auto find = [&](const std::string& card, const std::string& n) {
            auto* c = Child(page, card);
            return c ? Child(*c, n) : nullptr;
        };
        auto button = [&](const std::string& card, const std::string& n) {
            return One(flow::ButtonPiece(engine, *find(card, n)));
        };
        // Has the length of a written date with its full stop. Joined to the completion sentence,
        // it lets the row be measured before there is a real date to show.
        const std::string date = "00/00/0000.";
        std::vector<flow::Row> rows;
        rows.push_back(One(Text(Child(page, "panelPeerReviewIntro"))));
        const std::string c0 = "peerReviewPanels[0]", c1 = "peerReviewPanels[1]", c2 = "peerReviewPanels[2]";
        rows.push_back(One(FlowStage(*Child(page, c0),
                                     {One(Text(find(c0, "peerReviewStage0Info"))), button(c0, "btnAnswer"),
                                      One(Text(find(c0, "txtCompleted"), {t ? t->peerEssaysCompleted + date : ""})),
                                      button(c0, "buttonSendAnswerAgain")})));
        rows.push_back(One(FlowStage(*Child(page, c1), {One(Text(find(c1, "peerReviewStage1Info"))),
                                                        button(c1, "btnReview"),
                                                        One(Text(find(c1, "txtReviwed"))),
                                                        button(c1, "buttonSendReviewAgain")})));
        // The result: the reviews received, then the grade and what it means.
        std::vector<std::string> result;
        // The graded result is measured in its long form, with the three digits of 100 as the
        // grade and the below-pass sentence after it, because the label holds just the zero count
        // at this point.
        if (t) result.push_back(t->peerGradedHead + "\n" + t->peerGradeLead + " 100\n" + t->peerBelowPass);
        std::vector<std::string> final;
        if (t) final = {t->peerCourseCompleted, t->peerStepCompleted};
        rows.push_back(One(FlowStage(*Child(page, c2), {One(Text(find(c2, "txtResult"), result)),
                                                        One(Text(find(c2, "txtFinal"), final)),
                                                        button(c2, "btnRestartPeerReview")})));
        FlowPage(page, head, std::move(rows));
    }

    // An answer field: three lines of its text, at the learner's size.
    flow::Piece Field(mv::GameObject* field) {
        // The function captures the engine pointer and not this SheetFlow, which does not live
        // past the layout. When 28 is drawn unscaled, the height is 3 * 1.5 * 28 + 16 = 142.
        mv::Engine* e = &engine;
        return {field, [e](float) { return 3 * 1.5f * static_cast<float>(ui::Drawn(*e, 28)) + 16; }};
    }

    void FlowAnswers() {
        auto* panel = peer.panelAnswerPeerReview.get();
        if (!panel) return;
        const glm::vec2 head = FlowSheet(*panel, "ShowPanelAnswerPeerReview(false)");
        // Rows follow the reading order: the question, then each hint with its field, then the
        // send button. A page that is not found is skipped and the others are still laid out.
        for (size_t q = 0; q < texts.questions.size(); ++q) {
            const std::string name = "peerQuestions[" + std::to_string(q) + "]";
            auto* page = Child(*panel, name);
            if (!page) continue;
            std::vector<flow::Row> rows;
            rows.push_back(One(Text(Child(*page, name + ".text"))));
            for (size_t i = 0; i < texts.questions[q].fields.size(); ++i) {
                const std::string field = name + ".inputFields[" + std::to_string(i) + "]";
                rows.push_back(One(Text(Child(*page, field + "Hint"))));
                rows.push_back(One(Field(Child(*page, field))));
            }
            rows.push_back(One(flow::ButtonPiece(engine, *Child(*page, "EnviarResposta(" + std::to_string(q) + ")"))));
            FlowPage(*page, head, std::move(rows));
        }
    }

    // A rubric row's three levels, side by side while their captions fit (the caption starts
    // after the toggle's box).
    flow::Piece Levels(mv::GameObject& row) {
        // No insets here, as the row sits inside the rubric, which sits inside a page that already
        // has its side margin.
        flow::Stack stack;
        stack.panel = &row;
        stack.portraitOnly = portraitOnly();
        stack.top = stack.bottom = stack.side = 0;
        flow::Row levels;
        // The row's children are the three toggles RubricRow created, so this order is the order
        // of the levels.
        for (const auto& child : row.transform.children()) {
            const mv::Label* caption = ui::CaptionOf(*child);
            const std::string text = caption ? caption->text : std::string();
            mv::Engine* e = &engine;
            // The caption gets the piece's width less 92, the part taken up before it by the
            // toggle's box. The height is that of the wrapped caption plus 8, but not under the
            // touch target size. The text is captured by copy, so the function does not depend on
            // the label.
            levels.pieces.push_back({child.get(), [e, text](float width) {
                                         return std::max(theme::targetSize,
                                                         flow::TextHeight(*e, {text}, 20, width - 92) + 8);
                                     }});
        }
        stack.body.push_back(std::move(levels));
        return flow::NestedPiece(engine, stack, PageWidths());
    }

    // A classmate's essay to review: its question, the answer (each part as tall as the text
    // shown in it, so this runs again when an essay comes) and the rubric.
    void Review(size_t q) {
        auto* panel = peer.panelReviewPeerReview.get();
        // The index also arrives from the layOutReview callback as an int cast to size_t. A
        // negative one becomes a huge number there and stops here, like an index past the last
        // question.
        if (!panel || q >= texts.questions.size()) return;
        const glm::vec2 head = FlowSheet(*panel, "ShowPanelReviewPeerReview(false)");
        const LearnerTexts* t = LearnerTexts::For(engine, language);
        {
            const std::string name = "peerQuestionsToReview[" + std::to_string(q) + "]";
            auto* page = Child(*panel, name);
            auto* answers = page ? Child(*page, name + ".answers") : nullptr;
            auto* rubric = page ? Child(*page, name + ".rubric") : nullptr;
            if (!answers || !rubric) return;
            // The classmate's answer: each part three lines at least, more as it needs.
            flow::Stack parts;
            // The answer box is a stack of its own, nested in the page below. Its parts are
            // measured from the labels' present texts, so a new essay has to be in the labels
            // before this runs.
            parts.panel = answers;
            parts.portraitOnly = portraitOnly();
            parts.top = 8;
            parts.bottom = 12;
            parts.side = 12;
            parts.gap = 4;
            parts.body.push_back(One(Text(Child(*answers, name + ".answersTitle"))));
            // At an unscaled size this is 4.5 times smallSize. It is a minimum, so a part that is
            // still empty or very short keeps a readable box.
            const float threeLines = 3 * 1.5f * static_cast<float>(ui::Drawn(engine, theme::smallSize));
            for (size_t i = 0; i < texts.questions[q].fields.size(); ++i) {
                const std::string part = name + ".respostasColega[" + std::to_string(i) + "]";
                parts.body.push_back(One(Text(Child(*answers, part + "Hint"))));
                // The untouched-answer text is measured too, so a part has room for it whatever
                // the label shows now.
                parts.body.push_back(One(Text(Child(*answers, part), {t ? t->peerUntouchedAnswer : ""}, threeLines)));
            }
            flow::Stack levels;
            levels.panel = rubric;
            levels.portraitOnly = portraitOnly();
            levels.top = levels.bottom = levels.side = 0;
            levels.body.push_back(One(Text(Child(*rubric, name + ".rubricTitle"))));
            // Counts from 1 to match the rubrica1 to rubrica3 names from ReviewPanel. The
            // criterion's text and its levels become two rows, so the text can wrap without
            // pushing into the toggles.
            for (int r = 1; r <= 3; ++r) {
                const std::string row = name + ".rubrica" + std::to_string(r);
                levels.body.push_back(One(Text(Child(*rubric, row + "Criterion"))));
                levels.body.push_back(One(Levels(*Child(*rubric, row))));
            }
            std::vector<flow::Row> rows;
            rows.push_back(One(Text(Child(*page, name + ".text"))));
            rows.push_back(One(flow::NestedPiece(engine, parts, PageWidths())));
            rows.push_back(One(flow::NestedPiece(engine, levels, PageWidths())));
            rows.push_back(One(flow::ButtonPiece(engine, *Child(*page, "EnviarCorrecao(" + std::to_string(q) + ")"))));
            FlowPage(*page, head, std::move(rows));
        }
    }

    void FlowMessage() {
        // The reference leads to the dim layer, so the box is looked up below it. The layer keeps
        // its stretch over the canvas and only the box is laid out.
        auto* dim = peer.panelMessage.get();
        auto* box = dim ? Child(*dim, "panelMessageBox") : nullptr;
        if (!box) return;
        NoShrinking(*box);
        const LearnerTexts* t = LearnerTexts::For(engine, language);
        // The message label is empty at build time, so the messages to make room for are listed
        // here. A message that is to appear in this box and may be longer than these belongs in
        // the list.
        std::vector<std::string> messages;
        if (t)
            messages = {t->noInternet,          t->peerRefused,       t->peerNothingToReview,
                        t->peerSendingAnswers,  t->peerAnswersAccepted, t->peerSendingReview,
                        t->peerReviewAccepted,  t->peerStepCompleted};
        // The button is passed apart from the message row, and 760 is the width the box was
        // authored with.
        flow::LayOutCard(engine, *box, nullptr, {One(Text(Child(*box, "messageTxt"), messages))},
                         {One(flow::ButtonPiece(engine, *Child(*box, "buttonCloseMessage")))}, 760,
                         portraitOnly());
    }

    // Runs after Builder has made every sheet. The classmate's answers are still empty then, so
    // the Review calls give each part its minimum height and later calls fit the real essays.
    void All() {
        FlowScreen();
        FlowAnswers();
        for (size_t q = 0; q < texts.questions.size(); ++q) Review(q);
        FlowMessage();
    }

};

}  // namespace

// Builds in two passes: Builder creates the sheets and fills the manager's references, then
// SheetFlow lays them out again through those references and the object names. The second pass
// finds nothing to place if it goes first. The sounds and texts are set up before either.
void BuildPeerReview(CellUi& ui) {
    auto& object = ui::Object(ui.engine, &ui.canvas, "ManagerPeerReview");
    auto* peer = object.AddComponent<ManagerPeerReview>();
    peer->correctSound = "sounds/correct.wav";
    PeerReviewTexts texts = PeerReviewTexts::Load(ui.context.contentDir, ui.language);
    Builder builder{ui, *peer, texts};
    builder.Screen();
    builder.AnswerPanel();
    builder.ReviewPanel();
    builder.MessagePanel();
    // The texts are moved only after the last use of the builder, which refers to the emptied
    // object from here on. The shared copy is needed because the callback below still reads the
    // questions after this function has returned.
    auto shared = std::make_shared<const PeerReviewTexts>(std::move(texts));
    SheetFlow{ui.engine, ui.language, *shared, *peer}.All();
    // A classmate's essay takes the room its parts need.
    peer->layOutReview = [engine = &ui.engine, language = ui.language, shared, peer](int question) {
        // Makes a fresh SheetFlow for each call from the captured engine, language, texts and
        // manager. It lays out just the one question's page, leaving the stage screen and the
        // answer pages alone.
        SheetFlow{*engine, language, *shared, *peer}.Review(static_cast<size_t>(question));
    };
    // The side menu's button may be absent; the sheets are then built all the same, without this
    // way to open them.
    if (auto* btnPeer = ui.cell.btnPeer.get())
        btnPeer->onClick.AddListener([peer] { peer->ShowPanelPeerReview(true); });
}

}  // namespace moravel
