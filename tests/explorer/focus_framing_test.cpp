// The focus flight in the real cell scene at 16:9 and on a phone held upright: after it, each
// organelle shows whole in the part of the view that the plate, the module buttons, the
// explorer's column and the top and bottom rows leave free.
#include "explorer/explorer_fixture.h"

#include "explorer/focus_organele.h"
#include "explorer/mouse_orbit.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"

#include <functional>

namespace moravel::testing {
namespace {

using FocusFraming = ExplorerTest;

// The screen box of the volumes that pick the models (their own colliders' boxes).
glm::vec4 ScreenBox(const mv::Camera& camera, std::initializer_list<mv::GameObject*> models) {
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (mv::GameObject* model : models) {
        if (!model) continue;
        for (const auto* collider : model->GetComponents<mv::Collider>()) {
            const mv::Bounds box = collider->bounds();
            for (int corner = 0; corner < 8; ++corner) {
                const glm::vec3 p{corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
                                  corner & 4 ? box.max.z : box.min.z};
                const glm::vec3 s = camera.WorldToScreenPoint(p);
                if (s.z <= 0) continue;
                lo = glm::min(lo, glm::vec2(s));
                hi = glm::max(hi, glm::vec2(s));
            }
        }
    }
    return {lo, hi - lo};
}

TEST_F(FocusFraming, EachOrganelleShowsWholeClearOfThePanelsInBothShapes) {
    Start();
    for (glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(720, 1280)}) {
        input().SetScreenSize(size);
        Frames(1);
        for (const auto& ref : orbit().organelles) {
            if (!ref) continue;
            const ORGANELA id = ref->id;
            SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y) + " " + MouseOrbit::GetName(id));
            orbit().SelectedOrganelle(id);
            Seconds(1.1);  // the flight
            FocusOrganele& organelle = *orbit().organelles[static_cast<int>(id)];
            // With its cut-open model, which shows in its place.
            FocusOrganele* other = organelle.otherModel.get();
            const mv::Camera* camera = mv::Camera::main(engine());
            ASSERT_NE(camera, nullptr);
            const glm::vec4 box = ScreenBox(*camera, {&organelle.gameObject(), other ? &other->gameObject() : nullptr});
            ASSERT_GT(box.z, 0.0f);
            const glm::vec4 free = orbit().FreeViewRect();
            constexpr float slack = 1.0f;  // pixels
            EXPECT_GE(box.x, free.x - slack);
            EXPECT_GE(box.y, free.y - slack);
            EXPECT_LE(box.x + box.z, free.x + free.z + slack);
            EXPECT_LE(box.y + box.w, free.y + free.w + slack);
            // A real share of the view, not a sliver beside the panels; and the organelle is
            // not lost in it either.
            EXPECT_GE(std::min(free.z, free.w), 0.25f * std::min(size.x, size.y));
            EXPECT_GE(std::max(box.z, box.w), 0.4f * std::min(free.z, free.w));
        }
    }
}

}  // namespace
}  // namespace moravel::testing
