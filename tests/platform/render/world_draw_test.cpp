#include "platform/render/world_draw.h"

#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/ui/scene_fixture.h"
#include "platform/ui/text_mesh.h"

#include <gtest/gtest.h>

#include <vector>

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

TEST_F(WorldDrawTest, SmallOnScreenRenderersDrawTheirStandIns) {
    MakeCamera("Main Camera", 0);  // 60° field of view: at distance d the view is 1.15 d high
    MeshRenderer& r = Quad("ribosome", {0, 0, 2});
    const MeshPtr full = r.mesh, medium = UnitQuad(), coarse = UnitQuad();
    r.lods = {{medium, 0.2f}, {coarse, 0.05f}};
    struct Case {
        float distance;
        MeshPtr expected;
    };
    // The quad's box is 1.41 across: a share of 1.41 / (1.15 (d − 0.7)).
    for (const Case& c : {Case{2, full}, Case{8, medium}, Case{40, coarse}}) {
        r.transform().localPosition = {0, 0, c.distance};
        DrawList list;
        BuildWorldDrawList(engine(), list);
        ASSERT_EQ(list.cameras.at(0).meshes.size(), 1u);
        EXPECT_EQ(list.cameras[0].meshes[0].mesh, c.expected) << "at " << c.distance;
    }
}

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

// The draw list is gathered from objects kept listed between frames: it must follow the
// hierarchy, the flags and the meshes as they change, frame after frame.
TEST_F(WorldDrawTest, FollowsTheSceneFromFrameToFrame) {
    MakeCamera("Main Camera", 0);
    auto id = [](MeshRenderer& r, float red) { r.material->color = {red, 0, 0, 1}; };
    MeshRenderer& a = Quad("a", {-1, 0, 5});
    MeshRenderer& b = Quad("b", {1, 0, 5});
    id(a, 0.1f);
    id(b, 0.2f);
    DrawList list;
    auto drawn = [&] {
        BuildWorldDrawList(engine(), list);
        std::vector<float> out;
        for (const DrawMesh& m : list.cameras.at(0).meshes) out.push_back(m.color.r);
        return out;
    };
    using Reds = std::vector<float>;
    EXPECT_EQ(drawn(), (Reds{0.1f, 0.2f}));

    // A child made later of the first root is drawn before the second root, placed and
    // scaled by its parent, and culled by its turned box.
    GameObject& child = Make("child", &a.gameObject());
    child.transform.localPosition = {0, 2.05f, 0};  // 4.1 up: only the turned box reaches the view (2.89)
    child.transform.localRotation = Euler(0, 0, 45);
    auto* c = child.AddComponent<MeshRenderer>(UnitQuad(), std::make_shared<Material>(glm::vec4(0.3f, 0, 0, 1)));
    a.gameObject().transform.localScale = {2, 2, 2};
    EXPECT_EQ(drawn(), (Reds{0.1f, 0.3f, 0.2f}));
    const DrawMesh& placed = list.cameras[0].meshes[1];
    EXPECT_EQ(placed.model, child.transform.localToWorld());

    b.gameObject().transform.SetParent(&child);
    EXPECT_EQ(drawn(), (Reds{0.1f, 0.3f, 0.2f}));
    child.transform.SetParent(nullptr);
    EXPECT_EQ(drawn(), (Reds{0.1f, 0.3f, 0.2f}));
    a.gameObject().transform.SetParent(&child);  // the first root moves below the last one
    EXPECT_EQ(drawn(), (Reds{0.3f, 0.2f, 0.1f}));

    c->enabled = false;
    EXPECT_EQ(drawn(), (Reds{0.2f, 0.1f}));
    c->enabled = true;
    b.gameObject().SetActive(false);
    EXPECT_EQ(drawn(), (Reds{0.3f, 0.1f}));
    b.gameObject().SetActive(true);

    // Bounds follow the mesh: an edited mesh (with its version bumped) and a swapped one.
    auto far = std::make_shared<Mesh>(*UnitQuad());
    for (glm::vec3& p : far->positions) p.x += 100;
    c->mesh = far;
    EXPECT_EQ(drawn(), (Reds{0.2f, 0.1f}));
    for (glm::vec3& p : far->positions) p.x -= 100;
    ++far->version;
    EXPECT_EQ(drawn(), (Reds{0.3f, 0.2f, 0.1f}));
    auto farAgain = std::make_shared<Mesh>(*far);
    for (glm::vec3& p : farAgain->positions) p.y += 100;
    c->mesh = farAgain;
    EXPECT_EQ(drawn(), (Reds{0.2f, 0.1f}));

    engine().scenes().Destroy(b.gameObject());
    engine().Frame();
    EXPECT_EQ(drawn(), (Reds{0.1f}));
}

}  // namespace
}  // namespace mv
