// The mission scenes' shared widgets: the head-up panel with step, lives, progress and
// hint; the life badge; the pause, quit, end and game-over panels with the upload buttons;
// message panels; quizzes; and the module content panel.
#include "missions/cycle_mission_manager.h"
#include "missions/mission1_manager.h"
#include "missions/mission2_manager.h"
#include "missions/mission_quiz.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/io/file_io.h"
#include "platform/io/json.h"
#include "platform/io/prefs.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/ui/bar.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_list.h"
#include "scenes/cell/texts.h"
#include "missions/step_log.h"
#include "scenes/panel_flow.h"
#include "scenes/missions/parts.h"
#include "scenes/scene_parts.h"
#include "scenes/scene_table.h"
#include "scenes/ui_kit.h"

#include <algorithm>

namespace moravel {

using ui::Place;
using ui::Stretch;
namespace theme = ui::theme;

namespace {

constexpr glm::vec4 kDim{0.02f, 0.03f, 0.08f, 0.72f};
constexpr glm::vec4 kHud{0.07f, 0.09f, 0.20f, 0.90f};
constexpr glm::vec4 kSecondary{0.30f, 0.34f, 0.45f, 1.0f};
// On a portrait canvas (720 units wide) cards are this wide, their texts and rows kInner,
// and a pair of buttons side by side kPairButton each, kPairOffset either side of the middle.
// The head-up panel's authored height in landscape and upright.
constexpr glm::vec2 kHudHeights{170.0f, 284.0f};
constexpr float kPortraitCard = flow::kPortraitCardWidth, kInner = 616.0f, kPairButton = 296.0f, kPairOffset = 156.0f;

std::vector<std::string> Strings(const nlohmann::json& j) {
    std::vector<std::string> out;
    if (j.is_array())
        for (auto& v : j) out.push_back(v.is_string() ? v.get<std::string>() : std::string());
    return out;
}

mv::Label& Body(MissionBuild& b, mv::GameObject& parent, const std::string& name, const std::string& text,
                const Place& place, int size = theme::bodySize, glm::vec4 colour = theme::text) {
    auto& label = ui::Text(b.engine, &parent, name, text, place, size, colour, mv::TextAnchor::UpperLeft);
    label.wrap = true;
    return label;
}

// A centred card over a dimmed screen; inactive. On a portrait canvas it is narrower and
// `portraitGrowth` units taller, for its wrapped texts.
mv::GameObject& Card(MissionBuild& b, const std::string& name, glm::vec2 size, const std::string& title,
                     float portraitGrowth = 0.0f) {
    auto& dim = ui::Panel(b.engine, &b.canvas, name, Stretch{}, kDim);
    auto& card = ui::Panel(b.engine, &dim, name + ".card", Place{{0.5f, 0.5f}, {0, 0}, size});
    ui::Portrait(card, Place{{0.5f, 0.5f}, {0, 0}, {std::min(size.x, kPortraitCard), size.y + portraitGrowth}});
    auto& heading =
        ui::Text(b.engine, &card, name + ".title", title, Place{{0.5f, 1}, {0, -24}, {size.x - 64, 60}, {0.5f, 1}},
                 theme::titleSize, theme::text, mv::TextAnchor::MiddleCenter);
    ui::Portrait(heading.gameObject(), Place{{0.5f, 1}, {0, -24}, {std::min(size.x, kPortraitCard) - 64, 60}, {0.5f, 1}});
    heading.bold = true;
    dim.SetActive(false);
    return dim;
}

mv::GameObject& CardOf(mv::GameObject& dim) { return *dim.transform.children().front(); }

mv::GameObject* ChildNamed(mv::GameObject& parent, const std::string& name) {
    for (const auto& child : parent.transform.children())
        if (child->name == name) return child.get();
    return nullptr;
}

// The card laid out again as a stack (see flow::LayOutCard), its title found by name.
flow::Result FlowCard(MissionBuild& b, mv::GameObject& dim, float width, std::vector<flow::Row> body,
                      std::vector<flow::Row> foot, glm::vec2 footMin = glm::vec2(0.0f)) {
    auto& card = CardOf(dim);
    auto* title = ChildNamed(card, dim.name + ".title");
    return flow::LayOutCard(b.engine, card, title ? title->GetComponent<mv::Label>() : nullptr, std::move(body),
                            std::move(foot), width, false, footMin);
}

flow::Row One(flow::Piece piece) { return {{std::move(piece)}}; }
flow::Row Pair(flow::Piece a, flow::Piece b) { return {{std::move(a), std::move(b)}}; }

// A card's text under its title: on a portrait canvas kInner wide and `growth` units taller.
mv::Label& CardText(MissionBuild& b, mv::GameObject& card, const std::string& name, const std::string& text,
                    const Place& place, float growth, int size = theme::bodySize) {
    auto& label = Body(b, card, name, text, place, size);
    ui::Portrait(label.gameObject(), Place{place.anchor, place.position, {kInner, place.size.y + growth}, place.pivot});
    return label;
}

// One of two buttons side by side (side -1 left, +1 right, 0 alone); narrower on a portrait canvas.
void PairPlace(mv::GameObject& button, const Place& place, int side) {
    ui::Portrait(button, Place{place.anchor, {side * kPairOffset, place.position.y}, {kPairButton, place.size.y},
                               place.pivot});
}

void BuildHud(MissionBuild& b) {
    auto& m = b.manager;
    // Step text on the left; lives and progress, then the hint and content buttons; the
    // pause and quit buttons (outside this panel) take the top-right corner.
    auto& hud =
        ui::Panel(b.engine, &b.canvas, "panelCurrentMission", Place{{0.5f, 1}, {0, 0}, {1280, kHudHeights.x}, {0.5f, 1}}, kHud);
    m.panelCurrentMission = hud.ref();
    // On a portrait canvas the step text takes the first row, left of the pause and quit
    // buttons, and lives, progress and the hint button a second row under it.
    ui::Portrait(hud, Place{{0.5f, 1}, {0, 0}, {720, kHudHeights.y}, {0.5f, 1}});
    auto& step = Body(b, hud, "stepLabel", "", Place{{0, 1}, {20, -10}, {490, 150}, {0, 1}}, 26, theme::textOnDark);
    ui::Portrait(step.gameObject(), Place{{0, 1}, {16, -10}, {440, 164}, {0, 1}});  // four lines
    m.stepLabel = step.ref<mv::Label>();
    ui::Portrait(ui::Picture(b.engine, &hud, "livesHeart", "pictures/missions/heart.png",
                             Place{{1, 1}, {-760, -14}, {48, 48}, {0, 1}})
                     .gameObject(),
                 Place{{0, 1}, {16, -200}, {48, 48}, {0, 1}});
    auto& lives = ui::Text(b.engine, &hud, "livesLabel", "3x", Place{{1, 1}, {-704, -14}, {120, 48}, {0, 1}},
                           theme::bodySize, theme::textOnDark);
    ui::Portrait(lives.gameObject(), Place{{0, 1}, {72, -200}, {120, 48}, {0, 1}});
    m.livesLabel = lives.ref<mv::Label>();
    auto& progress = ui::Text(b.engine, &hud, "missionProgessLabel", "", Place{{1, 1}, {-730, -70}, {210, 56}, {0, 1}},
                              24, theme::textOnDark);
    // Narrow enough to leave room upright for a content button beside the hint button.
    ui::Portrait(progress.gameObject(), Place{{0, 1}, {196, -188}, {216, 56}, {0, 1}});
    m.missionProgessLabel = progress.ref<mv::Label>();
    auto& bar = ui::Bar(b.engine, &hud, "progressBar", Place{{1, 1}, {-760, -136}, {250, 24}, {0, 1}});
    ui::Portrait(bar.gameObject(), Place{{0, 1}, {196, -246}, {216, 24}, {0, 1}});
    m.progressBar = bar.ref<mv::Bar>();
    auto* mp = &m;
    auto& hint = ui::Button(
        b.engine, &hud, "ShowDica", b.texts.Ui("hint"), Place{{1, 1}, {-260, -8}, {120, 96}, {1, 1}},
        [mp] { mp->ShowDica(); }, theme::success);
    ui::Portrait(hint.gameObject(), Place{{1, 1}, {-8, -180}, {160, 96}, {1, 1}});
    m.btnDica = hint.gameObject().ref();
    if (auto* caption = ui::CaptionOf(hint.gameObject())) caption->fontSize = 24;

    auto& tip = ui::Panel(b.engine, &b.canvas, "panelDica", Place{{0.5f, 1}, {0, -178}, {1100, 150}, {0.5f, 1}});
    ui::Portrait(tip, Place{{0.5f, 1}, {0, -292}, {704, 220}, {0.5f, 1}});
    m.panelDica = tip.ref();
    m.panelRectDica = tip.GetComponent<mv::RectTransform>()->ref<mv::RectTransform>();
    auto& tipText = Body(b, tip, "txtDica", "", Place{{0.5f, 0.5f}, {0, 0}, {1060, 130}});
    ui::Portrait(tipText.gameObject(), Place{{0.5f, 0.5f}, {0, 0}, {672, 204}});
    m.txtDica = tipText.ref<mv::Label>();
    tip.SetActive(false);

    // The life badge rises or sinks from beside the lives counter.
    auto& badge = ui::Object(b.engine, &b.canvas, "panelMinusOneLife");
    m.panelMinusOneLife = badge.ref();
    ui::Rect(badge, Place{{1, 1}, {-330, -200}, {150, 64}});
    ui::Portrait(badge, Place{{0, 1}, {150, -324}, {150, 64}});
    auto& back = ui::Panel(b.engine, &badge, "imageMinusOneLife", Stretch{}, glm::vec4(1.0f, 0.5f, 0.5f, 0.5f));
    // A passing notice: it takes no pointer, so the game under it keeps its drags and taps.
    back.GetComponent<mv::Image>()->raycastTarget = false;
    m.imageMinusOneLife = back.GetComponent<mv::Image>()->ref<mv::Image>();
    auto& heart = ui::Picture(b.engine, &badge, "imageMinusOneLifeHeart", "pictures/missions/heart.png",
                              Place{{0, 0.5f}, {36, 0}, {48, 48}});
    heart.raycastTarget = false;
    m.imageMinusOneLifeHeart = heart.ref<mv::Image>();
    m.textMinusOneLife = ui::Text(b.engine, &badge, "textMinusOneLife", "-1", Place{{1, 0.5f}, {-44, 0}, {80, 56}},
                                  theme::titleSize, theme::text, mv::TextAnchor::MiddleCenter)
                             .ref<mv::Label>();
    badge.SetActive(false);
}

void BuildControls(MissionBuild& b) {
    auto* m = &b.manager;
    auto& corner = ui::Object(b.engine, &b.canvas, "missionControls");
    ui::Rect(corner, Place{{1, 1}, {-8, -8}, {244, 96}, {1, 1}});
    for (auto* control :
         {&ui::Button(
              b.engine, &corner, "PauseGame(true)", b.texts.Ui("pause"), Place{{0, 0.5f}, {0, 0}, {118, 96}, {0, 0.5f}},
              [m] { m->PauseGame(true); }, kSecondary),
          &ui::Button(
              b.engine, &corner, "OpenQuitPanel(true)", b.texts.Ui("quit"),
              Place{{1, 0.5f}, {0, 0}, {118, 96}, {1, 0.5f}}, [m] { m->OpenQuitPanel(true); }, theme::error)})
        if (auto* caption = ui::CaptionOf(control->gameObject())) caption->fontSize = 24;

    auto& paused = Card(b, "panelPaused", {640, 320}, b.texts.Ui("paused"));
    auto& resume = ui::Button(b.engine, &CardOf(paused), "PauseGame(false)", b.texts.Ui("resume"),
                              Place{{0.5f, 0}, {0, 40}, {360, 96}, {0.5f, 0}}, [m] { m->PauseGame(false); });
    m->panelPaused = paused.ref();

    auto& quit = Card(b, "quitPanel", {820, 380}, b.texts.Ui("quit"), 60);
    auto& question = CardText(b, CardOf(quit), "quitQuestion", b.texts.Ui("quitQuestion"),
                              Place{{0.5f, 1}, {0, -96}, {740, 120}, {0.5f, 1}}, 60);
    const Place yes{{0.5f, 0}, {-190, 40}, {340, 96}, {0.5f, 0}}, no{{0.5f, 0}, {190, 40}, {340, 96}, {0.5f, 0}};
    auto& leave = ui::Button(
        b.engine, &CardOf(quit), "QuitMission", b.texts.Ui("quitYes"), yes, [m] { m->QuitMission(); }, theme::error);
    PairPlace(leave.gameObject(), yes, -1);
    auto& stay = ui::Button(b.engine, &CardOf(quit), "OpenQuitPanel(false)", b.texts.Ui("quitNo"), no,
                            [m] { m->OpenQuitPanel(false); });
    stay.cancelControl = true;
    PairPlace(stay.gameObject(), no, 1);
    m->quitPanel = quit.ref();

    if (!flow::Large(b.engine)) return;
    FlowCard(b, paused, 640, {}, {One(flow::ButtonPiece(b.engine, resume.gameObject()))});
    FlowCard(b, quit, 820, {One(flow::TextPiece(b.engine, question, {question.text}))},
             {Pair(flow::ButtonPiece(b.engine, leave.gameObject()), flow::ButtonPiece(b.engine, stay.gameObject()))});
}

void BuildEndPanels(MissionBuild& b) {
    auto* m = &b.manager;
    const Place text{{0.5f, 1}, {0, -96}, {780, 130}, {0.5f, 1}};
    auto& end = Card(b, "panelEndMission", {860, 480}, b.texts.Ui("endTitle"), 80);
    auto& endLabel = CardText(b, CardOf(end), "endText", b.texts.Ui("endText"), text, 80);
    m->panelEndMission = end.ref();
    auto& over = Card(b, "panelGameOver", {860, 480}, b.texts.Ui("gameOverTitle"), 80);
    auto& overLabel = CardText(b, CardOf(over), "gameOverText", b.texts.Ui("gameOverText"), text, 80);
    m->panelGameOver = over.ref();

    // One set of buttons serves both panels, drawn above them.
    auto& buttons = ui::Object(b.engine, &b.canvas, "missionEndButtons");
    ui::Rect(buttons, Place{{0.5f, 0.5f}, {0, -100}, {800, 200}});
    ui::Portrait(buttons, Place{{0.5f, 0.5f}, {0, -140}, {kPortraitCard, 200}});
    const Place backAt{{0.5f, 0.5f}, {-200, 0}, {380, 96}}, restartAt{{0.5f, 0.5f}, {200, 0}, {380, 96}};
    auto& back = ui::Button(b.engine, &buttons, "BackToCourse", b.texts.Ui("back"), backAt, [m] { m->BackToCourse(); });
    PairPlace(back.gameObject(), backAt, -1);
    auto& restart = ui::Button(
        b.engine, &buttons, "RestartMission", b.texts.Ui("restart"), restartAt, [m] { m->RestartMission(); },
        kSecondary);
    PairPlace(restart.gameObject(), restartAt, 1);
    auto& sending = ui::Button(
        b.engine, &buttons, "SendDataAgain", "", Place{{0.5f, 0.5f}, {0, 0}, {780, 130}}, [m] { m->SendDataAgain(); },
        theme::primary);
    ui::Portrait(sending.gameObject(), Place{{0.5f, 0.5f}, {0, 0}, {kInner, 130}});
    auto& sendingText =
        ui::Text(b.engine, &sending.gameObject(), "textButtonSending", "", Place{{0.5f, 0.5f}, {0, 0}, {770, 120}},
                 theme::bodySize, theme::textOnDark, mv::TextAnchor::MiddleCenter);
    ui::Portrait(sendingText.gameObject(), Place{{0.5f, 0.5f}, {0, 0}, {kInner - 10, 120}});
    m->buttonBackCourse = back.gameObject().ref();
    m->buttonRestartMission = restart.gameObject().ref();
    m->buttonSending = sending.gameObject().ref();
    m->textButtonSending = sendingText.ref<mv::Label>();
    back.gameObject().SetActive(false);
    restart.gameObject().SetActive(false);
    sending.gameObject().SetActive(false);
    if (!flow::Large(b.engine)) return;

    // Large text: the buttons first, at the width the cards give them in each orientation;
    // the cards keep room for them at their foot, where the buttons are then put.
    constexpr float kWidth = 860.0f;
    const float inner[] = {kWidth - 64, std::min(kWidth, kPortraitCard) - 64};
    flow::Stack pair;
    pair.panel = &buttons;
    pair.top = pair.bottom = pair.side = 0;
    pair.foot.push_back(Pair(flow::ButtonPiece(b.engine, back.gameObject()),
                             flow::ButtonPiece(b.engine, restart.gameObject())));
    const auto pairs =
        flow::LayOut(b.engine, pair, {{0.5f, 0.5f}, {0.5f, 0}, {0, 0}, inner[0], flow::kLandscapeHeight},
                     {{0.5f, 0.5f}, {0.5f, 0}, {0, 0}, inner[1], flow::kPortraitHeight});
    // The upload's status takes the buttons' place, in either of its texts.
    const std::vector<std::string> status = {MissionManager::UploadStatus(b.language, false),
                                             MissionManager::UploadStatus(b.language, true)};
    const flow::Laid* laid[] = {&pairs.landscape, &pairs.portrait};
    glm::vec2 foot;
    for (int o = 0; o < 2; ++o)
        foot[o] = std::max({laid[o]->foot, 130.0f, flow::TextHeight(b.engine, status, theme::bodySize, inner[o] - 10) + 10});
    flow::Result cards[2];
    cards[0] = FlowCard(b, end, kWidth, {One(flow::TextPiece(b.engine, endLabel, {endLabel.text}))}, {}, foot);
    cards[1] = FlowCard(b, over, kWidth, {One(flow::TextPiece(b.engine, overLabel, {overLabel.text}))}, {}, foot);
    for (int o = 0; o < 2; ++o) {
        const bool portrait = o == 1;
        const float height = std::max(portrait ? cards[0].portrait.height : cards[0].landscape.height,
                                      portrait ? cards[1].portrait.height : cards[1].landscape.height);
        // The cards are centred below the pause and quit buttons: their foot starts 36 units
        // above their lower edge.
        const float bottom = -flow::kControlsRow * 0.5f - height * 0.5f + 36;
        flow::Put(buttons, Place{{0.5f, 0.5f}, {0, bottom}, {inner[o], foot[o]}, {0.5f, 0}}, portrait);
        flow::Put(sending.gameObject(), Place{{0.5f, 0}, {0, 0}, {inner[o], foot[o]}, {0.5f, 0}}, portrait);
        flow::Put(sendingText.gameObject(), Place{{0.5f, 0.5f}, {0, 0}, {inner[o] - 10, foot[o] - 10}}, portrait);
    }
    sendingText.wrap = true;
}

// Large text: the pause and quit buttons as wide as their captions; returns the corner's width.
float FlowControls(MissionBuild& b, mv::GameObject& corner) {
    float x = 0.0f;
    std::vector<std::pair<mv::GameObject*, float>> buttons;
    for (const auto& child : corner.transform.children()) {
        const mv::Label* caption = ui::CaptionOf(*child);
        const float width = std::max(118.0f, flow::CaptionWidth(b.engine, caption ? caption->text : "", 24));
        buttons.push_back({child.get(), width});
    }
    for (auto& [button, width] : buttons) {
        ui::Rect(*button, Place{{0, 0.5f}, {x, 0}, {width, 96}, {0, 0.5f}});
        x += width + 8;
    }
    const float width = std::max(0.0f, x - 8);
    ui::Rect(corner, Place{{1, 1}, {-8, -8}, {width, 96}, {1, 1}});
    return width;
}

// A label of the head-up panel in a scroll view of its own when its longest text would take
// more than `lines` lines: the panel keeps its size and the step or hint scrolls.
struct Scrolled {
    mv::GameObject* view = nullptr;
    mv::GameObject* content = nullptr;
};
Scrolled ScrollFor(MissionBuild& b, mv::GameObject& parent, mv::Label& label) {
    Scrolled s;
    s.view = &ui::Object(b.engine, &parent, label.gameObject().name + "Scroll");
    ui::Rect(*s.view, Place{});
    auto* list = s.view->AddComponent<mv::ScrollList>();
    s.view->AddComponent<mv::Image>()->color = glm::vec4(0.0f);  // a drag over the text scrolls it
    s.content = &ui::Object(b.engine, s.view, label.gameObject().name + "ScrollContent");
    list->content = ui::Rect(*s.content, Place{}).ref<mv::RectTransform>();
    label.gameObject().transform.SetParent(s.content, false);
    return s;
}

// Puts a text at `place` in one orientation, or its scroll view there with the text as tall as
// it needs inside.
void PutText(Scrolled& s, mv::Label& label, const Place& place, float textHeight, bool portrait) {
    if (!s.view) {
        flow::Put(label.gameObject(), place, portrait);
        return;
    }
    flow::Put(*s.view, place, portrait);
    flow::Put(*s.content, Place{{0.5f, 1}, {0, 0}, {place.size.x, textHeight}, {0.5f, 1}}, portrait);
    flow::Put(label.gameObject(), Place{{0.5f, 0.5f}, {0, 0}, {place.size.x, textHeight}}, portrait);
}

// Every text the hint panel shows: the steps' hints, the board's question hints and the
// missions' own.
std::vector<std::string> HintTexts(MissionBuild& b) {
    std::vector<std::string> out = b.manager.dicas;
    if (const auto& paths = At(At(b.texts.mission, "tabuleiro"), "paths"); paths.is_array())
        for (const auto& path : paths)
            if (const auto& questions = At(path, "questions"); questions.is_array())
                for (const auto& q : questions) out.push_back(Str(q, "dicaQuestao"));
    if (dynamic_cast<Mission1Manager*>(&b.manager))
        for (int step : {1, 2}) out.push_back(Mission1Manager::SinteseTip(step, b.language));
    if (dynamic_cast<Mission2Manager*>(&b.manager))
        for (int i = 0; i < 5; ++i) out.push_back(Mission2Manager::LegendTip(i, b.language));
    return out;
}

// Large text: the head-up panel in rows. In landscape the step text beside the pause and quit
// buttons, then a row of the lives, the progress and the hint and content buttons (wrapping
// onto more rows when they do not fit); upright, the lives beside the buttons, the step text
// across the screen, then the progress and the buttons. The step text scrolls past a few
// lines. The hint panel opens under it.
glm::vec2 FlowHud(MissionBuild& b) {
    auto& m = b.manager;
    auto* hud = m.panelCurrentMission.get();
    auto* corner = ChildNamed(b.canvas, "missionControls");
    auto* step = m.stepLabel.get();
    if (!hud || !corner || !step) return kHudHeights;
    const float cornerWidth = FlowControls(b, *corner);
    const float line = 1.5f * static_cast<float>(ui::Drawn(b.engine, 26));
    std::vector<std::string> steps = m.stepTxts;
    steps.push_back(step->text);
    steps.push_back(m.endText());
    step->wrap = true;

    // The status row's pieces: width, height and where each goes.
    struct Item {
        float width, height;
        std::function<void(float x, float y, bool portrait)> put;
    };
    std::vector<Item> items;
    const float livesLine = 1.5f * static_cast<float>(ui::Drawn(b.engine, theme::bodySize));
    mv::GameObject* heart = ChildNamed(*hud, "livesHeart");
    mv::Label* lives = m.livesLabel.get();
    const float livesWidth = flow::CaptionWidth(b.engine, "3x", theme::bodySize);
    auto putLives = [heart, lives, livesWidth, livesLine](float x, float y, bool portrait) {
        if (heart) flow::Put(*heart, Place{{0, 1}, {x, -y - (livesLine - 48) * 0.5f}, {48, 48}, {0, 1}}, portrait);
        if (lives) flow::Put(lives->gameObject(), Place{{0, 1}, {x + 56, -y}, {livesWidth, livesLine}, {0, 1}}, portrait);
    };
    mv::Label* progress = m.missionProgessLabel.get();
    auto* bar = m.progressBar.get();
    // As wide as its longest text on one line, up to a width that leaves the buttons room
    // beside it in landscape (it wraps beyond).
    const std::string progressText = missions::ProgressLabel(std::clamp(b.language, 0, 2), 1.0f);
    const float progressWidth = std::clamp(flow::CaptionWidth(b.engine, progressText, 24), 250.0f, 520.0f);
    const float progressLine = flow::TextHeight(b.engine, {progressText}, 24, progressWidth);
    if (progress) progress->wrap = true;
    items.push_back({progressWidth, progressLine + 32, [progress, bar, progressWidth, progressLine](float x, float y, bool portrait) {
                         if (progress)
                             flow::Put(progress->gameObject(), Place{{0, 1}, {x, -y}, {progressWidth, progressLine}, {0, 1}},
                                       portrait);
                         if (bar)
                             flow::Put(bar->gameObject(),
                                       Place{{0, 1}, {x, -y - progressLine - 8}, {progressWidth, 24}, {0, 1}}, portrait);
                     }});
    for (const auto& child : hud->transform.children()) {
        if (!child->GetComponent<mv::Button>()) continue;
        const mv::Label* caption = ui::CaptionOf(*child);
        const float width = std::max(120.0f, flow::CaptionWidth(b.engine, caption ? caption->text : "", 24));
        mv::GameObject* button = child.get();
        items.push_back({width, 96, [button, width](float x, float y, bool portrait) {
                             flow::Put(*button, Place{{0, 1}, {x, -y}, {width, 96}, {0, 1}}, portrait);
                         }});
    }
    // Lays the items out in rows from (x, y) within `width`; returns the rows' height.
    auto rows = [](const std::vector<Item>& list, float x0, float y0, float width, bool portrait) {
        float x = x0, y = y0, rowHeight = 0.0f;
        for (const auto& item : list) {
            if (x > x0 && x + item.width > x0 + width) {
                x = x0;
                y += rowHeight + 12;
                rowHeight = 0.0f;
            }
            item.put(x, y, portrait);
            x += item.width + 16;
            rowHeight = std::max(rowHeight, item.height);
        }
        return y + rowHeight - y0;
    };

    // Landscape: three lines of the step beside the buttons; upright, five across the screen.
    const float landscapeStep = 1280 - 20 - cornerWidth - 24, portraitStep = 720 - 32;
    const float stepHeights[] = {flow::TextHeight(b.engine, steps, 26, landscapeStep),
                                 flow::TextHeight(b.engine, steps, 26, portraitStep)};
    const float stepViews[] = {std::min(stepHeights[0], 3 * line), std::min(stepHeights[1], 5 * line)};
    Scrolled scroll;
    if (stepViews[0] < stepHeights[0] || stepViews[1] < stepHeights[1]) scroll = ScrollFor(b, *hud, *step);
    float hudHeights[2];
    {
        PutText(scroll, *step, Place{{0, 1}, {20, -10}, {landscapeStep, stepViews[0]}, {0, 1}}, stepHeights[0], false);
        const float top = 10 + std::max(stepViews[0], 96.0f) + 12;
        std::vector<Item> row = items;
        row.insert(row.begin(), {56 + livesWidth, livesLine, putLives});
        hudHeights[0] = top + rows(row, 20, top, 1240, false) + 12;
    }
    {
        putLives(16, 8 + (96 - livesLine) * 0.5f, true);
        const float top = 8 + 96 + 12;
        PutText(scroll, *step, Place{{0, 1}, {16, -top}, {portraitStep, stepViews[1]}, {0, 1}}, stepHeights[1], true);
        const float next = top + stepViews[1] + 12;
        hudHeights[1] = next + rows(items, 16, next, 688, true) + 12;
    }
    flow::Put(*hud, Place{{0.5f, 1}, {0, 0}, {1280, hudHeights[0]}, {0.5f, 1}}, false);
    flow::Put(*hud, Place{{0.5f, 1}, {0, 0}, {720, hudHeights[1]}, {0.5f, 1}}, true);

    // The life badge, grown with its text, rises or sinks from under the head-up panel.
    if (auto* badge = m.panelMinusOneLife.get()) {
        const float textWidth = flow::CaptionWidth(b.engine, "-1", theme::titleSize);
        const float height = 1.5f * static_cast<float>(ui::Drawn(b.engine, theme::titleSize));
        ui::Rect(*badge, Place{{1, 1}, {-330, -hudHeights[0] - 16}, {72 + textWidth, height}, {0.5f, 1}});
        ui::Portrait(*badge, Place{{0, 1}, {150, -hudHeights[1] - 16}, {72 + textWidth, height}, {0.5f, 1}});
        if (auto* text = m.textMinusOneLife.get())
            ui::Rect(text->gameObject(), Place{{1, 0.5f}, {-8, 0}, {textWidth, height}, {1, 0.5f}});
    }

    // The hint panel under the head-up panel, as tall as its longest hint up to the screen's foot.
    auto* tip = m.panelDica.get();
    auto* tipText = m.txtDica.get();
    const glm::vec2 heights{hudHeights[0], hudHeights[1]};
    if (!tip || !tipText) return heights;
    tipText->wrap = true;
    const std::vector<std::string> hints = HintTexts(b);
    const float widths[] = {1100, 704}, screens[] = {flow::kLandscapeHeight, flow::kPortraitHeight};
    float textHeights[2], views[2];
    for (int o = 0; o < 2; ++o) {
        textHeights[o] = flow::TextHeight(b.engine, hints, theme::bodySize, widths[o] - 40);
        views[o] = std::min(textHeights[o], screens[o] - hudHeights[o] - 8 - 16 - 20);
    }
    Scrolled tipScroll;
    if (views[0] < textHeights[0] || views[1] < textHeights[1]) tipScroll = ScrollFor(b, *tip, *tipText);
    for (int o = 0; o < 2; ++o) {
        const bool portrait = o == 1;
        flow::Put(*tip, Place{{0.5f, 1}, {0, -hudHeights[o] - 8}, {widths[o], views[o] + 20}, {0.5f, 1}}, portrait);
        PutText(tipScroll, *tipText, Place{{0.5f, 0.5f}, {0, 0}, {widths[o] - 40, views[o]}}, textHeights[o], portrait);
    }
    return heights;
}

}  // namespace

void BuildMissionFrame(MissionBuild& b, glm::vec3 cameraPosition, glm::vec3 cameraLookAt) {
    auto& m = b.manager;
    const auto& mission = b.texts.mission;
    m.stepTxts = Strings(At(mission, "stepTxts"));
    m.dicas = Strings(At(mission, "dicas"));
    if (const auto& tips = At(mission, "thereIsTip"); tips.is_array())
        for (auto& t : tips) m.thereIsTip.push_back(t.is_boolean() && t.get<bool>());
    m.correctAudio = "sounds/correct.wav";
    m.wrongAudio = "sounds/wrong.wav";
    m.winLifeAudio = "sounds/life.wav";

    auto& camera = AddMainCamera(b.engine, cameraPosition, {0.04f, 0.07f, 0.15f, 1.0f});
    camera.gameObject().transform.LookAt(cameraLookAt);
    camera.farClipPlane = 2000.0f;
    m.mainCamera = camera.gameObject().ref();
    auto& sun = b.engine.scenes().CreateObject("Directional Light");
    sun.transform.setEulerAngles({40.0f, -30.0f, 0.0f});
    sun.AddComponent<mv::Light>();

    m.panelsMessage.resize(8);
    BuildHud(b);
}

void BuildMissionPanels(MissionBuild& b) {
    BuildControls(b);
    BuildEndPanels(b);
    glm::vec2 hudHeights = kHudHeights;
    if (flow::Large(b.engine)) {
        hudHeights = FlowHud(b);
    } else if (auto* hud = b.manager.panelCurrentMission.get()) {
        // Upright, the mission's own buttons in the head-up panel (its content buttons) sit in
        // the second row, left of the hint button.
        for (const auto& child : hud->transform.children())
            if (child->GetComponent<mv::Button>() && child->name != "ShowDica")
                ui::Portrait(*child, Place{{1, 1}, {-176, -180}, {120, 96}, {1, 1}});
    }
    for (auto& layOut : b.footPanels) layOut(hudHeights);
    b.footPanels.clear();
}

MessageCard BuildMessageCard(MissionBuild& b, const std::string& name, const std::string& key,
                             std::function<void()> leave, std::function<void()> watch) {
    const auto& message = At(At(b.texts.mission, "messages"), key);
    auto& dim = Card(b, name, {1060, 500}, Str(message, "title"), 260);
    auto& card = CardOf(dim);
    auto& text = CardText(b, card, name + ".text", Str(message, "text"),
                          Place{{0.5f, 1}, {0, -90}, {990, 270}, {0.5f, 1}}, 260, 28);
    std::string video = Str(message, "video");
    auto* m = &b.manager;
    mv::GameObject* watchButton = nullptr;
    if (!video.empty()) {
        auto& e = b.engine;
        if (!watch) watch = [m, &e, video] { m->WatchVideo(e.prefs().GetString("serverURL") + video); };
        const Place at{{0.5f, 0}, {-250, 36}, {440, 96}, {0.5f, 0}};
        watchButton =
            &ui::Button(b.engine, &card, name + ".WatchVideo", b.texts.Ui("watchVideo"), at, watch, kSecondary)
                 .gameObject();
        PairPlace(*watchButton, at, -1);
    }
    mv::GameObject* panel = &dim;
    const Place at{{0.5f, 0}, {video.empty() ? 0.0f : 250.0f, 36}, {440, 96}, {0.5f, 0}};
    auto& button = ui::Button(b.engine, &card, name + ".StartCurrentStep", b.texts.Ui("continue"), at, [panel, leave] {
        panel->SetActive(false);
        if (leave) leave();
    });
    PairPlace(button.gameObject(), at, video.empty() ? 0 : 1);
    // Laid out again for large text, and at the authored size too when the title takes more
    // than its line on an upright screen.
    const std::string title = Str(message, "title");
    if (flow::Large(b.engine) ||
        flow::TextHeight(b.engine, {title}, theme::titleSize, kPortraitCard - 64, true) > 60.0f) {
        auto leaveButton = flow::ButtonPiece(b.engine, button.gameObject());
        FlowCard(b, dim, 1060, {One(flow::TextPiece(b.engine, text, {text.text}))},
                 {watchButton ? Pair(flow::ButtonPiece(b.engine, *watchButton), leaveButton) : One(leaveButton)});
    }
    return {dim, card, button.gameObject()};
}

void BuildMessagePanel(MissionBuild& b, int id, std::function<void()> leave) {
    auto message =
        BuildMessageCard(b, "panelsMessage[" + std::to_string(id) + "]", std::to_string(id), std::move(leave));
    b.manager.panelsMessage[id] = message.panel.ref();
}

mv::GameObject& BuildQuizPanel(MissionBuild& b, const std::string& name,
                               const std::function<QuizHooks(mv::GameObject&)>& attach) {
    const auto& quiz = At(At(b.texts.mission, "quizzes"), name);
    std::string question = Str(quiz, "question");
    float top = question.empty() ? 16.0f : 100.0f;
    // On a portrait canvas the question gets two more lines and the options the canvas's width.
    const float portraitTop = question.empty() ? top : top + 60.0f;
    auto& panel = ui::Panel(b.engine, &b.canvas, name, Place{{0.5f, 0}, {0, 16}, {1200, top + 416.0f}, {0.5f, 0}});
    ui::Portrait(panel, Place{{0.5f, 0}, {0, 16}, {704, portraitTop + 416.0f}, {0.5f, 0}});
    QuizHooks hooks = attach(panel);
    if (const auto& options = At(quiz, "options"); options.is_array())
        for (auto& o : options)
            hooks.alternatives->push_back(
                {Str(o, "text"), At(o, "correct").is_boolean() && At(o, "correct").get<bool>()});
    if (!question.empty()) {
        auto& label = Body(b, panel, name + ".question", question, Place{{0.5f, 1}, {0, -12}, {1140, 80}, {0.5f, 1}}, 28);
        label.bold = true;
        ui::Portrait(label.gameObject(), Place{{0.5f, 1}, {0, -12}, {672, 140}, {0.5f, 1}});
    }
    auto select = hooks.select;
    // Any option may come on any button (the quiz shuffles them and letters them "A) "): each
    // has room for the longest.
    std::vector<std::string> options;
    for (const auto& a : *hooks.alternatives) options.push_back("D) " + a.alternativeStr);
    std::vector<flow::Row> answers;
    for (int i = 0; i < 4; ++i) {
        auto& button = ui::Button(
            b.engine, &panel, name + ".SelectAlternative(" + std::to_string(i) + ")", "",
            Place{{0.5f, 1}, {0, -top - i * 100.0f}, {1140, 96}, {0.5f, 1}}, [select, i] { select(i); }, theme::field);
        ui::Portrait(button.gameObject(), Place{{0.5f, 1}, {0, -portraitTop - i * 100.0f}, {672, 96}, {0.5f, 1}});
        auto& caption = ui::Text(b.engine, &button.gameObject(), name + ".btnTxt[" + std::to_string(i) + "]", "",
                                 Place{{0.5f, 0.5f}, {0, 0}, {1110, 90}}, 28, theme::text, mv::TextAnchor::MiddleLeft);
        ui::Portrait(caption.gameObject(), Place{{0.5f, 0.5f}, {0, 0}, {644, 90}});
        caption.wrap = true;
        hooks.btnTxt->push_back(caption.ref<mv::Label>());
        if (i >= static_cast<int>(hooks.alternatives->size())) button.gameObject().SetActive(false);
        else answers.push_back(One(flow::AnswerPiece(b.engine, button.gameObject(), caption, options)));
    }
    if (flow::Large(b.engine)) {
        flow::Stack stack;
        stack.panel = &panel;
        stack.top = 12;
        stack.bottom = 16;
        stack.side = 30;
        stack.gap = 4;
        if (auto* label = ChildNamed(panel, name + ".question"))
            stack.body.push_back(One(flow::TextPiece(b.engine, *label->GetComponent<mv::Label>(), {question})));
        for (auto& row : answers) stack.body.push_back(std::move(row));
        // Under the head-up panel, whose step text may ask the question.
        mv::Engine* e = &b.engine;
        b.footPanels.push_back([e, stack](glm::vec2 hud) mutable { flow::LayOutAtFoot(*e, stack, 1200, 704, hud); });
    }
    panel.SetActive(false);
    return panel;
}

MissionQuiz& BuildQuiz(MissionBuild& b, const std::string& name, bool mission3) {
    MissionQuiz* q = nullptr;
    BuildQuizPanel(b, name, [&](mv::GameObject& panel) {
        q = mission3 ? static_cast<MissionQuiz*>(panel.AddComponent<Quiz3>()) : panel.AddComponent<Quiz2>();
        q->manager = mv::Ref<CycleMissionManager>(b.cycle);
        const auto& quiz = At(At(b.texts.mission, "quizzes"), name);
        q->quizId = At(quiz, "id").is_number_integer() ? At(quiz, "id").get<int>() : 0;
        q->hasNDA = At(quiz, "hasNDA").is_boolean() && At(quiz, "hasNDA").get<bool>();
        return QuizHooks{&q->alternatives, &q->btnTxt, [q](int i) { q->SelectAlternative(i); }};
    });
    return *q;
}

mv::GameObject& BuildContentPanel(MissionBuild& b, const std::string& name, int module) {
    auto file = mv::ReadWholeFile(b.context.contentDir + "/text/" + LanguageFolder(b.language) + "/modules.json",
                                  mv::FileAccess::Normal);
    nlohmann::json modules;
    if (file && file.value().exists)
        if (auto doc = mv::ParseJson(file.value().bytes)) modules = *doc;
    const auto& entry = At(At(modules, "modules"), std::to_string(module));
    std::string text;
    if (const auto& sections = At(entry, "sections"); sections.is_array())
        for (auto& s : sections) {
            text += "<b>" + Str(s, "heading") + "</b>\n";
            if (const auto& ps = At(s, "paragraphs"); ps.is_array())
                for (auto& p : ps) text += (p.is_string() ? p.get<std::string>() : std::string()) + "\n\n";
        }
    auto& dim = Card(b, name, {1000, 600}, Str(entry, "title"), 300);
    auto& card = CardOf(dim);
    auto& view = ui::Object(b.engine, &card, name + ".scroll");
    ui::Rect(view, Place{{0.5f, 1}, {0, -90}, {940, 380}, {0.5f, 1}});
    ui::Portrait(view, Place{{0.5f, 1}, {0, -90}, {kInner, 680}, {0.5f, 1}});
    auto* list = view.AddComponent<mv::ScrollList>();
    auto& content = ui::Object(b.engine, &view, name + ".content");
    // Tall enough for the longest module at this width; the list keeps it within its ends.
    float height = std::max(380.0f, static_cast<float>(text.size()) * 0.75f);
    auto& rect = ui::Rect(content, Place{{0.5f, 1}, {0, 0}, {940, height}, {0.5f, 1}});
    // Narrower on a portrait canvas: as many more lines as the width is less.
    const float portraitHeight = height * 940.0f / kInner;
    ui::Portrait(content, Place{{0.5f, 1}, {0, 0}, {kInner, portraitHeight}, {0.5f, 1}});
    list->content = rect.ref<mv::RectTransform>();
    auto& label = Body(b, content, name + ".text", text, Place{{0.5f, 0.5f}, {0, 0}, {920, height}}, 28);
    ui::Portrait(label.gameObject(), Place{{0.5f, 0.5f}, {0, 0}, {kInner - 20, portraitHeight}});
    mv::GameObject* panel = &dim;
    auto& close = ui::Button(b.engine, &card, name + ".Close", b.texts.Ui("close"),
                             Place{{0.5f, 0}, {0, 24}, {300, 96}, {0.5f, 0}}, [panel] { panel->SetActive(false); });
    close.cancelControl = true;
    const std::string title = Str(entry, "title");
    auto* heading = ChildNamed(card, name + ".title");
    auto* headingLabel = heading ? heading->GetComponent<mv::Label>() : nullptr;
    if (!heading || !headingLabel) return dim;
    headingLabel->wrap = true;
    const bool large = flow::Large(b.engine);
    if (large) {
        // Large text: the card takes the screen's height, the title scrolls with the text
        // (on a short screen it may take several lines) and the close button grows with its
        // caption.
        view.AddComponent<mv::Image>()->color = glm::vec4(0.0f);  // a drag over the text scrolls it
        heading->transform.SetParent(&content, false);
    }
    for (int o = 0; o < 2; ++o) {
        const bool portrait = o == 1;
        const float width = portrait ? kPortraitCard : 1000.0f, inner = portrait ? kInner : 940.0f;
        const float titleHeight =
            std::max(60.0f, flow::TextHeight(b.engine, {title}, theme::titleSize, width - 64, true));
        if (!large) {
            // A title of more than a line pushes the text down.
            const float extra = titleHeight - 60.0f, cardHeight = (portrait ? 900.0f : 600.0f) + extra;
            if (extra <= 0.0f) continue;
            flow::Put(card, Place{{0.5f, 0.5f}, {0, 0}, {width, cardHeight}}, portrait);
            flow::Put(*heading, Place{{0.5f, 1}, {0, -24}, {width - 64, titleHeight}, {0.5f, 1}}, portrait);
            flow::Put(view, Place{{0.5f, 1}, {0, -90 - extra}, {inner, portrait ? 680.0f : 380.0f}, {0.5f, 1}},
                      portrait);
            continue;
        }
        // Below the pause and quit buttons, which stay above it.
        const float cardHeight = (portrait ? flow::kPortraitHeight : flow::kLandscapeHeight) - flow::kControlsRow - 16;
        const std::string& caption = b.texts.Ui("close");
        const float closeWidth = std::min(inner, std::max(300.0f, flow::CaptionWidth(b.engine, caption, theme::bodySize)));
        const float closeHeight = flow::ButtonHeight(b.engine, caption, theme::bodySize, closeWidth);
        const float viewHeight = cardHeight - 24 - (24 + closeHeight + 12);
        const float textHeight = flow::TextHeight(b.engine, {text}, 28, inner - 20);
        const float contentHeight = std::max(viewHeight, titleHeight + 12 + textHeight);
        flow::Put(card, Place{{0.5f, 0.5f}, {0, -flow::kControlsRow * 0.5f}, {width, cardHeight}}, portrait);
        flow::Put(view, Place{{0.5f, 1}, {0, -24}, {inner, viewHeight}, {0.5f, 1}}, portrait);
        flow::Put(content, Place{{0.5f, 1}, {0, 0}, {inner, contentHeight}, {0.5f, 1}}, portrait);
        flow::Put(*heading, Place{{0.5f, 1}, {0, 0}, {inner, titleHeight}, {0.5f, 1}}, portrait);
        flow::Put(label.gameObject(), Place{{0.5f, 1}, {0, -titleHeight - 12}, {inner - 20, textHeight}, {0.5f, 1}},
                  portrait);
        flow::Put(close.gameObject(), Place{{0.5f, 0}, {0, 24}, {closeWidth, closeHeight}, {0.5f, 0}}, portrait);
    }
    return dim;
}

}  // namespace moravel
