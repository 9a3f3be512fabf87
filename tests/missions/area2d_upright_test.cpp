// The missions' label boards and board game on a phone held upright (720×1280): every piece
// and zone a learner drags or taps is at least 48 dp on its shorter side, whole on the screen
// clear of the head-up panel and apart from the others, and a board judges pointer drops
// there as it does in landscape.
#include "missions/mission_fixture.h"

#include "missions/key_targets.h"
#include "missions/label_board.h"
#include "missions/mission1_manager.h"
#include "missions/mission1_minigames.h"
#include "platform/render/camera.h"
#include "missions/mission_manager.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/ui/canvas.h"

#include <functional>
#include <string>
#include <vector>

namespace moravel::testing {
namespace {

constexpr int kMission1En = 7, kMission2En = 8, kMission3En = 9;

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
    // The camera where step 3 takes it, on the second board.
    void ZoomOnBoard2() {
        Show("dragAndDrop2");
        auto* cam = Mission().cam.get();
        ASSERT_NE(cam, nullptr);
        cam->gameObject().transform.localPosition = {-1.78f, 1.227f, 0.0f};
        cam->orthographicSize = 0.86f;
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
        ExpectRoomyPieces(Pieces(game));
    }
    void ExpectRoomyPieces(const std::vector<Box>& boxes) {
        const float reach = 48.0f * engine().canvas().scaleFactor();
        const glm::vec2 screen(engine().backend().ScreenSize());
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

// Mission 1's boards, signal-recognition and enzyme games and board game upright. Board 2
// is seen through the camera's zoom, as its step shows it.
TEST_F(Area2DUprightTest, MissionOnesGamesHaveFingerSizedPiecesInEveryLanguage) {
    for (int language : {0, 1, 2}) {
        SCOPED_TRACE(language);
        StartUpright(kMission1En + 3 * language, language);
        for (const char* game : {"dragAndDrop1", "minigameDragPRS", "minigameEnzymeP", "minigameTabuleiro"})
            ExpectRoomy(game);
        ZoomOnBoard2();
        SCOPED_TRACE("dragAndDrop2");
        ExpectRoomyPieces(Pieces("dragAndDrop2"));
    }
}

// The clathrin game's vesicles are named with the answer buttons: every vesicle, wherever
// its way takes it, stays on the screen, clear of the head-up panel and of the answers.
TEST_F(Area2DUprightTest, MissionOnesVesiclesTravelInViewOfTheAnswers) {
    StartUpright(kMission1En, 0);
    Show("minigameClatrina");
    auto& game = *Object("minigameClatrina").GetComponent<MinigameClatrina>();
    game.HighlightNext();  // the answers show
    Frames(2);
    ASSERT_TRUE(Active("panelQuizClatrina"));
    auto* cam = Mission().cam.get();
    ASSERT_NE(cam, nullptr);
    const glm::vec2 screen(engine().backend().ScreenSize());
    const float radius = 0.36f;  // a vesicle's coat
    std::vector<glm::vec3> stops;
    for (auto* v : {&game.COP1_1, &game.COP2, &game.Clatrina1, &game.Clatrina2}) stops.push_back((*v)->transform.position());
    for (auto* path : {&game.COP1path, &game.COP1path2, &game.Clatrina1path, &game.Clatrina2path})
        stops.insert(stops.end(), path->begin(), path->end());
    for (const glm::vec3& at : stops) {
        for (glm::vec3 edge : {glm::vec3(-radius, -radius, 0), glm::vec3(radius, radius, 0),
                               glm::vec3(-radius, radius, 0), glm::vec3(radius, -radius, 0)}) {
            const glm::vec3 p = cam->WorldToScreenPoint(at + edge);
            EXPECT_TRUE(p.x >= 0 && p.y >= 0 && p.x <= screen.x && p.y <= screen.y)
                << "a vesicle at " << at.x << "," << at.y << " leaves the screen";
            auto* over = engine().canvas().WidgetAt(glm::vec2(p));
            EXPECT_EQ(over, nullptr) << "a vesicle at " << at.x << "," << at.y << " is under " << over->name;
        }
    }
}

// Dragged by the pointer upright, a label of either board is refused on a slot that
// expects another, and taken on its own.
TEST_F(Area2DUprightTest, MissionOnesBoardsJudgePointerDropsUpright) {
    StartUpright(kMission1En, 0);
    auto& m = static_cast<Mission1Manager&>(Mission());
    struct Case {
        const char* board;
        std::vector<int>* expected;
        std::vector<mv::Ref<DragAndDropMission>>* slots;
        bool zoomed;
    };
    for (const Case& c : {Case{"dragAndDrop1", &m.correctAnswers, &m.slots, false},
                          Case{"dragAndDrop2", &m.correctAnswers2, &m.slots2, true}}) {
        SCOPED_TRACE(c.board);
        Show(c.board);
        if (c.zoomed) ZoomOnBoard2();
        ASSERT_FALSE(c.expected->empty());
        DragAndDropMission *right = nullptr, *wrong = nullptr;
        Walk(Object(c.board), [&](mv::GameObject& o) {
            if (auto* label = o.GetComponent<DragAndDropMission>())
                (label->id == (*c.expected)[0] ? right : wrong) = label;
        });
        ASSERT_TRUE(right && wrong);
        const glm::vec2 slot = ScreenPoint(std::string(c.board) + ".slotPlaces[0]");
        const int lives = m.nLives;
        Drag(ScreenPoint(wrong->gameObject().name), slot);
        Seconds(0.6);
        EXPECT_EQ(m.nLives, lives - 1);
        EXPECT_FALSE((*c.slots)[0]);
        Drag(ScreenPoint(right->gameObject().name), slot);
        Seconds(0.6);
        EXPECT_EQ((*c.slots)[0].get(), right);
        EXPECT_EQ(m.nLives, lives - 1);
    }
}

}  // namespace
}  // namespace moravel::testing
