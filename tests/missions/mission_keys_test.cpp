// The missions' 3D and 2D objects from the keyboard alone, in the real mission scenes: at
// each step every object the pointer could press where it is is reached by Tab (with the
// other candidates of the step, not only the right one); Return on a wrong candidate
// answers as a wrong tap does; a piece picked up opens every drop zone of its game, Escape
// puts it back unjudged, and a drop is judged as the pointer's is.
#include "missions/mission_fixture.h"

#include "missions/board_game.h"
#include "missions/key_targets.h"
#include "missions/label_board.h"
#include "missions/mission1_actors.h"
#include "missions/mission1_manager.h"
#include "missions/mission1_minigames.h"
#include "missions/mission_actors.h"
#include "missions/mission_manager.h"
#include "missions/mission_quiz.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/selectable.h"

#include <algorithm>
#include <functional>

namespace moravel::testing {
namespace {

constexpr int kMission1En = 7, kMission2En = 8, kMission3En = 9;

// Components whose pointer hooks answer a press: the step's right objects, wrong objects
// that are drawn (not the invisible wrong-click plates, which the drawn things around the
// target stand in for), the pieces and the board's squares.
bool AnswersPress(mv::GameObject& o) {
    for (const auto& c : o.components()) {
        mv::Component* p = c.get();
        if (dynamic_cast<ClickOrganele2*>(p) || dynamic_cast<Drag3D*>(p) || dynamic_cast<KeyCarry*>(p) ||
            dynamic_cast<ClickCasaTabuleiro*>(p))
            return true;
        if (dynamic_cast<ClickWrong*>(p) && o.GetComponentInChildren<mv::MeshRenderer>()) return true;
    }
    return false;
}

class MissionKeysTest : public MissionTest {
protected:
    mv::Selectable* Focus() { return engine().canvas().keyboardSelection(); }
    // The loose keyboard targets in Tab order: the 3D and 2D objects of the step.
    std::vector<std::string> Targets() {
        std::vector<std::string> names;
        for (mv::Selectable* s : engine().canvas().FocusOrder())
            if (dynamic_cast<KeyControl*>(s)) names.push_back(s->gameObject().name);
        return names;
    }
    // Every object that answers a press and that the pointer reaches where its box shows
    // (on screen, under no widget) is in the Tab order; returns how many there were.
    int ExpectEveryPressableReached(const std::string& where) {
        auto order = engine().canvas().FocusOrder();
        std::vector<mv::Collider*> colliders;
        engine().scenes().ForEachActiveComponent<mv::Collider>([&](mv::Collider& c) { colliders.push_back(&c); });
        int pressable = 0;
        for (mv::Collider* c : colliders) {
            mv::GameObject& o = c->gameObject();
            if (!c->enabled || c->isTrigger || !AnswersPress(o)) continue;
            auto* keys = o.GetComponent<KeyTarget>();
            if (!keys) {
                ADD_FAILURE() << where << ": " << o.name << " answers the pointer but has no keyboard path";
                continue;
            }
            glm::vec4 r = keys->ScreenRect();
            glm::vec2 centre(r.x + r.z * 0.5f, r.y + r.w * 0.5f), screen(engine().backend().ScreenSize());
            if (r.z <= 0 || centre.x < 0 || centre.y < 0 || centre.x >= screen.x || centre.y >= screen.y ||
                engine().canvas().WidgetAt(centre))
                continue;
            ++pressable;
            if (std::find(order.begin(), order.end(), keys) == order.end())
                ADD_FAILURE() << where << ": " << o.name << " can be pressed but Tab never reaches it";
        }
        return pressable;
    }
    void ChooseRight(const std::string& quizName) {
        auto& quiz = *Object(quizName).GetComponent<MissionQuiz>();
        for (size_t i = 0; i < quiz.alternatives.size(); ++i)
            if (quiz.alternatives[i].isCorrect) quiz.SelectAlternative(static_cast<int>(i));
    }
};

// A tap step: the nucleus among the organelles in view; a wrong one costs a life as a wrong
// tap does, the right one ends the step.
TEST_F(MissionKeysTest, TheNucleusIsFoundAmongTheOrganellesInView) {
    StartMission(kMission2En, 0, "");
    auto& m = Mission();
    ClickButton("ClickBtnBegin");
    Frames(1);
    ChooseRight("quiz1");
    Frames(2);
    ASSERT_EQ(m.currentStep, 1);
    EXPECT_GT(ExpectEveryPressableReached("the nucleus step"), 0);
    std::vector<std::string> targets = Targets();
    ASSERT_NE(std::find(targets.begin(), targets.end(), "NUCLEO"), targets.end());
    ASSERT_GE(targets.size(), 3u) << "the nucleus alone gives the answer away";
    std::string wrong = targets.front() == "NUCLEO" ? targets[1] : targets.front();

    const int lives = m.nLives;
    ASSERT_TRUE(TabTo(wrong));
    Press("return");
    EXPECT_EQ(m.nLives, lives - 1);
    EXPECT_EQ(m.currentStep, 1);
    EXPECT_NE(m.strAnswers.find("Clicou organela errada||"), std::string::npos) << m.strAnswers;
    ASSERT_TRUE(TabTo("NUCLEO"));
    Press("return");
    EXPECT_EQ(m.currentStep, 2);
    EXPECT_NE(m.strFormatedToSend.find("Clicou organela errada||Clicou certo||#"), std::string::npos)
        << m.strFormatedToSend;
    Seconds(4.2);
    ASSERT_TRUE(Active("minigameLegendas"));
    EXPECT_GT(ExpectEveryPressableReached("the legends board"), 10);  // its eleven labels
}

TEST_F(MissionKeysTest, TheRoughReticulumAndTheGolgiApparatusAreBothReached) {
    StartMission(kMission3En, 0, "");
    auto& m = Mission();
    Seconds(4.2);
    ExpectEveryPressableReached("the reticulum step");
    std::vector<std::string> targets = Targets();
    for (const char* name : {"RETICULO_RUGOSO", "COMPLEXO_GOLGI"})
        EXPECT_NE(std::find(targets.begin(), targets.end(), name), targets.end()) << name;
    const int lives = m.nLives;
    ASSERT_TRUE(TabTo("COMPLEXO_GOLGI"));
    Press("return");
    EXPECT_EQ(m.nLives, lives - 1);
    ASSERT_TRUE(TabTo("RETICULO_RUGOSO"));
    Press("return");
    EXPECT_EQ(m.currentStep, 1);
}

// A 3D drag: TFEB picked up, the zones reached only while it is held, Escape puts it back
// with no life lost, a drop on the nucleus ends the step as the pointer's drop does.
TEST_F(MissionKeysTest, TfebIsCarriedIntoTheNucleusByKeys) {
    StartMission(kMission1En, 0, "");
    auto& m = dynamic_cast<Mission1Manager&>(Mission());
    Seconds(5.2);
    ASSERT_EQ(m.currentStep, 0);
    ExpectEveryPressableReached("TFEB's step");
    EXPECT_FALSE(TabTo("nucleusZone")) << "a zone is reached before a piece is picked up";
    mv::GameObject& tfeb = Object("tfeb");
    const glm::vec3 start = tfeb.transform.position();
    const int lives = m.nLives;
    ASSERT_TRUE(TabTo("tfeb"));
    Press("return");
    ASSERT_TRUE(tfeb.GetComponent<KeyTarget>()->held());
    ASSERT_TRUE(TabTo("nucleusZone"));
    Press("escape");
    Seconds(0.5);
    EXPECT_FALSE(tfeb.GetComponent<KeyTarget>()->held());
    EXPECT_EQ(tfeb.transform.position(), start);
    EXPECT_EQ(m.nLives, lives);
    EXPECT_FALSE(TabTo("nucleusZone"));

    ASSERT_TRUE(TabTo("tfeb"));
    Press("return");
    ASSERT_TRUE(TabTo("nucleusZone"));
    Press("return");
    Seconds(0.5);
    EXPECT_EQ(m.currentStep, 1);
    EXPECT_EQ(m.nLives, lives);  // none lost, and this step earns none
    EXPECT_NE(m.strFormatedToSend.find("#arrastou TFEB|| dentro nucleo||#"), std::string::npos)
        << m.strFormatedToSend;
}

// Mission 1's DNA board by keys, with a label dropped on a slot that expects another.
TEST_F(MissionKeysTest, TheDnaBoardJudgesAKeyDropAsADrop) {
    StartMission(kMission1En, 0, "");
    auto& m = dynamic_cast<Mission1Manager&>(Mission());
    Seconds(5.2);
    for (const char* zone : {"nucleusZone", "chromosomeZone"}) {
        ASSERT_TRUE(TabTo("tfeb"));
        Press("return");
        ASSERT_TRUE(TabTo(zone));
        Press("return");
        Seconds(2.5);
    }
    ASSERT_EQ(m.currentStep, 2);
    ASSERT_TRUE(Active("dragAndDrop1"));
    EXPECT_GE(ExpectEveryPressableReached("the DNA board"), 7);
    const int lives = m.nLives;
    // Slot 0 expects the phosphate (label id 0): the deoxyribose is refused there.
    ASSERT_TRUE(TabTo("Deoxyribose"));
    Press("return");
    ASSERT_TRUE(TabTo("dragAndDrop1.slotPlaces[0]"));
    Press("return");
    EXPECT_EQ(m.nLives, lives - 1);
    EXPECT_FALSE(m.slots[0]);
    EXPECT_NE(m.strAnswers.find("Deoxyribose&ERRADO||"), std::string::npos) << m.strAnswers;
    ASSERT_TRUE(TabTo("Phosphate"));
    Press("return");
    ASSERT_TRUE(TabTo("dragAndDrop1.slotPlaces[0]"));
    Press("return");
    EXPECT_TRUE(m.slots[0]);
    EXPECT_NE(m.strAnswers.find("Phosphate&CORRETO||"), std::string::npos) << m.strAnswers;
}

}  // namespace
}  // namespace moravel::testing
