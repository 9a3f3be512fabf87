// Mission 1's timed games (the falling ribosomes of the signal-recognition game, the receptors
// and enzymes of the enzyme game) in the real scene: with the learner's more-time setting
// every fall and trip lasts kMoreTimeStretch times longer, and a piece the keyboard's focus
// is on does not fall away while the learner decides.
#include "missions/mission_fixture.h"

#include "missions/mission1_manager.h"
#include "missions/mission1_minigames.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/selectable.h"
#include "shell/time_setting.h"

#include <functional>
#include <string>

namespace moravel::testing {
namespace {

constexpr int kMission1En = 7;

class TimedGamesTest : public MissionTest {
protected:
    // Mission 1's scene, built afresh, with the setting as given.
    Mission1Manager& Open(bool moreTime) {
        if (!started_) StartMission(kMission1En, 0, "");
        else engine().scenes().LoadScene(kMission1En);
        started_ = true;
        Frames(2);
        SetMoreTime(engine(), moreTime);
        return static_cast<Mission1Manager&>(Mission());
    }
    bool started_ = false;
    // The signal-recognition game as message 3's close starts it, its start panel pressed.
    void StartSignalRecognition(Mission1Manager& m) {
        m.area2D->SetActive(true);
        m.minigameDragPRS->SetActive(true);
        m.currentStep = 8;
        m.StartMinigamePRS();
        m.PauseGame(false);
        Frames(1);
    }
    void StartEnzymeGame(Mission1Manager& m) {
        m.area2D->SetActive(true);
        m.minigameEnzymeP->gameObject().SetActive(true);
        m.currentStep = 12;
        m.minigameEnzymeP->StartGame();
        Frames(1);
    }
    // Seconds of play until `done` holds, in steps of 0.05 s; -1 past `limit`.
    double SecondsUntil(const std::function<bool()>& done, double limit) {
        for (double t = 0.0; t <= limit; t += 0.05) {
            if (done()) return t;
            Seconds(0.05);
        }
        return -1.0;
    }
    float Y(const std::string& name) { return Object(name).transform.localPosition.y; }
    // Tabs on through the rounds of the focus order: a falling piece joins it when it spawns.
    bool TabUntilFocused(const std::string& name) {
        for (int i = 0; i < 300; ++i) {
            Press("tab");
            mv::Selectable* s = engine().canvas().keyboardSelection();
            if (s && s->gameObject().name == name) return true;
        }
        return false;
    }
};

// How long each moving piece takes to get where it leaves, without and with more time.
TEST_F(TimedGamesTest, MoreTimeMakesEveryFallAndTripLastLonger) {
    struct Case {
        const char* what;
        std::function<void(Mission1Manager&)> start;
        std::function<bool(Mission1Manager&)> gone;
    };
    const Case cases[] = {
        {"a ribosome falls to the foot",
         [this](Mission1Manager& m) { StartSignalRecognition(m); },
         [this](Mission1Manager& m) { return Y("ribossomo1") <= m.layout2D.ribosomeBottomY + 1e-3f; }},
        {"a receptor falls past the endoplasmic reticulum",
         [this](Mission1Manager& m) { StartEnzymeGame(m); },
         [this](Mission1Manager&) { return Y("receptor") < -5.0f; }},
        {"an enzyme reaches the trans face",
         [this](Mission1Manager& m) { StartEnzymeGame(m); },
         [this](Mission1Manager& m) { return Y(m.minigameEnzymeP->enzyme->name) > 2.8f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double took[2];
        for (bool moreTime : {false, true}) {
            auto& m = Open(moreTime);
            c.start(m);
            took[moreTime] = SecondsUntil([&] { return c.gone(m); }, 60.0);
            ASSERT_GT(took[moreTime], 0.0) << (moreTime ? "with" : "without") << " more time";
        }
        EXPECT_GE(took[1], took[0] * kMoreTimeStretch * 0.95) << took[0] << " s, with more time " << took[1] << " s";
    }
}

// By keys: a particle picked up, the focus on a falling ribosome holds it there however long
// the learner takes; Return drops the particle on it. The focus holds an enzyme (and its
// window) and a receptor the same way.
TEST_F(TimedGamesTest, APieceWithTheKeyboardFocusDoesNotFallAway) {
    auto& m = Open(false);
    StartSignalRecognition(m);
    ASSERT_TRUE(TabUntilFocused("PRS[0]"));
    Press("return");
    ASSERT_TRUE(TabUntilFocused("ribossomo1"));
    const float y = Y("ribossomo1");
    Seconds(20.0);
    EXPECT_FLOAT_EQ(Y("ribossomo1"), y);
    Press("return");
    Seconds(0.5);
    EXPECT_EQ(m.nRibossomos, 1);

    // An enzyme in its first window, the focus on it: still there, still open, 20 s later.
    auto& e = Open(false);
    StartEnzymeGame(e);
    Seconds(3.0);
    ASSERT_TRUE(TabUntilFocused("P[0]"));
    Press("return");
    ASSERT_TRUE(TabUntilFocused("enzyme"));
    auto& enzyme = *Object("enzyme").GetComponent<Enzyme>();
    const glm::vec3 at = enzyme.transform().localPosition;
    ASSERT_TRUE(enzyme.canPhosforilate);
    Seconds(20.0);
    EXPECT_EQ(enzyme.transform().localPosition, at);
    EXPECT_TRUE(enzyme.canPhosforilate);
    Press("return");
    Seconds(0.5);
    EXPECT_EQ(e.minigameEnzymeP->nCorrectsFosforos, 1);

    ASSERT_TRUE(TabUntilFocused("receptor"));
    auto& receptor = engine().canvas().keyboardSelection()->gameObject().transform;
    const float ry = receptor.localPosition.y;
    Seconds(15.0);
    EXPECT_FLOAT_EQ(receptor.localPosition.y, ry);
    Press("tab");  // the focus moves on: the receptor falls again
    Seconds(1.0);
    EXPECT_LT(receptor.localPosition.y, ry - 0.5f);
}

}  // namespace
}  // namespace moravel::testing
