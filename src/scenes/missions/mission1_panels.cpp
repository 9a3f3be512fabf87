// Mission 1's panels: its six numbered messages (the fourth with the glycosylation
// animation, whose close button waits for it), the three messages of the Golgi and vesicle
// steps, the two quizzes and the start panel of the timed minigames.
#include "missions/mission1_manager.h"
#include "missions/mission1_minigames.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "scenes/missions/mission1_parts.h"
#include "scenes/panel_flow.h"
#include "scenes/ui_kit.h"

namespace moravel {

using ui::Place;
using ui::Stretch;
namespace theme = ui::theme;

// Builds mission 1's panels under the mission canvas and stores a reference to each of them in the
// manager, which the panels call back through their buttons. The six numbered cards come from a
// table that pairs a name with a manager field and a method, and the quizzes from a similar list
// of pairs. The start panel is put together by hand from the mission's texts. The callbacks keep a
// plain pointer to the manager, so it must outlive the buttons.
void BuildMission1Panels(MissionBuild& b, Mission1Manager& m) {
    auto* mp = &m;
    struct Numbered {
        const char* name;
        mv::Ref<mv::GameObject>* field;
        void (Mission1Manager::*open)(bool);
    };
    const Numbered numbered[] = {{"panelMessage", &m.panelMessage, &Mission1Manager::OpenMessagePanel},
                                 {"panelMessage2", &m.panelMessage2, &Mission1Manager::OpenMessage2Panel},
                                 {"panelMessage3", &m.panelMessage3, &Mission1Manager::OpenMessage3Panel},
                                 {"panelMessage4", &m.panelMessage4, &Mission1Manager::OpenMessage4Panel},
                                 {"panelMessage5", &m.panelMessage5, &Mission1Manager::OpenMessage5Panel},
                                 {"panelMessage6", &m.panelMessage6, &Mission1Manager::OpenMessage6Panel}};
    for (const auto& n : numbered) {
        // The member pointer is copied because the callback runs after this function has returned,
        // when the local table is gone.
        auto open = n.open;
        std::string name = n.name;
        // The first callback calls the card's own Open method with false. All six cards are handed
        // the animation callback, with no test for the fourth here.
        auto card = BuildMessageCard(
            b, name, name, [mp, open] { (mp->*open)(false); }, [mp] { mp->PlayAnimationGlicosilacao(); });
        *n.field = card.panel.ref();
        if (name == "panelMessage4") {
            card.leaveButton.name = "closeButton4";
            m.closeButton4 = card.leaveButton.ref();
        }
    }
    for (int id : {5, 6, 7}) BuildMessagePanel(b, id, [mp, id] { mp->CloseMessagesPanel(id); });

    for (auto [name, field] : {std::pair{"panelQuiz1", &m.panelQuiz1}, std::pair{"panelQuiz2", &m.panelQuiz2}}) {
        std::string key = name;
        auto& panel = BuildQuizPanel(b, key, [&](mv::GameObject& p) {
            // The quiz component sits on the panel itself; the hooks returned below point into its
            // fields, so it has to be added first.
            auto* q = p.AddComponent<missions::Quiz>();
            q->manager = m.ref<Mission1Manager>();
            const auto& quiz = At(At(b.texts.mission, "quizzes"), key);
            // A missing or non-integer id leaves the quiz with id 0.
            q->quizId = At(quiz, "id").is_number_integer() ? At(quiz, "id").get<int>() : 0;
            return QuizHooks{&q->alternatives, &q->btnTxt, [q](int i) { q->SelectAlternative(i); }};
        });
        *field = panel.ref();
    }

    // The start panel: game time stays stopped until its button is pressed.
    const auto& start = At(b.texts.mission, "startGame");
    auto& e = b.engine;
    auto& dim = ui::Panel(e, &b.canvas, "panelStartGame", Stretch{}, glm::vec4(0.02f, 0.03f, 0.08f, 0.6f));
    auto& card = ui::Panel(e, &dim, "panelStartGame.card", Place{{0.5f, 0.5f}, {0, 0}, {900, 420}});
    auto& title = ui::Text(e, &card, "panelStartGame.title", Str(start, "title"),
                           Place{{0.5f, 1}, {0, -24}, {840, 60}, {0.5f, 1}}, theme::titleSize, theme::text,
                           mv::TextAnchor::MiddleCenter);
    title.bold = true;
    auto& text = ui::Text(e, &card, "panelStartGame.text", Str(start, "text"),
                          Place{{0.5f, 1}, {0, -100}, {840, 160}, {0.5f, 1}}, 28, theme::text, mv::TextAnchor::UpperLeft);
    text.wrap = true;
    // Both buttons are 380 wide and centred 210 either side of the middle, so they cover 20 to 400
    // each way: a gap of 40 between them and a margin of 50 in the 900-wide card.
    auto& tutorial = ui::Button(
        e, &card, "ShowSimulation", Str(start, "tutorial"), Place{{0.5f, 0}, {-210, 36}, {380, 96}, {0.5f, 0}},
        [mp] { mp->ShowSimulation(); }, theme::field);
    auto& play = ui::Button(e, &card, "PauseGame(false)", Str(start, "start"),
                            Place{{0.5f, 0}, {210, 36}, {380, 96}, {0.5f, 0}}, [mp] { mp->PauseGame(false); });
    // Upright, and at large text in either orientation, the card is a stack of its pieces.
    flow::LayOutCard(e, card, &title, {{{flow::TextPiece(e, text, {text.text})}}},
                     {{{flow::ButtonPiece(e, tutorial.gameObject()), flow::ButtonPiece(e, play.gameObject())}}}, 900,
                     !flow::Large(e));
    // Hidden last, once its pieces are laid out; switching off this outer panel hides the card and
    // buttons under it too.
    dim.SetActive(false);
    m.panelStartGame = dim.ref();
}

}  // namespace moravel
