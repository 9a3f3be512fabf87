// The focus flight in the real cell scene at 16:9 and on a phone held upright: after it, each
// organelle shows whole in the part of the view that the plate, the module buttons, the
// explorer's column and the top and bottom rows leave free.
#include "explorer/explorer_fixture.h"

#include "explorer/focus_organele.h"
#include "explorer/mouse_orbit.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"

#include <functional>

namespace moravel::testing {
namespace {

using FocusFraming = ExplorerTest;

// The screen box of what the objects and their children draw.
glm::vec4 ScreenBox(const mv::Camera& camera, std::initializer_list<mv::GameObject*> roots) {
    glm::vec2 lo(1e9f), hi(-1e9f);
    std::function<void(mv::GameObject&)> visit = [&](mv::GameObject& object) {
        if (!object.activeInHierarchy()) return;
        for (auto* renderer : object.GetComponents<mv::MeshRenderer>()) {
            if (!renderer->enabled || !renderer->mesh) continue;
            const glm::mat4 m = renderer->transform().localToWorld();
            for (const glm::vec3& p : renderer->mesh->positions) {
                const glm::vec3 s = camera.WorldToScreenPoint(glm::vec3(m * glm::vec4(p, 1.0f)));
                if (s.z <= 0) continue;
                lo = glm::min(lo, glm::vec2(s));
                hi = glm::max(hi, glm::vec2(s));
            }
        }
        for (const auto& child : object.transform.children()) visit(*child);
    };
    for (mv::GameObject* root : roots)
        if (root) visit(*root);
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
            // With its cut-open model where that shows instead (only shown meshes count).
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
            EXPECT_GE(std::max(box.z, box.w), 0.25f * std::min(free.z, free.w));
        }
    }
}

}  // namespace
}  // namespace moravel::testing
