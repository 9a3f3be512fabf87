// The shared mission framework as the learner meets it in missions 2 and 3: lives and game
// over, paused time, hint counts, the legends hints, the label boards' nearest slot, and the
// attempt upload with its retry and the quit that waits for it.
#include "missions/mission_fixture.h"

#include "missions/label_board.h"
#include "missions/mission2_manager.h"
#include "missions/mission3_manager.h"
#include "missions/mission_quiz.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/io/http.h"
#include "platform/io/prefs.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/selectable.h"

namespace moravel::testing {
namespace {

// Scene indices handed to StartMission and compared with activeSceneIndex. The language is a
// separate argument: the same scene runs with 0, 1 or 2 in the tests below.
constexpr int kMission2En = 8, kMission3En = 9;

// Dereferences the Button unchecked, so the object passed in must carry one.
bool Interactable(mv::GameObject& o) { return o.GetComponent<mv::Button>()->IsInteractable(); }

// The index of the first right (or wrong) option of a quiz after its shuffle.
int OptionIndex(MissionQuiz& quiz, bool right) {
    // Reads the order the options have now, so it has to run after the shuffle. The tests pass the
    // result straight to SelectAlternative, so a -1 would reach the quiz unchecked.
    for (size_t i = 0; i < quiz.alternatives.size(); ++i)
        if (quiz.alternatives[i].isCorrect == right) return static_cast<int>(i);
    return -1;
}

// The three starting lives go one per tap, and the upload begins in the same moment the last is
// lost, before any button is clicked. Each tap adds one entry closed by "||" to the answer log.
TEST_F(MissionTest, GameOverComesOnceAtExactlyZeroLives) {
    server_ = std::make_unique<AttemptServer>(std::vector<ScriptedReply>{});
    StartMission(kMission3En, 0, "57");
    auto& m = Mission();
    Seconds(4.2);  // the camera's flight to the cell
    for (int i = 0; i < 3; ++i) TapObject("wrongClickCollider");
    EXPECT_EQ(m.nLives, 0);
    EXPECT_TRUE(Active("panelGameOver"));
    EXPECT_EQ(m.uploadsStarted(), 1);
    EXPECT_EQ(m.strAnswers, "Clicou organela errada||Clicou organela errada||Clicou organela errada||");
    // Under the panel nothing more reaches the cell; a life lost anyway goes below zero
    // without a second game over.
    TapObject("wrongClickCollider");
    EXPECT_EQ(m.nLives, 0);
    m.LoseLife(true);
    EXPECT_EQ(m.nLives, -1);
    EXPECT_EQ(Text("livesLabel"), "-1x");
    EXPECT_EQ(m.uploadsStarted(), 1);
    // The server answers on its own thread, and the panel changes only once the app has taken in
    // the reply, so the wait covers both before the posts are counted.
    ASSERT_TRUE(Until([&] { return server_->answered() == 1 && Active("BackToCourse"); }));
    EXPECT_EQ(server_->Posts().size(), 1u);
}

// Three lives plus the one earned by step 0 make four, so three wrong answers leave one and only
// the fourth ends the game. No AttemptServer is started here: the test relies on the post failing
// to bring up the retry button.
TEST_F(MissionTest, LivesEarnedByStepsAreSpentBeforeTheGameEnds) {
    StartMission(kMission3En, 0, "");
    auto& m = Mission();
    TapObject("RETICULO_RUGOSO");  // step 0 done: a life earned
    EXPECT_EQ(m.currentStep, 1);
    EXPECT_EQ(m.nLives, 4);
    auto& quiz = *Object("quiz1").GetComponent<MissionQuiz>();
    Seconds(4.2);  // the camera's move ends in the quiz
    ASSERT_TRUE(Active("quiz1"));
    // One index serves all four wrong answers, which holds only as long as a wrong answer leaves
    // the options in their order.
    int wrong = OptionIndex(quiz, false);
    for (int i = 0; i < 3; ++i) quiz.SelectAlternative(wrong);
    EXPECT_EQ(m.nLives, 1);
    EXPECT_FALSE(Active("panelGameOver"));
    EXPECT_TRUE(Active("ShowDica"));  // a wrong answer to quiz 1 shows the hint button
    quiz.SelectAlternative(wrong);
    EXPECT_EQ(m.nLives, 0);
    EXPECT_TRUE(Active("panelGameOver"));
    // Logged out, the retry after the failed post offers the way back at once.
    ASSERT_TRUE(Until([&] { return Active("SendDataAgain") && Interactable(Object("SendDataAgain")); }));
    ClickButton("SendDataAgain");
    EXPECT_FALSE(Active("SendDataAgain"));
    EXPECT_TRUE(Active("BackToCourse"));
    EXPECT_TRUE(Active("RestartMission"));
}

TEST_F(MissionTest, ATapOnAButtonOverAWrongClickAreaCostsNothing) {
    StartMission(kMission2En, 0, "");
    auto& m = Mission();
    ClickButton("ClickBtnBegin");
    Frames(1);
    auto& quiz = *Object("quiz1").GetComponent<MissionQuiz>();
    quiz.SelectAlternative(OptionIndex(quiz, true));
    ASSERT_TRUE(Active("wrongClickCollider"));
    int lives = m.nLives;
    // The pause button lies over a wrong-click plate: the tap pauses and costs nothing.
    glm::vec2 at = ScreenPoint("PauseGame(true)");
    mv::RaycastHit hit;
    // Proves the setup before the tap is tried: a physics ray through the button's screen point
    // does hit a plate. Without this the test would also pass with the button over empty space,
    // where no life is at stake.
    ASSERT_TRUE(
        engine().physics().Raycast(mv::Camera::main(engine())->ScreenPointToRay({at.x, at.y, 0.0f}), 1000.0f, hit));
    // rfind from position 0 is a prefix test, since plates carry suffixes such as ".cell[1]".
    EXPECT_EQ(hit.collider->gameObject().name.rfind("wrongClickCollider", 0), 0u);
    TapObject("PauseGame(true)");
    EXPECT_TRUE(Active("panelPaused"));
    EXPECT_EQ(m.nLives, lives);
    EXPECT_EQ(m.strAnswers, "");
    TapObject("PauseGame(false)");
    // The counter-check: a plate tapped with no button over it does cost a life, so the unchanged
    // count above is owed to the button.
    TapObject("wrongClickCollider.cell[1]");
    EXPECT_EQ(m.nLives, lives - 1);
    EXPECT_EQ(m.strAnswers, "Clicou organela errada||");
}

// Two seconds before the pause and one after it make the 3 expected in the entry; the 60 in
// between must not show up.
TEST_F(MissionTest, PausedTimeIsNotPartOfTheStep) {
    StartMission(kMission2En, 0, "");
    auto& m = Mission();
    Seconds(2.0);
    ClickButton("PauseGame(true)");
    Seconds(60.0);
    ClickButton("PauseGame(false)");
    Seconds(1.0);
    ClickButton("ClickBtnBegin");
    Frames(1);
    auto& quiz = *Object("quiz1").GetComponent<MissionQuiz>();
    quiz.SelectAlternative(OptionIndex(quiz, true));
    // A log entry reads step#seconds#answers#hints@, so "0#3#" is step 0 finished in 3 seconds.
    EXPECT_EQ(m.strFormatedToSend.substr(0, 4), "0#3#") << m.strFormatedToSend;
    EXPECT_EQ(m.currentStep, 1);
    // Mission 2 counts ten steps, so one finished step is 10.0%.
    EXPECT_EQ(Text("missionProgessLabel"), "Mission Progress: 10.0%");
}

TEST_F(MissionTest, HintOpeningsCountPerStepAndTheLegendsTipsRotate) {
    StartMission(kMission2En, 0, "");
    // A cast to a reference throws if the scene holds another manager, so the test fails here and
    // not later through a bad pointer.
    auto& m = dynamic_cast<Mission2Manager&>(Mission());
    ClickButton("ClickBtnBegin");
    Frames(1);
    auto& quiz = *Object("quiz1").GetComponent<MissionQuiz>();
    quiz.SelectAlternative(OptionIndex(quiz, true));
    TapObject("NUCLEO");
    ASSERT_EQ(m.currentStep, 2);
    Seconds(4.2);
    ASSERT_TRUE(Active("minigameLegendas"));
    std::vector<std::string> shown;
    // The first opening shows tip 1, not tip 0, and the index wraps after 4: the five openings
    // give 1, 2, 3, 4, 0. Ten clicks are made, but only the five that open the hint count as used.
    for (int i = 0; i < 5; ++i) {
        ClickButton("ShowDica");  // opens
        shown.push_back(Text("txtDica"));
        ClickButton("ShowDica");  // closes: the index stays
    }
    EXPECT_EQ(shown[0], Mission2Manager::LegendTip(1, 0));
    EXPECT_EQ(shown[3], Mission2Manager::LegendTip(4, 0));
    EXPECT_EQ(shown[4], Mission2Manager::LegendTip(0, 0));
    EXPECT_EQ(m.nDicasUsed, 5);
    auto& board = *Object("minigameLegendas").GetComponent<MinigameDragAndDrop2>();
    // Reports each slot as rightly filled without dragging anything; the last of these calls
    // completes the board and ends the step.
    for (size_t i = 0; i < board.slotPlaces.size(); ++i) board.CorrectDropedAnswer(true, "label" + std::to_string(i));
    EXPECT_EQ(m.currentStep, 3);
    // The tail of the legends entry: its last answer, then the 5 hint openings.
    EXPECT_NE(m.strFormatedToSend.find("label10&CORRETO||#5@"), std::string::npos) << m.strFormatedToSend;
    ClickButton("panelsMessage[3].StartCurrentStep");
    // The message gets an entry of its own, 12 characters long: 0 seconds, no answers and 0 hints,
    // which shows that the hint count began again after the board's 5.
    EXPECT_EQ(m.strFormatedToSend.substr(m.strFormatedToSend.size() - 12), "video3#0##0@");
}

// The label board with the keyboard alone: Tab to a label, Return picks it up; the slots join
// the Tab order; Return on a slot drops it there, judged as a drag would be; Escape puts a
// picked label back unjudged.
TEST_F(MissionTest, ALabelIsPickedAndDroppedWithTheKeyboard) {
    StartMission(kMission2En, 0, "");
    auto& m = dynamic_cast<Mission2Manager&>(Mission());
    ClickButton("ClickBtnBegin");
    Frames(1);
    auto& quiz = *Object("quiz1").GetComponent<MissionQuiz>();
    quiz.SelectAlternative(OptionIndex(quiz, true));
    TapObject("NUCLEO");
    Seconds(4.2);
    ASSERT_TRUE(Active("minigameLegendas"));
    auto& board = *Object("minigameLegendas").GetComponent<MinigameDragAndDrop2>();
    auto press = [&](const char* key) {
        input().HoldKey(key);
        Frames(1);
        input().ReleaseKey(key);
        Frames(1);
    };
    // Tab until the focus is on a control the test wants; false after a whole round.
    auto tabTo = [&](const std::function<bool(mv::Selectable&)>& wanted) {
        // The round is bounded by 200 presses, not by noticing a return to the start, so the focus
        // order must stay shorter than that. Tab comes before the check, so a control already in
        // focus is matched only when the round comes back to it.
        for (int i = 0; i < 200; ++i) {
            press("tab");
            if (auto* s = engine().canvas().keyboardSelection(); s && wanted(*s)) return true;
        }
        return false;
    };
    // Builds a test for labels whose id is (or is not) the one the slot expects; anything that is
    // not a label is turned down in both cases. slot and right are captured by value because the
    // returned lambda outlives this call.
    auto labelFor = [&](int slot, bool right) {
        return [&, slot, right](mv::Selectable& s) {
            auto* label = dynamic_cast<KeyTarget*>(&s) ? s.gameObject().GetComponent<DragAndDropMission2>() : nullptr;
            return label && (label->id == board.correctAnswers[slot]) == right;
        };
    };
    // Matches the slot by object identity, so a zone that belongs to something else is never
    // mistaken for it.
    auto slotNumber = [&board](int slot) {
        return [&board, slot](mv::Selectable& s) {
            return dynamic_cast<KeyZone*>(&s) && &s.gameObject() == board.slotPlaces[slot].get();
        };
    };

    EXPECT_FALSE(tabTo(slotNumber(0))) << "a slot is reached before a label is picked up";
    ASSERT_TRUE(tabTo(labelFor(0, true)));
    // Kept before the pick-up, because the focus moves on to the slot while the held state of this
    // label is still to be checked.
    auto& rightKeys = dynamic_cast<KeyTarget&>(*engine().canvas().keyboardSelection());
    auto* right = rightKeys.gameObject().GetComponent<DragAndDropMission2>();
    press("return");
    EXPECT_TRUE(rightKeys.held());
    ASSERT_TRUE(tabTo(slotNumber(0)));
    press("return");
    EXPECT_EQ(board.drag1corrects, 1);
    EXPECT_EQ(board.slots[0].get(), right);
    EXPECT_EQ(right->transform().position().x, board.slotPlaces[0]->transform.position().x);

    const int lives = m.nLives;
    ASSERT_TRUE(tabTo(labelFor(1, false)));
    auto& wrongKeys = dynamic_cast<KeyTarget&>(*engine().canvas().keyboardSelection());
    auto* wrong = wrongKeys.gameObject().GetComponent<DragAndDropMission2>();
    press("return");
    ASSERT_TRUE(wrongKeys.held());
    press("escape");
    EXPECT_FALSE(wrongKeys.held());
    EXPECT_EQ(m.nLives, lives);
    EXPECT_EQ(wrong->transform().position(), wrong->initialPos);
    EXPECT_FALSE(tabTo(slotNumber(1))) << "a slot is reached once the label is put back";
    // Finds the very same label by address, so the drop that follows judges the one Escape put
    // back.
    ASSERT_TRUE(tabTo([&](mv::Selectable& s) { return &s == &wrongKeys; }));
    press("return");
    ASSERT_TRUE(tabTo(slotNumber(1)));
    press("return");
    // A refused drop has four effects, checked in turn: a life lost, the slot still empty, the
    // label back at its start, and its name logged with ERRADO.
    EXPECT_EQ(m.nLives, lives - 1);
    EXPECT_FALSE(board.slots[1]);
    EXPECT_EQ(wrong->transform().position(), wrong->initialPos);
    EXPECT_NE(m.strAnswers.find(wrong->gameObject().name + "&ERRADO||"), std::string::npos) << m.strAnswers;
}

TEST_F(MissionTest, LabelsGoToTheNearestSlotAndTiesToTheLowerOne) {
    StartMission(kMission2En, 0, "");
    auto& board = *Object("minigameLegendas").GetComponent<MinigameDragAndDrop2>();
    glm::vec3 a = board.slotPlaces[0]->transform.position(), b = board.slotPlaces[1]->transform.position();
    float distance = 0;
    // The midpoint is equally far from both slots, so the lower index wins. Moving 1% of the gap
    // towards b makes the distances 0.51 and 0.49 of it, and slot 1 takes over.
    EXPECT_EQ(board.NearestSlot((a + b) * 0.5f, &distance), 0);
    EXPECT_EQ(board.NearestSlot((a + b) * 0.5f + (b - a) * 0.01f, &distance), 1);
    // An index comes back even from beyond distanceLimit, so the result alone does not mean the
    // label is in reach; the distance has to be compared as well.
    EXPECT_EQ(board.NearestSlot(a + glm::vec3(0, 0, 5), &distance), 0);
    EXPECT_GT(distance, board.distanceLimit);
}

// The three replies separate the outcomes: an HTTP error, a 200 whose body "0" is a refusal, and a
// 200 with "1". Only the last opens the way back; the first two lead to the same retry text.
TEST_F(MissionTest, TheUploadRetriesByHandUntilTheServerStoresIt) {
    // Each reply takes a moment, so the sending state is seen before it arrives.
    server_ = std::make_unique<AttemptServer>(
        std::vector<ScriptedReply>{{500, "error", 300}, {200, "0", 300}, {200, "1", 300}});
    StartMission(kMission3En, 0, "57");
    Seconds(4.2);
    for (int i = 0; i < 3; ++i) Tap({40.0f, 300.0f});
    ASSERT_TRUE(Active("panelGameOver"));
    const std::string sending = "Sending data to server...",
                      retry = "No internet connection.\nClick here to send again";
    EXPECT_EQ(Text("textButtonSending"), sending);
    EXPECT_FALSE(Interactable(Object("SendDataAgain")));
    EXPECT_FALSE(Active("BackToCourse"));
    EXPECT_FALSE(Active("RestartMission"));
    ASSERT_TRUE(Until([&] { return Text("textButtonSending") == retry; }));  // HTTP 500
    EXPECT_TRUE(Interactable(Object("SendDataAgain")));
    EXPECT_FALSE(Active("BackToCourse"));
    ClickButton("SendDataAgain");
    EXPECT_EQ(Text("textButtonSending"), sending);
    EXPECT_FALSE(Interactable(Object("SendDataAgain")));
    // This wait means something only because the text was seen to return to the sending state
    // above; otherwise the first failure's retry text would satisfy it at once.
    ASSERT_TRUE(Until([&] { return Text("textButtonSending") == retry; }));  // "0": refused
    EXPECT_EQ(server_->answered(), 2);
    ClickButton("SendDataAgain");
    ASSERT_TRUE(Until([&] { return Active("BackToCourse"); }));
    EXPECT_FALSE(Active("SendDataAgain"));
    EXPECT_TRUE(Active("RestartMission"));
    auto posts = server_->Posts();
    ASSERT_EQ(posts.size(), 3u);
    // A retry sends the same body again, so the time spent waiting and clicking does not alter the
    // attempt.
    EXPECT_EQ(posts[0], posts[2]);
    // A prefix test on the form body. No step was finished, so the progress is 0.00 and the answer
    // fields are empty despite the three wrong taps.
    EXPECT_EQ(
        posts[0].rfind(
            "idUsuario=57&idMissao=3&idTurma=&progressoMissao=0.00&respostasMissao=&respostasTabuleiro=&lang=en", 0),
        0u)
        << posts[0];
}

// The single reply is a failure held back for 800 ms: long enough to see the scene stay, and proof
// that quitting waits for the upload to end, not for it to succeed.
TEST_F(MissionTest, QuittingWhileLoggedInLeavesOnlyWhenTheUploadHasEnded) {
    server_ = std::make_unique<AttemptServer>(std::vector<ScriptedReply>{{500, "error", 800}});
    StartMission(kMission2En, 0, "57");
    auto& m = Mission();
    // Moves on three steps without playing them, for 3 of 10 done.
    for (int i = 0; i < 3; ++i) m.NextStep();
    EXPECT_EQ(Text("missionProgessLabel"), "Mission Progress: 30.0%");
    ClickButton("OpenQuitPanel(true)");
    ClickButton("QuitMission");
    Frames(2);
    EXPECT_EQ(engine().scenes().activeSceneIndex(), kMission2En);
    ASSERT_TRUE(Until([&] { return engine().scenes().activeSceneIndex() == 1; }));
    EXPECT_EQ(server_->answered(), 1);
    auto posts = server_->Posts();
    ASSERT_EQ(posts.size(), 1u);
    // The post carries the progress as a fraction, 0.30, where the label shows 30.0%.
    EXPECT_NE(posts[0].find("&progressoMissao=0.30&"), std::string::npos) << posts[0];
}

TEST_F(MissionTest, FinishingLoggedOutSetsTheBareFlagAndOffersTheWayBackAtOnce) {
    StartMission(kMission3En, 2, "");
    auto& m = Mission();
    for (int i = 0; i < 6; ++i) m.NextStep();
    EXPECT_EQ(m.currentStep, 6);
    // The key holds only the mission's number and no user, as nobody is logged in.
    EXPECT_EQ(engine().prefs().GetInt("missao3", 0), 1);
    // This heading stays Portuguese in language 2, while the progress label below follows the
    // language and is Spanish.
    EXPECT_EQ(Text("stepLabel"), "Fim da missão 3");
    EXPECT_EQ(Text("missionProgessLabel"), "Progreso de la Misión: 100.0%");
    EXPECT_TRUE(Active("panelEndMission"));
    EXPECT_TRUE(Active("BackToCourse"));
    EXPECT_EQ(m.uploadsStarted(), 0);
    // The end is final: a further call changes nothing.
    m.NextStep();
    EXPECT_EQ(m.currentStep, 6);
}

TEST_F(MissionTest, MissionThreesMessagesThreeAndFourLeadToTheBoard) {
    StartMission(kMission3En, 1, "");
    auto& m = dynamic_cast<Mission3Manager&>(Mission());
    for (int i = 0; i < 4; ++i) m.NextStep();
    ASSERT_EQ(m.currentStep, 4);
    EXPECT_TRUE(Active("panelsMessage[3]"));
    // Remembers the log's length, so that the three calls below can be shown to add nothing to it.
    size_t entries = m.strFormatedToSend.size();
    m.StartCurrentStep();
    EXPECT_TRUE(Active("panelsMessage[4]"));
    EXPECT_FALSE(Active("minigameDrop1"));
    m.StartCurrentStep();
    EXPECT_TRUE(Active("minigameDrop1"));
    EXPECT_TRUE(Active("panelCurrentMission"));
    // A third call past the last message must leave the board open.
    m.StartCurrentStep();
    EXPECT_TRUE(Active("minigameDrop1"));
    EXPECT_EQ(m.aux, 3);
    EXPECT_EQ(m.strFormatedToSend.size(), entries);  // no entry at this step
    // Mission 3 has six steps, so 4 of 6 gives 66.7%.
    EXPECT_EQ(Text("missionProgessLabel"), "Progresso da Missão: 66.7%");
}

// The scene runs in language 0, whose progress label is English, yet this heading is expected in
// Portuguese with its colour tag intact.
TEST_F(MissionTest, MissionThreesBeginHeadingIsTheAuthoredPortugueseOne) {
    StartMission(kMission3En, 0, "");
    dynamic_cast<Mission3Manager&>(Mission()).ClickBtnBegin();
    EXPECT_EQ(
        Text("stepLabel"),
        "1. Sobre o que ocorre nesse momento do ciclo, assinale a alternativa <color=\"#FF4400\">CORRETA:</color>");
    EXPECT_TRUE(Active("quiz1"));
}

}  // namespace
}  // namespace moravel::testing
