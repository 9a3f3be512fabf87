// A press beside a small piece of a mission's 2D area takes it, as a finger's pick area
// needs: within 48 dp of its centre, the nearest piece; trigger zones are never picked and
// a piece the press misses by more stays where it is.
#include "explorer/explorer_fixture.h"

#include "missions/area2d_pointer.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"

namespace moravel::testing {
namespace {

constexpr int kScene = 7;

struct Presses : mv::Component {
    int count = 0;
    void OnPointerDown() override { ++count; }
};

class Area2DReachTest : public ExplorerTest {
protected:
    void SetUp() override {
        ExplorerTest::SetUp();
        Start(0);
        engine().scenes().RegisterScene(kScene, "reachtest", [this](mv::Engine& e) { Build(e); });
        engine().scenes().LoadScene(kScene);
        Frames(2);
    }

    Presses& Piece(mv::Engine& e, const std::string& name, glm::vec3 at, glm::vec2 size, bool trigger) {
        auto& o = e.scenes().CreateObject(name);
        o.transform.localPosition = at;
        auto* c = o.AddComponent<mv::BoxCollider>();
        c->size = {size.x, size.y, 0.3f};
        c->isTrigger = trigger;
        c->layer = kArea2DLayer;
        return *o.AddComponent<Presses>();
    }

    void Build(mv::Engine& e) {
        auto& camObject = e.scenes().CreateObject("cam");
        auto* cam = camObject.AddComponent<mv::Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 5.0f;
        cam->cullingMask = 1 << kArea2DLayer;
        auto& area = e.scenes().CreateObject("area2D");
        auto* pointer = camObject.AddComponent<Area2DPointer>();
        pointer->cam = cam->ref<mv::Camera>();
        pointer->area2D = area.ref();
        // A phosphate-sized piece (0.44 units: about 32 px of a 720 px tall screen), a
        // second one further right, and a zone beside the first.
        small_ = &Piece(e, "small", {0, 0, 8}, {0.44f, 0.44f}, false);
        other_ = &Piece(e, "other", {2.0f, 0, 8}, {0.44f, 0.44f}, false);
        zone_ = &Piece(e, "zone", {0, -1.2f, 8}, {3.0f, 0.6f}, true);
    }

    Presses *small_ = nullptr, *other_ = nullptr, *zone_ = nullptr;
};

TEST_F(Area2DReachTest, APressBesideASmallPieceTakesTheNearestWithinAFingersReach) {
    glm::vec2 centre = ScreenPoint("small");
    struct Row {
        glm::vec2 offset;  // pixels from the small piece's centre (1 canvas unit per pixel here)
        int small, other;
    };
    // The other piece is 144 px to the right: half way, neither is within reach.
    for (Row row : {Row{{0, 0}, 1, 0}, Row{{40, 0}, 1, 0}, Row{{0, 44}, 1, 0}, Row{{-70, 0}, 0, 0},
                    Row{{72, 0}, 0, 0}, Row{{100, 0}, 0, 1}}) {
        SCOPED_TRACE(row.offset.x + row.offset.y);
        small_->count = other_->count = 0;
        Tap(centre + row.offset);
        EXPECT_EQ(small_->count, row.small);
        EXPECT_EQ(other_->count, row.other);
    }
    // Over the zone, the zone is what the press reaches: no piece is taken instead.
    small_->count = 0;
    Tap(ScreenPoint("zone"));
    EXPECT_EQ(zone_->count, 1);
    EXPECT_EQ(small_->count, 0);
}

}  // namespace
}  // namespace moravel::testing
