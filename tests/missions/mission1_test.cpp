// Mission 1 in the real engine: a small scene of its own holds the controller with its
// panels, the 3D drag surfaces and zones and the 2D minigames' pieces, so that each test
// drives the learner's paths (pointer drags, trigger contacts, timed calls) and reads the
// step log the mission uploads.
#include "explorer/explorer_fixture.h"

#include "missions/board_game.h"
#include "missions/mission1_actors.h"
#include "missions/mission1_manager.h"
#include "missions/mission1_minigames.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/io/prefs.h"
#include "platform/io/url_opener.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"

#include <sstream>

namespace moravel::testing {
namespace {

// The tests reach no other scene by index: SetUp registers the builder under this number and loads
// it straight away.
constexpr int kScene = 7;  // mission 1's build index, rebuilt here as a bare test stage

mv::GameObject& Make(mv::Engine& e, const std::string& name, mv::GameObject* parent = nullptr) {
    return e.scenes().CreateObject(name, parent);
}

// Gives the object both a shape and a tag in one call. The tag belongs to the whole object, so it
// replaces whatever tag was set before.
mv::BoxCollider& Box(mv::GameObject& o, glm::vec3 size, bool trigger, const std::string& tag) {
    auto* c = o.AddComponent<mv::BoxCollider>();
    c->size = size;
    c->isTrigger = trigger;
    o.tag = tag;
    return *c;
}

template <class T>
mv::Ref<T> R(T* p) {
    // T is deduced from the pointer, so a Mission1Manager* gives a Ref<Mission1Manager>. Where a
    // field wants a reference to a base class, the type has to be spelled out, as in
    // R<MissionManager>(m_).
    return mv::Ref<T>(p);
}

// The step column of each entry of a step log ("[prefix]step#seconds#answers#hints@").
std::vector<std::string> Steps(const std::string& log) {
    std::vector<std::string> out;
    std::stringstream in(log);
    std::string entry;
    // Cuts at '@' and keeps what stands before the first '#', so "0#4#a||#0@video3#2##0@" gives
    // "0" and "video3". A prefix stays part of the name. An entry with no '#' is kept whole,
    // because find then returns npos.
    while (std::getline(in, entry, '@'))
        if (!entry.empty()) out.push_back(entry.substr(0, entry.find('#')));
    return out;
}

// Rebuilds the stage for every test and keeps plain pointers to the components the tests drive.
// Build fills those pointers while the scene loads, so they are null before SetUp has loaded it
// and are good only as long as that scene lives.
class Mission1Test : public ExplorerTest {
protected:
    void SetUp() override {
        ExplorerTest::SetUp();
        // Language 0 gives the English texts that later checks compare with, such as "Mission
        // Progress: 6.7%".
        Start(0);
        // Registering only stores the builder; Build runs when the scene is loaded. It captures
        // this, since it has to write m_ and the other members.
        engine().scenes().RegisterScene(kScene, "mission1test", [this](mv::Engine& e) { Build(e); });
        engine().scenes().LoadScene(kScene);
        Frames(2);
        // A fatal failure in SetUp makes the test framework skip the test body, so no test goes on
        // to use a null m_.
        ASSERT_NE(m_, nullptr);
    }

    mv::GameObject& Panel(mv::Engine& e, const std::string& name) {
        auto& o = Make(e, name);
        // Panels start hidden, so a later activeSelf() that is true shows that the mission opened
        // the panel itself.
        o.SetActive(false);
        return o;
    }

    void Build(mv::Engine& e) {
        // The 3D view: a camera looking down -z at a trail wall, with a drop zone to the right.
        auto& camera = Make(e, "Main Camera");
        camera.tag = "MainCamera";
        camera.AddComponent<mv::Camera>();
        auto& trail = Make(e, "trail");
        trail.transform.localPosition = {0, 0, 10};
        Box(trail, {40, 40, 0.2f}, false, "tfebTrail");
        auto& zone = Make(e, "nucleusZone");
        // The zone spans x 2.25 to 3.75 and z 8.85 to 10.35, which takes in the trail's faces at
        // 9.9 and 10.1. TFEB starts at x -3, well outside it, so only a drag can bring the two
        // together.
        zone.transform.localPosition = {3, 0, 9.6f};
        Box(zone, {1.5f, 1.5f, 1.5f}, true, "DragArea");

        auto& root = Make(e, "Mission1Manager");
        m_ = root.AddComponent<Mission1Manager>();
        m_->mainCamera = R(&camera);
        auto& stepLabel = Make(e, "stepLabel");
        m_->stepLabel = R(stepLabel.AddComponent<mv::Label>());
        auto& progress = Make(e, "missionProgessLabel");
        m_->missionProgessLabel = R(progress.AddComponent<mv::Label>());
        auto& hint = Make(e, "txtDica");
        m_->txtDica = R(hint.AddComponent<mv::Label>());
        // Sixteen entries match the currentStep values 0 to 15, and the full run ends at 15.
        m_->thereIsTip.assign(16, true);
        m_->dicas.assign(16, "hint");
        // The panels are reached by index, so they are added in order; the full run opens 5, 6 and
        // 7.
        m_->panelsMessage.clear();
        for (int i = 0; i < 8; ++i)
            m_->panelsMessage.push_back(R(&Panel(e, "panelsMessage[" + std::to_string(i) + "]")));
        // Each row pairs the address of a manager field with an object name, and the loop writes a
        // new hidden panel through that address. A further panel field needs only another row.
        for (auto [field, name] : std::initializer_list<std::pair<mv::Ref<mv::GameObject>*, const char*>>{
                 {&m_->panelMessage, "panelMessage"},
                 {&m_->panelMessage2, "panelMessage2"},
                 {&m_->panelMessage3, "panelMessage3"},
                 {&m_->panelMessage4, "panelMessage4"},
                 {&m_->panelMessage5, "panelMessage5"},
                 {&m_->panelMessage6, "panelMessage6"},
                 {&m_->panelQuiz1, "panelQuiz1"},
                 {&m_->panelQuiz2, "panelQuiz2"},
                 {&m_->closeButton4, "closeButton4"},
                 {&m_->panelStartGame, "panelStartGame"},
                 {&m_->area2D, "area2D"},
                 {&m_->panelDica, "panelDica"}})
            *field = R(&Panel(e, name));
        // Made with Make and not with Panel, so unlike the panels around it the hint button starts
        // active.
        m_->btnDica = R(&Make(e, "ShowDica"));

        auto& tfeb = Make(e, "tfeb");
        tfeb.transform.localPosition = {-3, 0, 9.6f};
        Box(tfeb, {0.5f, 0.5f, 0.5f}, false, "Untagged");
        tfeb_ = tfeb.AddComponent<TFEB>();
        // The link goes both ways: TFEB reports to the manager, and the manager holds the object.
        // Build has to create the manager first for that.
        tfeb_->mission1Manager = R(m_);
        m_->tfeb = R(&tfeb);

        // The ribosome of the synthesis: its large subunit carries the chain at the end.
        auto& table = Make(e, "table");
        auto& large = Make(e, "subunidadeMaior", &table);
        m_->subunidadeMaior = R(&large);
        // These pieces begin as children of the table, beside the large subunit. The full run
        // later checks that SER and RNA2 hang under the subunit, which can hold only if the
        // synthesis has moved them there.
        for (auto [field, name] :
             std::initializer_list<std::pair<mv::Ref<mv::GameObject>*, const char*>>{{&m_->MET, "MET"},
                                                                                     {&m_->LYS, "LYS"},
                                                                                     {&m_->PRO, "PRO"},
                                                                                     {&m_->SER, "SER"},
                                                                                     {&m_->aaMET, "aaMET"},
                                                                                     {&m_->aaLYS, "aaLYS"},
                                                                                     {&m_->aaPRO, "aaPRO"},
                                                                                     {&m_->aaSER, "aaSER"},
                                                                                     {&m_->RNA2, "RNA2"}})
            *field = R(&Make(e, name, &table));

        // The enzyme game: a first enzyme and a phosphate token.
        auto& game = Make(e, "minigameEnzymeP");
        enzymeGame_ = game.AddComponent<MinigameEnzymeP>();
        enzymeGame_->manager = R(m_);
        m_->minigameEnzymeP = R(enzymeGame_);
        auto& clathrin = Make(e, "minigameClatrina");
        clathrin_ = clathrin.AddComponent<MinigameClatrina>();
        clathrin_->manager = R(m_);
        for (auto [field, name] : std::initializer_list<std::pair<mv::Ref<mv::GameObject>*, const char*>>{
                 {&clathrin_->COP1_1, "COP1_1"},
                 {&clathrin_->COP2, "COP2"},
                 {&clathrin_->Clatrina1, "Clatrina1"},
                 {&clathrin_->Clatrina2, "Clatrina2"},
                 {&clathrin_->HighlightObject, "HighlightObject"},
                 {&clathrin_->panelQuizClatrina, "panelQuizClatrina"}})
            *field = R(&Make(e, name, &clathrin));
        // All four paths get the same three points; the tests look at the answers and the timing,
        // not at the route flown.
        for (auto* path :
             {&clathrin_->COP1path, &clathrin_->COP1path2, &clathrin_->Clatrina1path, &clathrin_->Clatrina2path})
            *path = {{0, 0, 8}, {1, 1, 8}, {2, 2, 8}};
        // Switched off only once it is wired. The full run relies on this when it checks that
        // closing message 6 turns the game on, and the coat name test activates it by hand.
        clathrin.SetActive(false);
        m_->minigameClatrina = R(clathrin_);
    }

    // A fresh enzyme at the start of its life and a phosphate held over it.
    Enzyme& NewEnzyme(const std::string& name) {
        auto& o = Make(engine(), name);
        o.transform.localPosition = {0, -3.8f, 8.04f};
        Box(o, {0.5f, 0.5f, 0.5f}, true, "Enzyme");
        auto* enzyme = o.AddComponent<Enzyme>();
        // The 2 s given here agrees with the first two rows of the window test, where a drop at
        // 1.5 s is refused and one at 3.0 s counts.
        enzyme->CanPhosforilateAfter(2.0f);
        enzyme->GoCis();
        return *enzyme;
    }
    // The token gets no collider and no position, because the test hands it the enzyme's collider
    // directly instead of moving it through the scene.
    DragVesiculas& Phosphate(const std::string& name) {
        auto& o = Make(engine(), name);
        auto* token = o.AddComponent<DragVesiculas>();
        token->id = "P";
        token->minigameEnzymeP = R(enzymeGame_);
        return *token;
    }

    Mission1Manager* m_ = nullptr;
    TFEB* tfeb_ = nullptr;
    MinigameEnzymeP* enzymeGame_ = nullptr;
    MinigameClatrina* clathrin_ = nullptr;
};

TEST_F(Mission1Test, TfebReleasedInTheNucleusAdvancesElsewhereItReturnsAndCostsALifeLater) {
    glm::vec3 start = tfeb_->transform().position();
    // Released away from the zone: back in 0.2 s, the life 0.1 s after the release.
    Drag(ScreenPoint("tfeb"), ScreenPoint("tfeb") + glm::vec2(0.0f, 120.0f));
    EXPECT_EQ(m_->nLives, 3);
    EXPECT_EQ(m_->strAnswers, "arrastou TFEB||");
    // The waits add up to 0.05, 0.15 and 0.25 s after the drag. They sample both sides of the life
    // lost at 0.1 s and then look past the return at 0.2 s.
    Seconds(0.05);
    EXPECT_EQ(m_->nLives, 3);
    Seconds(0.1);
    EXPECT_EQ(m_->nLives, 2);
    Seconds(0.1);
    EXPECT_NEAR(glm::distance(tfeb_->transform().position(), start), 0.0f, 1e-3f);
    EXPECT_EQ(m_->currentStep, 0);

    // Released inside the nucleus zone: the step ends and no life goes.
    Drag(ScreenPoint("tfeb"), ScreenPoint("nucleusZone"));
    Seconds(0.5);
    EXPECT_EQ(m_->currentStep, 1);
    EXPECT_EQ(m_->nLives, 2);
    // One step of fifteen is 1 / 15 = 6.7%; the full run reaches 15 / 15 and reads 100.0%.
    EXPECT_EQ(m_->missionProgessLabel->text, "Mission Progress: 6.7%");
    // The failed drop writes no entry of its own. Its answer text waits in strAnswers and goes out
    // with the drop that ends the step, so there is one entry for both attempts.
    auto steps = Steps(m_->strFormatedToSend);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_NE(m_->strFormatedToSend.find("arrastou TFEB|| dentro nucleo||"), std::string::npos);
}

TEST_F(Mission1Test, AFullRunLogsEveryStepInOrderAndEndsAtOneHundredPercent) {
    auto& m = *m_;
    m.NextStep();  // TFEB in the nucleus
    m.NextStep();  // TFEB on the chromosome
    // Board 1 ends on its 7th right drop, wrong drops in between.
    for (int i = 0; i < 7; ++i) {
        m.CorrectDropedAnswer(true, "label" + std::to_string(i));
        // The wrong drop comes after the third right one and must not count towards the seven. Its
        // text is looked for in the log at the end of the run.
        if (i == 2) m.CorrectDropedAnswer(false, "labelX");
    }
    EXPECT_EQ(m.currentStep, 3);
    // Board 2's 8th right drop opens message 1 without advancing.
    for (int i = 0; i < 8; ++i) m.CorrectDropedAnswer2(true, "rna" + std::to_string(i));
    EXPECT_EQ(m.currentStep, 3);
    EXPECT_TRUE(m.panelMessage->activeSelf());
    m.OpenMessagePanel(false);
    EXPECT_EQ(m.currentStep, 4);
    m.OpenMessagePanel(false);  // closing message 1 after step 3 does not advance
    EXPECT_EQ(m.currentStep, 4);
    m.NextStep();  // the RNA through the pore
    m.NextStep();  // the ribosome tapped
    // Six calls take stepSintese from 0 to 6 and give the log entries 6_0 to 6_5. The main step
    // does not reach 7 until message 2 has been closed.
    for (int i = 0; i < 6; ++i) m.NextStepSintese();
    EXPECT_EQ(m.stepSintese, 6);
    Seconds(3.5);  // the chain's last moves end in message 2
    ASSERT_TRUE(m.panelMessage2->activeSelf());
    EXPECT_EQ(m.SER->transform.parent(), m.subunidadeMaior.get());
    EXPECT_EQ(m.RNA2->transform.parent(), m.subunidadeMaior.get());
    m.OpenMessage2Panel(false);
    EXPECT_EQ(m.currentStep, 7);
    m.OpenMessage3Panel(false);
    EXPECT_EQ(m.currentStep, 8);
    EXPECT_TRUE(m.panelStartGame->activeSelf());
    m.ShowSimulation();
    m.PauseGame(false);
    EXPECT_FALSE(m.panelStartGame->activeSelf());
    for (int i = 0; i < 5; ++i) m.MinijogoPRSCorrect(true);
    // The fifth right drop ends the game after a delay: the step is still 8 at 2.0 s and has
    // become 9 by 2.3 s.
    Seconds(2.0);
    EXPECT_EQ(m.currentStep, 8);
    Seconds(0.3);
    EXPECT_EQ(m.currentStep, 9);
    ASSERT_TRUE(m.panelMessage4->activeSelf());
    EXPECT_FALSE(m.closeButton4->activeSelf());  // hidden until the animation has played
    m.PlayAnimationGlicosilacao();
    EXPECT_TRUE(m.closeButton4->activeSelf());
    m.ShowSimulation();
    m.OpenMessage4Panel(false);
    EXPECT_TRUE(m.panelQuiz1->activeSelf());
    m.Quiz1Answer();
    // Panels that follow an answer open through timed calls, so the run has to let the time pass
    // before it can check or close them. The 2.1 s waits below do the same.
    Seconds(2.1);
    ASSERT_TRUE(m.panelMessage5->activeSelf());
    m.OpenMessage5Panel(false);
    EXPECT_EQ(m.currentStep, 10);
    Seconds(2.1);
    EXPECT_TRUE(m.panelQuiz2->activeSelf());
    m.Quiz2Answer();
    m.NextStep();  // the Golgi tapped
    Seconds(2.1);
    ASSERT_TRUE(m.panelsMessage[5]->activeSelf());
    m.CloseMessagesPanel(5);
    EXPECT_TRUE(m.panelStartGame->activeSelf());
    m.PauseGame(false);
    // This ends step 12, the same step that the separate enzyme tests set by hand before they
    // begin.
    m.FinishEnzymeMinigame();
    EXPECT_EQ(m.currentStep, 13);
    ASSERT_TRUE(m.panelsMessage[6]->activeSelf());
    m.CloseMessagesPanel(6);
    EXPECT_TRUE(clathrin_->gameObject().activeSelf());
    m.FinishClatrinaMinigame();
    Seconds(3.1);
    ASSERT_TRUE(m.panelsMessage[7]->activeSelf());
    m.CloseMessagesPanel(7);
    EXPECT_EQ(m.currentStep, 14);
    m.FinishTabuleiroGame();
    EXPECT_EQ(m.currentStep, 15);

    // Step 6 shows up only as its sub-steps and video6, never as a plain 6, while 7 and 9 each
    // stand twice. Comparing whole vectors checks the order and the number of entries together.
    std::vector<std::string> expected{"0",   "1",   "2",   "3",   "video3", "4",  "5", "6_0", "6_1",
                                      "6_2", "6_3", "6_4", "6_5", "video6", "7",  "7", "8",   "animacao9",
                                      "9",   "9",   "10",  "11",  "12",     "13", "14"};
    EXPECT_EQ(Steps(m.strFormatedToSend), expected);
    EXPECT_NE(m.strFormatedToSend.find("labelX&ERRADO||"), std::string::npos);
    EXPECT_NE(m.strFormatedToSend.find("Clicou video||"), std::string::npos);
    EXPECT_EQ(m.missionProgessLabel->text, "Mission Progress: 100.0%");
    // The default of 0 makes a key that was never written fail the check.
    EXPECT_EQ(engine().prefs().GetInt(m.CompletionKey(), 0), 1);
    std::string base = engine().prefs().GetString("serverURL");
    // The expected addresses are built from the stored serverURL, so the check holds whatever
    // server the fixture has set. The order of the three videos counts too.
    EXPECT_EQ(engine().urls().videos(),
              (std::vector<std::string>{base + "videos/Tutorial1.mp4", base + "videos/Glicosilacao.mp4",
                                        base + "videos/Tutorial2.mp4"}));
}

TEST_F(Mission1Test, APhosphateCountsOnlyInsideTheEnzymesWindows) {
    // Jumps straight to the enzyme game's step instead of playing the eleven steps and more before
    // it.
    m_->currentStep = 12;
    struct Row {
        double at;
        bool counts;
    };
    int i = 0;
    // Each time is the age of a new enzyme, not a point on a common clock, since every row makes
    // its own pair and then waits. The rows fall before and inside a first window, then before and
    // inside a second. Two wrong drops leave one of the three lives.
    for (Row row : {Row{1.5, false}, Row{3.0, true}, Row{7.5, false}, Row{9.0, true}}) {
        SCOPED_TRACE(row.at);
        std::string n = std::to_string(i++);
        auto& enzyme = NewEnzyme("enzyme" + n);
        auto& token = Phosphate("P" + n);
        Seconds(row.at);
        // Read after the wait and just before the drop, so the comparison below shows the effect
        // of this drop alone.
        int lives = m_->nLives, right = enzymeGame_->nCorrectsFosforos;
        // The order imitates a real drag: the token is held, it touches the enzyme, and it is let
        // go. Release judges the contact, so the contact has to come first.
        token.mouseDown = true;
        token.OnTriggerEnter(*enzyme.gameObject().GetComponent<mv::Collider>());
        token.Release();
        EXPECT_EQ(m_->nLives, row.counts ? lives : lives - 1);
        EXPECT_EQ(enzymeGame_->nCorrectsFosforos, row.counts ? right + 1 : right);
        // Checks both outcomes at once: a counted phosphate becomes a child of the enzyme, a
        // refused one does not.
        EXPECT_EQ(token.transform().parent() == &enzyme.gameObject(), row.counts);
    }
    EXPECT_EQ(m_->strAnswers,
              "Fosforilou errado||Fosforilou corretamente||Fosforilou errado||Fosforilou corretamente||");
}

TEST_F(Mission1Test, TheEnzymeGameNeedsThreeRecyclingsBesidesTheirPhosphorylations) {
    m_->currentStep = 12;
    // Six right phosphorylations alone leave the step at 12, and so do two right recyclings after
    // them. The third right recycling ends it.
    for (int i = 0; i < 6; ++i) enzymeGame_->FosforilacaoCorreta(true);
    EXPECT_EQ(m_->currentStep, 12);
    enzymeGame_->ReceptorCorreto(false);
    enzymeGame_->ReceptorCorreto(true);
    enzymeGame_->ReceptorCorreto(true);
    EXPECT_EQ(m_->currentStep, 12);
    enzymeGame_->ReceptorCorreto(true);
    EXPECT_EQ(m_->currentStep, 13);
    EXPECT_EQ(m_->nLives, 3);  // one lost to the wrong recycling, one won by the step
}

TEST_F(Mission1Test, AWrongCoatNameReplaysTheSameVesicleAndTheEighthRightOneEnds) {
    m_->currentStep = 13;
    // Each of the eight turns costs a life, more than the usual three could pay for.
    m_->nLives = 20;
    clathrin_->gameObject().SetActive(true);
    // The first vesicle is chosen about a second after the game is switched on; until then
    // randomObj has nothing to compare.
    Seconds(1.1);
    ASSERT_TRUE(clathrin_->randomObj);
    for (int turn = 0; turn < 8; ++turn) {
        auto* shown = clathrin_->randomObj.get();
        int right = clathrin_->currentRightAnswer;
        // Adding one modulo 3 always gives a different valid index: 0 becomes 1, and 2 becomes 0.
        // The right index was saved beforehand and still holds after the miss, since the same
        // vesicle is shown again.
        clathrin_->AnswerMinigameClatrina((right + 1) % 3);
        Seconds(0.6);
        EXPECT_EQ(clathrin_->randomObj.get(), shown);
        EXPECT_EQ(clathrin_->nQuestions, turn);
        clathrin_->AnswerMinigameClatrina(right);
        Seconds(0.6);
    }
    EXPECT_EQ(clathrin_->nQuestions, 8);
    EXPECT_FALSE(clathrin_->gameObject().activeSelf());
    // Twenty lives less eight wrong answers, plus the one won by ending the step, make 13.
    EXPECT_EQ(m_->nLives, 20 - 8 + 1);
    // With a start position of 0, rfind can match only at the beginning, so this tests for a
    // prefix.
    EXPECT_EQ(m_->strAnswers.rfind("destacado = ", 0), 0u);
    Seconds(3.0);
    EXPECT_TRUE(m_->panelsMessage[7]->activeSelf());
}

TEST_F(Mission1Test, SynthesisHintsFollowTheLanguage) {
    // The second argument is the language: 2 gives Spanish and 0 English. A language of 3 has no
    // text and gives an empty string, not an error.
    EXPECT_EQ(Mission1Manager::SinteseTip(1, 2),
              "El primer ARNt que se  une tiene como codón en el ARN mensajero el triplete AUG.");
    EXPECT_EQ(Mission1Manager::SinteseTip(2, 0), "What is missing to the ribosome be complete?");
    EXPECT_EQ(Mission1Manager::SinteseTip(1, 3), "");
    // From sub-step 0 the call moves to sub-step 1, so the label must show the first hint in the
    // language chosen by SetUp.
    m_->currentStep = 6;
    m_->NextStepSintese();
    EXPECT_EQ(m_->txtDica->text, "The first tRNA to join the messenger RNA codon does it at the AUG triplet.");
}

TEST_F(Mission1Test, ACarrierJoinsOnlyAtItsOwnSubStep) {
    auto& e = engine();
    auto& carrier = Make(e, "aaLYSCarrier");
    carrier.transform.localPosition = {-3, 2, 9.6f};
    Box(carrier, {0.5f, 0.5f, 0.5f}, false, "Untagged");
    auto* lys = carrier.AddComponent<Aminoacidos>();
    lys->code = "LYS";
    lys->mission1Manager = R(m_);
    auto& site = Make(e, "siteLYS");
    // At y 2 the site spans 1.25 to 2.75, clear of the nucleus zone, which ends at 0.75. The drag
    // therefore meets only the site it is meant for.
    site.transform.localPosition = {3, 2, 9.6f};
    Box(site, {1.5f, 1.5f, 1.5f}, true, "LYS");
    // These objects were made after SetUp had run its frames, so they get two of their own before
    // the pointer looks for them.
    Frames(2);
    m_->currentStep = 6;
    m_->stepSintese = 1;  // MET's turn: the LYS site takes nothing
    Drag(ScreenPoint("aaLYSCarrier"), ScreenPoint("siteLYS"));
    Seconds(0.3);
    EXPECT_EQ(m_->nLives, 2);
    EXPECT_EQ(m_->stepSintese, 1);
    // LYS belongs to sub-step 3. The same drag that cost a life at 1 now moves stepSintese to 4
    // and is logged as 6_3, under the sub-step it ended.
    m_->stepSintese = 3;
    Drag(ScreenPoint("aaLYSCarrier"), ScreenPoint("siteLYS"));
    Seconds(0.3);
    EXPECT_EQ(m_->nLives, 2);
    EXPECT_EQ(m_->stepSintese, 4);
    EXPECT_EQ(Steps(m_->strFormatedToSend).back(), "6_3");
    // A joined carrier loses its collider, so the pointer can no longer pick it up.
    EXPECT_FALSE(carrier.GetComponent<mv::Collider>()->enabled);
}

TEST_F(Mission1Test, TheSignalParticleCountsOverAStrandedRibosomeEvenWithAnotherUnderIt) {
    auto& e = engine();
    auto& stranded = Make(e, "ribossomo");
    Box(stranded, {1, 1, 1}, true, "Ribossomo");
    auto& bare = Make(e, "ribossomoSemFita");
    Box(bare, {1, 1, 1}, true, "RibossomoSemFita");
    auto& particle = Make(e, "PRS");
    auto* prs = particle.AddComponent<DragPRS>();
    prs->manager = R(m_);
    prs->mouseDown = true;
    // The ribosome without a strand is touched first on purpose: a particle that judged only its
    // first contact would lose a life here.
    prs->OnTriggerEnter(*bare.GetComponent<mv::Collider>());
    prs->OnTriggerEnter(*stranded.GetComponent<mv::Collider>());
    prs->Release();
    EXPECT_EQ(m_->nRibossomos, 1);
    EXPECT_EQ(m_->nLives, 3);
    EXPECT_EQ(particle.transform.parent(), &stranded);
    EXPECT_EQ(m_->strAnswers, "Soltou PRS no ribossomo COM fita||");
    // Over a ribosome without its strand alone: a life.
    auto& second = Make(e, "PRS2");
    auto* other = second.AddComponent<DragPRS>();
    other->manager = R(m_);
    other->mouseDown = true;
    other->OnTriggerEnter(*bare.GetComponent<mv::Collider>());
    other->Release();
    EXPECT_EQ(m_->nLives, 2);
    EXPECT_EQ(m_->nRibossomos, 1);
}

TEST_F(Mission1Test, LabelsGoToTheNearestSlotWithinEachBoardsLimit) {
    auto& e = engine();
    auto& boardObject = Make(e, "dragAndDrop1");
    // Board 1 has its slots at x 0 and 1 on y 0, and board 2 has the same on y 3, so a label of
    // one board is never near the other's slots.
    for (int i = 0; i < 2; ++i) {
        auto& slot = Make(e, "slot" + std::to_string(i), &boardObject);
        slot.transform.localPosition = {static_cast<float>(i), 0, 8};
        m_->slotPlaces.push_back(R(&slot));
        auto& slot2 = Make(e, "slot2_" + std::to_string(i), &boardObject);
        slot2.transform.localPosition = {static_cast<float>(i), 3, 8};
        m_->slotPlaces2.push_back(R(&slot2));
    }
    // The lists run parallel to the slots: on board 1, slot 0 expects id 4 and slot 1 expects id
    // 5.
    m_->correctAnswers = {4, 5};
    m_->correctAnswers2 = {6, 7};
    // The step given to a label picks its board: 2 for the first, 3 for the second.
    auto label = [&](const std::string& name, int id, int step, glm::vec3 at) -> DragAndDropMission& {
        auto& o = Make(e, name, &boardObject);
        auto* l = o.AddComponent<DragAndDropMission>();
        l->manager = R(m_);
        l->id = id;
        l->currentStep = step;
        l->transform().localPosition = at;
        return *l;
    };
    auto& a = label("Promoter", 4, 2, {0.5f, 0, 8});  // halfway: slot 0, which expects it
    auto& b = label("mRNA", 6, 3, {0.3f, 3, 8});      // 0.3 from board 2's slot 0: too far
    auto& c = label("Exon", 5, 2, {0.5f, 0, 8});      // halfway again, slot 0 now taken
    Frames(1);
    // No pointer is involved, so the start position and the held state are set by hand. The order
    // matters: the first label must fill slot 0 before the third is released.
    for (auto* l : {&a, &b, &c}) {
        glm::vec3 start = l->transform().position();
        l->initialPos = start;
        l->mouseDown = true;
        l->Release();
    }
    EXPECT_EQ(a.currentSlot, 0);
    EXPECT_EQ(m_->drag1corrects, 1);
    EXPECT_EQ(b.currentSlot, -1);
    // Slot 1 is just as near and expects this very id, 5. The tie still goes to slot 0, and once
    // that is found taken the label does not move on to the next slot.
    EXPECT_EQ(c.currentSlot, -1);
    EXPECT_EQ(m_->nLives, 3);  // a far drop and a taken slot cost nothing
    EXPECT_EQ(m_->strAnswers, "Promoter&CORRETO||");
}

TEST_F(Mission1Test, TheBoardEndsWhenTheThirdVesicleHasFadedAndNamesIgnoreCaseAndAccents) {
    auto& e = engine();
    auto& boardObject = Make(e, "minigameTabuleiro");
    auto* board = boardObject.AddComponent<MinigameTabuleiro>();
    board->missionId = 1;
    board->manager = R<MissionManager>(m_);
    m_->minigameTabuleiro = R(board);
    const char* names[] = {"Vesícula de clatrina", "Lisossomo primário", "Endossomo tardio"};
    for (int i = 0; i < 3; ++i) {
        board->paths[i].finalAnswer = names[i];
        auto& input = Make(e, "answersVesiculas[" + std::to_string(i) + "]", &boardObject);
        board->answersVesiculas[i] = R(input.AddComponent<mv::InputField>());
        auto& vesicle = Make(e, "vesicula0[" + std::to_string(i) + "]", &boardObject);
        vesicle.AddComponent<mv::MeshRenderer>();
        // Only the first vesicle is visible at the start; the others have to be brought out by
        // right answers.
        vesicle.SetActive(i == 0);
        board->vesicula0.push_back(R(&vesicle));
        board->finalVesicula0Pos[i] = {static_cast<float>(i), 2.0f, 8.0f};
    }
    m_->currentStep = 14;
    board->answersVesiculas[0]->SetText("VESICULA DE CLATRINA");
    board->AnswerVesicula(0);
    board->answersVesiculas[1]->SetText("lisossomo primario");
    board->AnswerVesicula(1);
    EXPECT_EQ(board->nCorrects, 2);
    board->answersVesiculas[2]->SetText("endossomo precoce");
    board->AnswerVesicula(2);  // wrong: a life, the panel stays
    EXPECT_EQ(m_->nLives, 2);
    Seconds(3.1);
    EXPECT_TRUE(board->vesicula0[2]->activeSelf());  // the next vesicle appears 3 s after a right name
    board->answersVesiculas[2]->SetText("endossomo tardio");
    board->AnswerVesicula(2);
    EXPECT_EQ(board->nCorrects, 3);
    // The waits of 3.9 and 0.2 s bracket the end of the board, about 4 s after the third right
    // name.
    Seconds(3.9);
    EXPECT_EQ(m_->currentStep, 14);  // still flying or fading
    Seconds(0.2);
    EXPECT_EQ(m_->currentStep, 15);
    // The log keeps the names as they were typed, wrong one included, in a string of its own;
    // ignoring case and accents affects only the comparison.
    EXPECT_EQ(m_->strAnswersTabuleiro,
              "VESICULA DE CLATRINA||lisossomo primario||endossomo precoce||endossomo tardio||");
}

}  // namespace
}  // namespace moravel::testing
