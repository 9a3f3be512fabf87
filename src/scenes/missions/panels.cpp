// The mission scenes' shared widgets: the head-up panel with step, lives, progress and
// hint; the life badge; the pause, quit, end and game-over panels with the upload buttons;
// message panels; quizzes; and the module content panel.
#include "missions/cycle_mission_manager.h"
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
constexpr float kPortraitCard = 680.0f, kInner = 616.0f, kPairButton = 296.0f, kPairOffset = 156.0f;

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
        ui::Panel(b.engine, &b.canvas, "panelCurrentMission", Place{{0.5f, 1}, {0, 0}, {1280, 170}, {0.5f, 1}}, kHud);
    m.panelCurrentMission = hud.ref();
    // On a portrait canvas the step text takes the first row, left of the pause and quit
    // buttons, and lives, progress and the hint button a second row under it.
    ui::Portrait(hud, Place{{0.5f, 1}, {0, 0}, {720, 260}, {0.5f, 1}});
    auto& step = Body(b, hud, "stepLabel", "", Place{{0, 1}, {20, -10}, {490, 150}, {0, 1}}, 26, theme::textOnDark);
    ui::Portrait(step.gameObject(), Place{{0, 1}, {16, -10}, {440, 150}, {0, 1}});
    m.stepLabel = step.ref<mv::Label>();
    ui::Portrait(ui::Picture(b.engine, &hud, "livesHeart", "pictures/missions/heart.png",
                             Place{{1, 1}, {-760, -14}, {48, 48}, {0, 1}})
                     .gameObject(),
                 Place{{0, 1}, {16, -176}, {48, 48}, {0, 1}});
    auto& lives = ui::Text(b.engine, &hud, "livesLabel", "3x", Place{{1, 1}, {-704, -14}, {120, 48}, {0, 1}},
                           theme::bodySize, theme::textOnDark);
    ui::Portrait(lives.gameObject(), Place{{0, 1}, {72, -176}, {120, 48}, {0, 1}});
    m.livesLabel = lives.ref<mv::Label>();
    auto& progress = ui::Text(b.engine, &hud, "missionProgessLabel", "", Place{{1, 1}, {-730, -70}, {210, 56}, {0, 1}},
                              24, theme::textOnDark);
    ui::Portrait(progress.gameObject(), Place{{0, 1}, {196, -164}, {260, 56}, {0, 1}});
    m.missionProgessLabel = progress.ref<mv::Label>();
    auto& bar = ui::Bar(b.engine, &hud, "progressBar", Place{{1, 1}, {-760, -136}, {250, 24}, {0, 1}});
    ui::Portrait(bar.gameObject(), Place{{0, 1}, {196, -222}, {260, 24}, {0, 1}});
    m.progressBar = bar.ref<mv::Bar>();
    auto* mp = &m;
    auto& hint = ui::Button(
        b.engine, &hud, "ShowDica", b.texts.Ui("hint"), Place{{1, 1}, {-260, -8}, {120, 96}, {1, 1}},
        [mp] { mp->ShowDica(); }, theme::success);
    ui::Portrait(hint.gameObject(), Place{{1, 1}, {-8, -156}, {160, 96}, {1, 1}});
    m.btnDica = hint.gameObject().ref();
    if (auto* caption = ui::CaptionOf(hint.gameObject())) caption->fontSize = 24;

    auto& tip = ui::Panel(b.engine, &b.canvas, "panelDica", Place{{0.5f, 1}, {0, -178}, {1100, 150}, {0.5f, 1}});
    ui::Portrait(tip, Place{{0.5f, 1}, {0, -268}, {704, 220}, {0.5f, 1}});
    m.panelDica = tip.ref();
    m.panelRectDica = tip.GetComponent<mv::RectTransform>()->ref<mv::RectTransform>();
    auto& tipText = Body(b, tip, "txtDica", "", Place{{0.5f, 0.5f}, {0, 0}, {1060, 130}});
    ui::Portrait(tipText.gameObject(), Place{{0.5f, 0.5f}, {0, 0}, {672, 204}});
    m.txtDica = tipText.ref<mv::Label>();
    tip.SetActive(false);

    // The life badge rises or sinks from beside the lives counter.
    auto& badge = ui::Object(b.engine, &b.canvas, "panelMinusOneLife");
    ui::Rect(badge, Place{{1, 1}, {-330, -200}, {150, 64}});
    ui::Portrait(badge, Place{{0, 1}, {150, -300}, {150, 64}});
    auto& back = ui::Panel(b.engine, &badge, "imageMinusOneLife", Stretch{}, glm::vec4(1.0f, 0.5f, 0.5f, 0.5f));
    m.imageMinusOneLife = back.GetComponent<mv::Image>()->ref<mv::Image>();
    m.imageMinusOneLifeHeart = ui::Picture(b.engine, &badge, "imageMinusOneLifeHeart", "pictures/missions/heart.png",
                                           Place{{0, 0.5f}, {36, 0}, {48, 48}})
                                   .ref<mv::Image>();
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
    ui::Button(b.engine, &CardOf(paused), "PauseGame(false)", b.texts.Ui("resume"),
               Place{{0.5f, 0}, {0, 40}, {360, 96}, {0.5f, 0}}, [m] { m->PauseGame(false); });
    m->panelPaused = paused.ref();

    auto& quit = Card(b, "quitPanel", {820, 380}, b.texts.Ui("quit"), 60);
    CardText(b, CardOf(quit), "quitQuestion", b.texts.Ui("quitQuestion"),
             Place{{0.5f, 1}, {0, -96}, {740, 120}, {0.5f, 1}}, 60);
    const Place yes{{0.5f, 0}, {-190, 40}, {340, 96}, {0.5f, 0}}, no{{0.5f, 0}, {190, 40}, {340, 96}, {0.5f, 0}};
    PairPlace(ui::Button(
                  b.engine, &CardOf(quit), "QuitMission", b.texts.Ui("quitYes"), yes, [m] { m->QuitMission(); },
                  theme::error)
                  .gameObject(),
              yes, -1);
    auto& stay = ui::Button(b.engine, &CardOf(quit), "OpenQuitPanel(false)", b.texts.Ui("quitNo"), no,
                            [m] { m->OpenQuitPanel(false); });
    stay.cancelControl = true;
    PairPlace(stay.gameObject(), no, 1);
    m->quitPanel = quit.ref();
}

void BuildEndPanels(MissionBuild& b) {
    auto* m = &b.manager;
    const Place text{{0.5f, 1}, {0, -96}, {780, 130}, {0.5f, 1}};
    auto& end = Card(b, "panelEndMission", {860, 480}, b.texts.Ui("endTitle"), 80);
    CardText(b, CardOf(end), "endText", b.texts.Ui("endText"), text, 80);
    m->panelEndMission = end.ref();
    auto& over = Card(b, "panelGameOver", {860, 480}, b.texts.Ui("gameOverTitle"), 80);
    CardText(b, CardOf(over), "gameOverText", b.texts.Ui("gameOverText"), text, 80);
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
}

MessageCard BuildMessageCard(MissionBuild& b, const std::string& name, const std::string& key,
                             std::function<void()> leave, std::function<void()> watch) {
    const auto& message = At(At(b.texts.mission, "messages"), key);
    auto& dim = Card(b, name, {1060, 500}, Str(message, "title"), 260);
    auto& card = CardOf(dim);
    CardText(b, card, name + ".text", Str(message, "text"), Place{{0.5f, 1}, {0, -90}, {990, 270}, {0.5f, 1}}, 260, 28);
    std::string video = Str(message, "video");
    auto* m = &b.manager;
    if (!video.empty()) {
        auto& e = b.engine;
        if (!watch) watch = [m, &e, video] { m->WatchVideo(e.prefs().GetString("serverURL") + video); };
        const Place at{{0.5f, 0}, {-250, 36}, {440, 96}, {0.5f, 0}};
        PairPlace(ui::Button(b.engine, &card, name + ".WatchVideo", b.texts.Ui("watchVideo"), at, watch, kSecondary)
                      .gameObject(),
                  at, -1);
    }
    mv::GameObject* panel = &dim;
    const Place at{{0.5f, 0}, {video.empty() ? 0.0f : 250.0f, 36}, {440, 96}, {0.5f, 0}};
    auto& button = ui::Button(b.engine, &card, name + ".StartCurrentStep", b.texts.Ui("continue"), at, [panel, leave] {
        panel->SetActive(false);
        if (leave) leave();
    });
    PairPlace(button.gameObject(), at, video.empty() ? 0 : 1);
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
    ui::Portrait(Body(b, content, name + ".text", text, Place{{0.5f, 0.5f}, {0, 0}, {920, height}}, 28).gameObject(),
                 Place{{0.5f, 0.5f}, {0, 0}, {kInner - 20, portraitHeight}});
    mv::GameObject* panel = &dim;
    ui::Button(b.engine, &card, name + ".Close", b.texts.Ui("close"), Place{{0.5f, 0}, {0, 24}, {300, 96}, {0.5f, 0}},
               [panel] { panel->SetActive(false); })
        .cancelControl = true;
    return dim;
}

}  // namespace moravel
