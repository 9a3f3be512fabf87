#include "platform/render/world_draw.h"

#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/ui/scene_fixture.h"
#include "platform/ui/text_mesh.h"

#include <gtest/gtest.h>

namespace mv {
namespace {

MeshPtr UnitQuad() {
    auto m = std::make_shared<Mesh>();
    m->positions = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}};
    m->normals.assign(4, {0, 0, -1});
    m->indices = {0, 1, 2, 0, 2, 3};
    return m;
}

class WorldDrawTest : public testing::SceneTest {
protected:
    Camera& MakeCamera(const std::string& name, float depth) {
        GameObject& o = Make(name);
        auto* c = o.AddComponent<Camera>();
        c->depth = depth;
        return *c;
    }
    MeshRenderer& Quad(const std::string& name, glm::vec3 at, int layer = 0) {
        GameObject& o = Make(name);
        o.transform.localPosition = at;
        auto* r = o.AddComponent<MeshRenderer>(UnitQuad(), std::make_shared<Material>(glm::vec4(1, 0, 0, 1)));
        r->layer = layer;
        return *r;
    }
};

TEST_F(WorldDrawTest, CamerasInDepthOrderWithWhatTheySee) {
    Camera& info = MakeCamera("infoCamera", 1);
    info.cullingMask = 1 << 8;
    info.clearFlags = CameraClearFlags::Depth;
    info.rect = {0.5f, 0, 0.8f, 1};  // clipped to the right half
    Camera& main = MakeCamera("Main Camera", 0);
    main.cullingMask = ~(1 << 8);
    Quad("ahead", {0, 0, 5});
    Quad("behind", {0, 0, -5});
    Quad("aside", {50, 0, 5});
    Quad("label board", {0, 0, 8}, 8);
    GameObject& label = Make("name");
    label.transform.localPosition = {0, 1, 5};
    label.AddComponent<TextMesh>()->text = "<color=#00ff00>Núcleo</color>";
    DrawList list;
    BuildWorldDrawList(engine(), list);

    ASSERT_EQ(list.cameras.size(), 2u);
    const DrawCamera& first = list.cameras[0];
    EXPECT_EQ(first.depth, 0);
    ASSERT_EQ(first.meshes.size(), 1u);  // behind, aside and the other layer are culled
    EXPECT_EQ(first.meshes[0].color, glm::vec4(1, 0, 0, 1));
    ASSERT_EQ(first.texts.size(), 1u);
    EXPECT_EQ(first.texts[0].text, "<color=#00ff00>Núcleo</color>");
    EXPECT_TRUE(first.clearColorBuffer);

    const DrawCamera& second = list.cameras[1];
    EXPECT_FALSE(second.clearColorBuffer);
    EXPECT_EQ(second.viewport, glm::vec4(0.5f, 0, 0.5f, 1));
    ASSERT_EQ(second.meshes.size(), 1u);
    EXPECT_EQ(second.texts.size(), 0u);

    // Handed over in OpenGL terms: a point ahead of the camera lands inside clip space,
    // with z growing from the near plane (−1) to the far plane (1).
    auto ndc = [&](glm::vec3 p) {
        glm::vec4 c = first.projection * first.view * glm::vec4(p, 1);
        return glm::vec3(c) / c.w;
    };
    EXPECT_NEAR(ndc({0, 0, main.nearClipPlane}).z, -1.0f, 1e-4f);
    EXPECT_NEAR(ndc({0, 0, main.farClipPlane}).z, 1.0f, 1e-3f);
    EXPECT_GT(ndc({1, 0, 5}).x, 0.0f);  // engine right is screen right
    EXPECT_GT(ndc({0, 1, 5}).y, 0.0f);
    glm::vec4 eye = first.view * glm::vec4(0, 0, 5, 1);
    EXPECT_NEAR(eye.z, -5.0f, 1e-5f);  // OpenGL eye space looks down −z
}

TEST_F(WorldDrawTest, LightAndAmbientFromTheScene) {
    DrawList list;
    BuildWorldDrawList(engine(), list);
    EXPECT_EQ(list.light.intensity, 0.0f);  // no light: ambient only

    GameObject& sun = Make("Directional Light");
    sun.transform.localRotation = Euler(90, 0, 0);  // pointing straight down
    auto* light = sun.AddComponent<Light>();
    light->intensity = 0.8f;
    Make("settings").AddComponent<RenderSettings>()->ambientLight = {0.4f, 0.4f, 0.5f};
    BuildWorldDrawList(engine(), list);
    EXPECT_NEAR(glm::distance(list.light.direction, glm::vec3(0, -1, 0)), 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(list.light.intensity, 0.8f);
    EXPECT_EQ(list.light.ambient, glm::vec3(0.4f, 0.4f, 0.5f));
}

}  // namespace
}  // namespace mv
