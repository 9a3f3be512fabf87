// The missions' label boards and board game on a phone held upright (720×1280): every piece
// and zone a learner drags or taps is at least 48 dp on its shorter side, whole on the screen
// clear of the head-up panel and apart from the others, and a board judges pointer drops
// there as it does in landscape.
#include "missions/mission_fixture.h"

#include "missions/key_targets.h"
#include "missions/label_board.h"
#include "missions/mission_manager.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/ui/canvas.h"

#include <functional>
#include <string>
#include <vector>

namespace moravel::testing {
namespace {

constexpr int kMission2En = 8, kMission3En = 9;

struct Box {
    std::string name;
    glm::vec4 rect;  // x, y, width, height in pixels
};

class Area2DUprightTest : public MissionTest {
protected:
    void StartUpright(int scene, int language) {
        Start(language);
        input().SetScreenSize({720, 1280});
        Frames(2);
        engine().scenes().LoadScene(scene);
        Frames(2);
        ASSERT_EQ(engine().scenes().activeSceneIndex(), scene);
        // The start screen's button is gone before any game shows.
        if (auto* begin = engine().scenes().FindIncludingInactive("ClickBtnBegin")) begin->SetActive(false);
    }
    // Shows the game `name` alone in the 2D area, as its step does.
    void Show(const std::string& name) {
        auto& area = *Mission().area2D;
        area.SetActive(true);
        for (auto& child : area.transform.children())
            if (child->name != "area2D.backdrop") child->SetActive(child->name == name);
        Frames(3);
    }
    std::vector<Box> Pieces(const std::string& game) {
        std::vector<Box> boxes;
        auto& root = Object(game);
        auto add = [&](mv::TapControl& c) {
            if (c.gameObject().activeInHierarchy()) boxes.push_back({c.gameObject().name, c.ScreenRect()});
        };
        Walk(root, [&](mv::GameObject& o) {
            if (auto* t = o.GetComponent<KeyTarget>()) add(*t);
            if (auto* z = o.GetComponent<KeyZone>()) add(*z);
        });
        return boxes;
    }
    static void Walk(mv::GameObject& o, const std::function<void(mv::GameObject&)>& visit) {
        visit(o);
        for (auto& child : o.transform.children()) Walk(*child, visit);
    }
    void ExpectRoomy(const std::string& game) {
        SCOPED_TRACE(game);
        Show(game);
        const float reach = 48.0f * engine().canvas().scaleFactor();
        const glm::vec2 screen(engine().backend().ScreenSize());
        std::vector<Box> boxes = Pieces(game);
        ASSERT_GE(boxes.size(), 3u);
        for (const Box& b : boxes) {
            const glm::vec4 r = b.rect;
            EXPECT_GE(std::min(r.z, r.w), reach) << b.name << " is " << r.z << "×" << r.w << " px";
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.z <= screen.x && r.y + r.w <= screen.y)
                << b.name << " leaves the screen at " << r.x << "," << r.y;
            for (glm::vec2 corner : {glm::vec2(r.x + 1, r.y + 1), glm::vec2(r.x + r.z - 1, r.y + r.w - 1),
                                     glm::vec2(r.x + 1, r.y + r.w - 1), glm::vec2(r.x + r.z - 1, r.y + 1)})
                EXPECT_EQ(engine().canvas().WidgetAt(corner), nullptr) << b.name << " is under " << engine().canvas().WidgetAt(corner)->name << " at " << corner.x << "," << corner.y;
        }
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                const glm::vec4 a = boxes[i].rect, c = boxes[j].rect;
                const bool apart = a.x + a.z <= c.x || c.x + c.z <= a.x || a.y + a.w <= c.y || c.y + c.w <= a.y;
                EXPECT_TRUE(apart) << boxes[i].name << " overlaps " << boxes[j].name;
            }
    }
};

TEST_F(Area2DUprightTest, MissionTwosBoardsAndBoardGameHaveFingerSizedPiecesInEveryLanguage) {
    for (int language : {0, 1, 2}) {
        SCOPED_TRACE(language);
        StartUpright(kMission2En + 3 * language, language);
        for (const char* game :
             {"minigameLegendas", "minigameCartas1", "minigameCartas2", "minigameDrop4", "minigameTabuleiro"})
            ExpectRoomy(game);
    }
}

TEST_F(Area2DUprightTest, MissionThreesBoardAndBoardGameHaveFingerSizedPieces) {
    StartUpright(kMission3En, 0);
    for (const char* game : {"minigameDrop1", "minigameTabuleiro"}) ExpectRoomy(game);
}

// Dragged by the pointer upright, a label is refused on a slot that expects another, and
// taken on its own.
TEST_F(Area2DUprightTest, TheCheckpointBoardJudgesPointerDropsUpright) {
    StartUpright(kMission2En, 0);
    Show("minigameDrop4");
    auto& m = Mission();
    auto& board = *Object("minigameDrop4").GetComponent<MinigameDragAndDrop2>();
    ASSERT_EQ(board.correctAnswers.size(), 3u);
    DragAndDropMission2 *right = nullptr, *wrong = nullptr;
    Walk(Object("minigameDrop4"), [&](mv::GameObject& o) {
        if (auto* label = o.GetComponent<DragAndDropMission2>()) (label->id == board.correctAnswers[0] ? right : wrong) = label;
    });
    ASSERT_TRUE(right && wrong);
    const glm::vec2 slot = ScreenPoint("minigameDrop4.slotPlaces[0]");
    const int lives = m.nLives;
    Drag(ScreenPoint(wrong->gameObject().name), slot);
    Seconds(0.6);
    EXPECT_EQ(m.nLives, lives - 1);
    EXPECT_FALSE(board.slots[0]);
    Drag(ScreenPoint(right->gameObject().name), slot);
    Seconds(0.6);
    EXPECT_EQ(board.slots[0].get(), right);
    EXPECT_EQ(m.nLives, lives - 1);
}

}  // namespace
}  // namespace moravel::testing
