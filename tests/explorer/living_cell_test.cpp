// The living cell on the real cell scene: things move with the engine's scaled time, the same
// way on every run, stop at time scale 0, and stay at rest when the learner asks for less
// motion.
#include "explorer/explorer_fixture.h"

#include "explorer/cell_model/living_cell.h"
#include "platform/core/object.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/engine.h"
#include "platform/io/prefs.h"
#include "platform/render/mesh_renderer.h"

#include <vector>

namespace moravel::testing {
namespace {

class LivingCellTest : public ExplorerTest {
protected:
    // Where the moving things are now: a vesicle on each kind of route, a motor, a particle
    // and a drifting mitochondrion, and how that mitochondrion's membranes bend.
    std::vector<glm::vec3> Pose() {
        std::vector<glm::vec3> at;
        for (const char* name : {"toGolgi[0]", "toMembrane[3]", "motor[0]", "particle[7]", "mitochondria[0]"})
            at.push_back(Object(name).transform.position());
        for (auto* part : Object("mitochondria[0]").transform.children()[0]->GetComponents<mv::MeshRenderer>())
            at.push_back(glm::vec3(part->bend, 0.0f));
        return at;
    }
};

TEST_F(LivingCellTest, MovesWithScaledTimeTheSameWayOnEveryRun) {
    Start();
    auto* life = Object("livingCell").GetComponent<LivingCell>();
    ASSERT_NE(life, nullptr);
    EXPECT_FALSE(life->plan.toGolgi.empty());
    EXPECT_FALSE(life->plan.toMembrane.empty());
    EXPECT_FALSE(life->plan.motorTracks.empty());
    Seconds(1.0);
    const auto first = Pose();
    Seconds(1.5);
    const auto later = Pose();
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_NE(first[i], later[i]) << "thing " << i << " stood still";

    // Time scale 0 (a panel that pauses the game): nothing moves.
    engine().time().setTimeScale(0.0f);
    Seconds(1.0);
    EXPECT_EQ(Pose(), later);
    engine().time().setTimeScale(1.0f);

    // A fresh run, the same frames: the same picture.
    Restart();
    Seconds(2.5);
    EXPECT_EQ(Pose(), later);
}

TEST_F(LivingCellTest, StaysAtRestUnderReducedMotion) {
    Start(0, false, [](mv::Engine& e) { e.prefs().SetInt(kReduceMotionKey, 1); });
    const auto first = Pose();
    Seconds(2.0);
    EXPECT_EQ(Pose(), first);
}

}  // namespace
}  // namespace moravel::testing
