// Mission 1's 3D drags from the keyboard, landscape and upright: a piece picked up by keys
// offers its zone among the other places in view a pointer could let go over (pores of the
// envelope, the cytoplasm, the synthesis sites, the ER's exit vesicles), never its zone
// alone; a drop on another place is refused exactly as the pointer's release there is (the
// same fragment, the same life, the piece back), and the zone takes it. Every zone a held
// piece offers, 3D or 2D (mission 1's boards and enzyme game, missions 2 and 3's label
// boards), takes its drop where it shows, clear of the panels.
#include "missions/mission_fixture.h"

#include "app/scenario_probe.h"
#include "missions/key_targets.h"
#include "missions/mission1_manager.h"
#include "missions/mission1_minigames.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/selectable.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace moravel::testing {
namespace {

constexpr int kMission1En = 7;

struct Outcome {
    int livesLost = 0;
    int step = 0;
    std::string answers;  // what the drop appended to the answer log
    glm::vec3 end{0.0f};  // where the piece settles
};

class MissionKeyDropsTest : public MissionTest, public ::testing::WithParamInterface<glm::ivec2> {
protected:
    void SetUp() override {
        MissionTest::SetUp();
        Start(0);
        input().SetScreenSize(GetParam());
        Frames(2);
        engine().scenes().LoadScene(kMission1En);
        Frames(2);
        ASSERT_EQ(engine().scenes().activeSceneIndex(), kMission1En);
        m_ = &dynamic_cast<Mission1Manager&>(Mission());
    }
    Mission1Manager& M() { return *m_; }

    void KeyDrop(const std::string& piece, const std::string& zone) {
        ASSERT_TRUE(TabTo(piece)) << piece;
        Press("return");
        ASSERT_TRUE(TabTo(zone)) << zone << " while " << piece << " is held";
        Press("return");
    }
    // The zones and places Tab offers while a piece is held.
    std::vector<KeyZone*> Offered() {
        std::vector<KeyZone*> zones;
        for (mv::Selectable* s : engine().canvas().FocusOrder())
            if (auto* z = dynamic_cast<KeyZone*>(s)) zones.push_back(z);
        return zones;
    }
    // Every offered zone shows the spot it takes a drop at: on screen, under no panel.
    void ExpectDropSpotsInView(const std::vector<KeyZone*>& zones) {
        const glm::vec2 screen(engine().backend().ScreenSize());
        for (KeyZone* z : zones) {
            glm::vec4 r = z->ScreenRect();
            glm::vec2 c(r.x + r.z * 0.5f, r.y + r.w * 0.5f);
            EXPECT_TRUE(r.z > 0 && c.x >= 0 && c.y >= 0 && c.x < screen.x && c.y < screen.y)
                << z->gameObject().name << " takes its drop off the screen at " << c.x << "," << c.y;
            const mv::GameObject* over = engine().canvas().WidgetAt(c);
            EXPECT_EQ(over, nullptr) << z->gameObject().name << " takes its drop under " << over->name;
        }
    }
    // Some of the zone's box is on screen under no panel.
    bool Shows(const KeyZone& z) {
        const glm::vec2 screen(engine().backend().ScreenSize());
        glm::vec4 r = z.ScreenRect();
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 5; ++j) {
                glm::vec2 p(r.x + r.z * (i + 0.5f) / 5, r.y + r.w * (j + 0.5f) / 5);
                if (p.x >= 0 && p.y >= 0 && p.x < screen.x && p.y < screen.y && !engine().canvas().WidgetAt(p))
                    return true;
            }
        return false;
    }
    // What a drop does, from the moment the piece is picked up until it has settled.
    template <class Drop>
    Outcome Judge(mv::GameObject& piece, Drop drop) {
        M().nLives = 5;  // room for every wrong drop of a step
        const int lives = M().nLives;
        const std::size_t logged = M().strAnswers.size();
        drop();
        Seconds(0.6);
        std::string answers = M().strAnswers.size() >= logged ? M().strAnswers.substr(logged) : M().strAnswers;
        return {lives - M().nLives, M().currentStep, answers, piece.transform.position()};
    }
    // Picked up, the piece's zones show where they take it; put back unjudged.
    void ExpectHeldZonesInView(const std::string& piece) {
        SCOPED_TRACE(piece);
        ASSERT_TRUE(TabTo(piece));
        Press("return");
        std::vector<KeyZone*> zones = Offered();
        EXPECT_GE(zones.size(), 2u);
        ExpectDropSpotsInView(zones);
        Press("escape");
        Frames(2);
    }
    static glm::vec2 Spot(const KeyZone& z) {
        glm::vec4 r = z.ScreenRect();
        return {r.x + r.z * 0.5f, r.y + r.w * 0.5f};
    }
    // At a drag step: the held piece offers `zone` among other places. The place farthest
    // from it refuses a key drop exactly as it refuses the pointer's release over it, every
    // place in view with no zone of its own refuses it too, and `zone` takes it.
    void ExpectChoice(const std::string& pieceName, const std::string& zone) {
        SCOPED_TRACE(pieceName + " to " + zone);
        mv::GameObject& piece = Object(pieceName);
        ASSERT_TRUE(TabTo(pieceName));
        Press("return");
        ASSERT_TRUE(piece.GetComponent<KeyTarget>()->held());
        std::vector<KeyZone*> zones = Offered();
        ExpectDropSpotsInView(zones);
        auto right = std::find_if(zones.begin(), zones.end(), [&](KeyZone* z) { return z->gameObject().name == zone; });
        ASSERT_NE(right, zones.end()) << zone << " is not offered";
        const glm::vec2 at = Spot(**right);
        zones.erase(right);
        ASSERT_GE(zones.size(), 2u) << "the zone is offered with " << zones.size() << " other place(s)";
        std::sort(zones.begin(), zones.end(),
                  [&](KeyZone* a, KeyZone* b) { return glm::distance(Spot(*a), at) > glm::distance(Spot(*b), at); });
        std::vector<std::string> wrong{zones.front()->gameObject().name};
        for (KeyZone* z : zones)
            if (z->placeSize > 0 && z != zones.front()) wrong.push_back(z->gameObject().name);
        Press("escape");
        Frames(2);

        const int step = M().currentStep;
        Outcome pointer = Judge(piece, [&] { Drag(ScreenPoint(pieceName), ScreenPoint(wrong[0]), 12); });
        EXPECT_EQ(pointer.livesLost, 1) << "a pointer's release over " << wrong[0];
        EXPECT_EQ(pointer.step, step);
        for (const std::string& other : wrong) {
            SCOPED_TRACE(other);
            Outcome keys = Judge(piece, [&] { KeyDrop(pieceName, other); });
            EXPECT_EQ(keys.livesLost, pointer.livesLost);
            EXPECT_EQ(keys.step, step);
            EXPECT_EQ(keys.answers, pointer.answers);
            EXPECT_LT(glm::distance(keys.end, pointer.end), 1e-3f) << "keys and pointer send it to different places";
        }
        M().nLives = 3;
        const int lives = M().nLives;
        KeyDrop(pieceName, zone);
        Seconds(0.6);
        EXPECT_EQ(M().nLives, lives) << "the zone refused the drop";
    }

    Mission1Manager* m_ = nullptr;
};

TEST_P(MissionKeyDropsTest, EveryDragAsksWhereThePieceGoes) {
    Seconds(5.2);
    ASSERT_EQ(M().currentStep, 0);
    ExpectChoice("tfeb", "nucleusZone");
    Seconds(2.5);
    ASSERT_EQ(M().currentStep, 1);
    ExpectChoice("tfeb", "chromosomeZone");
    Seconds(2.5);
    ASSERT_EQ(M().currentStep, 2);
    ExpectHeldZonesInView("Phosphate");
    const char* dna[] = {"Phosphate", "Deoxyribose", "Adenine", "Thymine", "Cytosine", "Guanine", "HydrogenBonds"};
    for (int i = 0; i < 7; ++i) KeyDrop(dna[i], "dragAndDrop1.slotPlaces[" + std::to_string(i) + "]");
    Seconds(1.2);
    const char* rna[] = {"TemplateStrand", "CodingStrand", "RNAPolymerase", "Promoter",
                         "MessengerRNA",   "Ribose",       "Uracil",        "TFEB"};
    ExpectHeldZonesInView("TemplateStrand");
    for (int i = 0; i < 8; ++i) KeyDrop(rna[i], "dragAndDrop2.slotPlaces[" + std::to_string(i) + "]");
    ASSERT_TRUE(TabTo("panelMessage.StartCurrentStep"));
    Press("return");
    Seconds(3.5);
    ASSERT_EQ(M().currentStep, 4);
    ExpectChoice("RNA", "poreZone");
    Seconds(3.5);
    ASSERT_EQ(M().currentStep, 5);
    ASSERT_TRUE(TabTo("RIBOSSOMO"));
    Press("return");
    Seconds(4.2);
    ASSERT_EQ(M().currentStep, 6);
    // The synthesis: each piece among the sites and the subunits' places.
    ExpectChoice("subunidadeMenor", "DragAreaSubunidade");
    Seconds(2.2);
    ExpectChoice("aaMET", "METSite");
    Seconds(0.5);
    ExpectChoice("subunidadeMaior", "DragAreaSubunidadeMaior");
    Seconds(1.2);
    for (const char* code : {"LYS", "PRO", "SER"}) {
        ExpectChoice(std::string("aa") + code, std::string(code) + "Site");
        Seconds(3.5);
    }
    ASSERT_EQ(M().stepSintese, 6);
    ASSERT_TRUE(TabTo("panelMessage2.StartCurrentStep"));
    Press("return");
    Seconds(3.2);
    ASSERT_EQ(M().currentStep, 7);
    ExpectChoice("subunidadeMaior", "trailREG.zone");
    Seconds(2.2);
    ASSERT_TRUE(Active("panelMessage3"));

    // The signal-recognition game: a particle held by keys is offered the falling ribosomes
    // only once they show below the head-up panel.
    ASSERT_TRUE(TabTo("panelMessage3.StartCurrentStep"));
    Press("return");
    ASSERT_TRUE(TabTo("PauseGame(false)"));
    Press("return");
    ASSERT_TRUE(TabTo("PRS[0]"));
    Press("return");
    ASSERT_TRUE(Object("PRS[0]").GetComponent<KeyTarget>()->held());
    bool hidden = false, shown = false;
    for (int i = 0; i < 60; ++i) {
        Frames(6);
        std::vector<KeyZone*> zones = Offered();
        (zones.empty() ? hidden : shown) = true;
        for (KeyZone* z : zones) EXPECT_TRUE(Shows(*z)) << z->gameObject().name << " is offered behind a panel";
    }
    // On a landscape screen the first one starts behind the head-up panel.
    if (GetParam().x > GetParam().y) EXPECT_TRUE(hidden) << "a ribosome was offered before it showed";
    EXPECT_TRUE(shown) << "no ribosome was offered";
}

// The enzyme game's receptor, held by keys, offers the trans face and the rest of the Golgi
// where they show, clear of the head-up panel.
TEST_P(MissionKeyDropsTest, TheReceptorsZonesShowClearOfThePanels) {
    Seconds(5.2);
    M().currentStep = 12;  // the enzyme game's step, where receptors keep coming
    M().ShowMinigameEnzyme();
    M().PauseGame(false);
    Frames(2);
    // The first receptor falls into view through the Golgi.
    mv::GameObject* receptor = nullptr;
    for (int i = 0; i < 900 && !receptor; ++i) {
        Frames(1);
        for (mv::Selectable* s : engine().canvas().FocusOrder())
            if (s->gameObject().name == "receptor") receptor = &s->gameObject();
    }
    ASSERT_NE(receptor, nullptr) << "no receptor in reach";
    ASSERT_TRUE(TabTo("receptor"));
    Press("return");
    ASSERT_TRUE(receptor->GetComponent<KeyTarget>()->held());
    std::vector<std::string> names;
    for (KeyZone* z : Offered()) names.push_back(z->gameObject().name);
    for (const char* zone : {"TransZone", "WrongZone"})
        EXPECT_NE(std::find(names.begin(), names.end(), zone), names.end()) << zone << " is not offered";
    ExpectDropSpotsInView(Offered());
    // Dropped on the trans face it shows, by keys and by the pointer alike, it is recycled.
    auto& game = *M().minigameEnzymeP;
    ASSERT_TRUE(TabTo("TransZone"));
    Press("return");
    Frames(3);
    EXPECT_EQ(game.nCorrectsReceptor, 1);
    // The next one, once the pointer reaches its middle below the panel.
    std::optional<glm::vec2> from;
    for (int i = 0; i < 900 && !from; ++i) {
        Frames(1);
        for (mv::Selectable* s : engine().canvas().FocusOrder())
            if (s->gameObject().name == "receptor" && s->IsInteractable())
                if (auto at = ScreenPointOf(engine(), s->gameObject()); at && !engine().canvas().WidgetAt(*at))
                    from = at;
    }
    ASSERT_TRUE(from) << "no second receptor in reach";
    auto to = ScreenPointOf(engine(), Object("golgi2D.cisterna[4]"));
    ASSERT_TRUE(to);
    Drag(*from, *to, 12);
    Frames(3);
    EXPECT_EQ(game.nCorrectsReceptor, 2) << "a pointer's drop on the trans cisterna is refused";
}

// Missions 2 and 3's label boards: a label held by keys offers its board's slots where they
// show, clear of the head-up panel.
class BoardZonesTest : public MissionKeyDropsTest {
protected:
    void SetUp() override {
        MissionTest::SetUp();
        Start(0);
        input().SetScreenSize(GetParam());
        Frames(2);
    }
    void ExpectBoard(int scene, const std::string& board) {
        SCOPED_TRACE(board);
        if (engine().scenes().activeSceneIndex() != scene) {
            engine().scenes().LoadScene(scene);
            Frames(2);
            if (auto* begin = engine().scenes().FindIncludingInactive("ClickBtnBegin")) begin->SetActive(false);
        }
        auto& area = *Mission().area2D;
        area.SetActive(true);
        for (auto& child : area.transform.children())
            if (child->name != "area2D.backdrop") child->SetActive(child->name == board);
        Frames(3);
        std::string label;
        for (mv::Selectable* s : engine().canvas().FocusOrder())
            if (auto* t = dynamic_cast<KeyTarget*>(s); t && label.empty() && t->game == board)
                label = t->gameObject().name;
        ASSERT_FALSE(label.empty()) << "no label of " << board << " in reach";
        ExpectHeldZonesInView(label);
    }
};

TEST_P(BoardZonesTest, EveryBoardsSlotsShowWhereTheyTakeALabel) {
    for (const char* board : {"minigameLegendas", "minigameCartas1", "minigameCartas2", "minigameDrop4"})
        ExpectBoard(8, board);
    ExpectBoard(9, "minigameDrop1");
}

INSTANTIATE_TEST_SUITE_P(Screens, BoardZonesTest, ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(720, 1280)),
                         [](const auto& info) { return info.param.x > info.param.y ? "Landscape" : "Upright"; });

INSTANTIATE_TEST_SUITE_P(Screens, MissionKeyDropsTest, ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(720, 1280)),
                         [](const auto& info) { return info.param.x > info.param.y ? "Landscape" : "Upright"; });

}  // namespace
}  // namespace moravel::testing
