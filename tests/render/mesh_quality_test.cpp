// What makes meshes look finished: smoothed edges whatever the context offers, repeated
// meshes drawn in one call each with its own colour, and the lighting terms (fill light,
// sky and ground ambient, rim, baked occlusion, two-sided shells).
#include "render/render_fixture.h"

#include "platform/render/primitives.h"

#include <memory>

namespace mv::test {
namespace {

constexpr float kAspect = float(RenderTest::kWidth) / RenderTest::kHeight;

class MeshQualityTest : public RenderTest {
protected:
    // A white square turned 20° on black, colours as given: its edges are slanted lines.
    DrawList SlantedSquare() const {
        DrawList list = Frame();
        list.light.ambient = glm::vec3(1);
        list.light.intensity = 0;
        DrawCamera cam = OrthographicCamera({0, 0, -10}, {0, 0, 0}, 4, kAspect);
        cam.clearColor = {0, 0, 0, 1};
        DrawMesh quad = At(Quad(2), {0, 0, 0}, {1, 1, 1, 1});
        quad.model = glm::rotate(glm::mat4(1.0f), glm::radians(20.0f), glm::vec3(0, 0, 1));
        cam.meshes.push_back(quad);
        list.cameras.push_back(cam);
        return list;
    }
    // Pixels neither background nor square: the smoothed edge.
    static int Between(const Pixels& p) {
        int n = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const int v = p.Rgb(x, y).g;
                n += v > 25 && v < 230 ? 1 : 0;
            }
        return n;
    }
};

TEST_F(MeshQualityTest, EdgesAreSmoothedByMultisamplingOrTheEdgePass) {
    struct Case {
        AntiAliasing mode;
        bool embedded;
        bool smooth;
    };
    const Case cases[] = {{AntiAliasing::Off, false, false},
                          {AntiAliasing::Auto, false, true},
                          {AntiAliasing::EdgePass, false, true},
                          {AntiAliasing::Auto, true, true},
                          {AntiAliasing::EdgePass, true, true}};
    for (const Case& c : cases) {
        SdlOptions options;
        options.antiAliasing = c.mode;
        options.embeddedGl = c.embedded;
        SdlBackend& backend = Open(options);
        Pixels p = Draw(SlantedSquare());
        SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << (c.embedded ? " ES" : " desktop") << " samples "
                                        << backend.renderer().target().samples());
        // The square's edges run about 4 × 120 px; smoothing greys most pixels along them.
        if (c.smooth) EXPECT_GT(Between(p), 200);
        else EXPECT_LT(Between(p), 20);
        EXPECT_TRUE(Near(p.Rgb(160, 120), {255, 255, 255}));
        EXPECT_TRUE(Near(p.Rgb(3, 3), {0, 0, 0}));
        // The edge pass where asked for, and wherever the rasteriser runs on the CPU.
        if (c.mode == AntiAliasing::EdgePass ||
            (c.mode == AntiAliasing::Auto && backend.renderer().target().software())) {
            EXPECT_EQ(backend.renderer().target().samples(), 0);
            EXPECT_TRUE(backend.renderer().target().edgePass());
        }
    }
}

TEST_F(MeshQualityTest, RepeatedMeshesAreOneCallEachKeepingItsColour) {
    SdlBackend& backend = Open();
    DrawList list = Frame();
    list.light.ambient = glm::vec3(1);
    list.light.intensity = 0;
    DrawCamera cam = OrthographicCamera({0, 0, -10}, {0, 0, 0}, 4, kAspect);
    cam.clearColor = {0, 0, 0, 1};
    const MeshPtr ball = Sphere(0.4f, 16, 8);
    const glm::vec4 colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    for (int i = 0; i < 9; ++i) cam.meshes.push_back(At(ball, {-4.0f + i, 0, 0}, colours[i % 3]));
    // A mirrored copy turns its winding round: it needs a call of its own.
    DrawMesh mirrored = At(ball, {0, 2, 0}, {1, 1, 0, 1});
    mirrored.model = glm::scale(mirrored.model, glm::vec3(-1, 1, 1));
    cam.meshes.push_back(mirrored);
    // Transparent copies one behind the other still blend in order, as one run.
    cam.meshes.push_back(At(ball, {2, -2, 1}, {1, 1, 1, 0.5f}));
    cam.meshes.push_back(At(ball, {2, -2, 2}, {1, 1, 1, 0.5f}));
    list.cameras.push_back(cam);
    Pixels p = Draw(list);
    EXPECT_EQ(backend.renderer().stats().meshDrawCalls, 3);
    // 30 px per unit: ball i sits at x = 160 + (i − 4) × 30.
    for (int i = 0; i < 9; ++i)
        EXPECT_TRUE(Near(p.Rgb(160 + (i - 4) * 30, 120), Bytes(glm::vec3(colours[i % 3])))) << "ball " << i;
    EXPECT_TRUE(Near(p.Rgb(160, 180), {255, 255, 0}));
    EXPECT_TRUE(Near(p.Rgb(220, 60), Bytes(glm::vec3(0.75f))));  // two halves over black
}

TEST_F(MeshQualityTest, LightingTermsEachShowWhereTheyShould) {
    Open();
    const MeshPtr ball = Sphere(1.5f, 64, 32);
    auto frame = [&](auto&& edit) {
        DrawList list = Frame();
        list.light.intensity = 0;
        list.light.ambient = glm::vec3(0.2f);
        DrawCamera cam = PerspectiveCamera({0, 0, -5}, {0, 0, 0}, 60, kAspect);
        cam.clearColor = {0, 0, 0, 1};
        cam.meshes.push_back(At(ball, {0, 0, 0}, {0.5f, 0.5f, 0.5f, 1}));
        list.cameras.push_back(cam);
        edit(list, list.cameras[0].meshes[0]);
        return Draw(list);
    };
    // The sphere's silhouette is 65 px from the centre.
    const Pixels plain = frame([](DrawList&, DrawMesh&) {});
    const int centre = plain.Rgb(160, 120).g, top = plain.Rgb(160, 120 + 50).g, bottom = plain.Rgb(160, 120 - 50).g,
              right = plain.Rgb(160 + 60, 120).g;
    // Fill light from the right (travelling −x): the right side brightens, the left does not.
    const Pixels filled = frame([](DrawList& l, DrawMesh&) {
        l.light.fillDirection = {-1, 0, 0};
        l.light.fillColor = glm::vec3(0.6f);
    });
    EXPECT_GT(filled.Rgb(160 + 60, 120).g, right + 30);
    EXPECT_NEAR(filled.Rgb(160 - 60, 120).g, plain.Rgb(160 - 60, 120).g, 3);
    // A darker ground than sky: the top reads lighter than the bottom.
    const Pixels hemi = frame([](DrawList& l, DrawMesh&) { l.light.groundAmbient = glm::vec3(0.05f); });
    EXPECT_NEAR(top, bottom, 3);
    EXPECT_GT(hemi.Rgb(160, 120 + 50).g, hemi.Rgb(160, 120 - 50).g + 10);
    // A rim lightens the silhouette and leaves the middle as it was.
    const Pixels rim = frame([](DrawList&, DrawMesh& m) { m.rim = 1.0f; });
    EXPECT_GT(rim.Rgb(160 + 60, 120).g, right + 25);
    EXPECT_NEAR(rim.Rgb(160, 120).g, centre, 3);
    // Baked occlusion darkens the ambient where the mesh says so.
    const Pixels shaded = frame([&](DrawList&, DrawMesh& m) {
        auto dark = std::make_shared<Mesh>(*ball);
        dark->occlusion.assign(dark->positions.size(), 0.5f);
        m.mesh = dark;
    });
    EXPECT_NEAR(shaded.Rgb(160, 120).g, centre / 2, 3);
}

TEST_F(MeshQualityTest, TwoSidedShellsStayVisibleFromInside) {
    Open();
    DrawList list = Frame();
    list.light.direction = {0, 0, 1};
    list.light.intensity = 0.6f;
    list.light.ambient = glm::vec3(0.3f);
    DrawCamera cam = PerspectiveCamera({0, 0, 0}, {0, 0, 1}, 60, kAspect);
    cam.clearColor = {0, 0, 0, 1};
    cam.meshes.push_back(At(Sphere(2.0f, 32, 16), {0, 0, 0}, {1, 0.5f, 0.2f, 1}));  // camera at its centre
    list.cameras.push_back(cam);
    EXPECT_TRUE(Near(Draw(list).Rgb(160, 120), {0, 0, 0}));  // one-sided: culled from inside
    list.cameras[0].meshes[0].twoSided = true;
    // The inner face is lit as seen from inside: it faces the camera and the light behind it.
    EXPECT_TRUE(Near(Draw(list).Rgb(160, 120), Bytes(glm::vec3(1, 0.5f, 0.2f) * 0.9f)));
}

TEST_F(MeshQualityTest, BentMeshesBowAlongTheirLongAxisInstancedOrNot) {
    SdlBackend& backend = Open();
    // A rod 3.6 long lying along x, flatly lit; 30 px per unit, the middle at (160, 120).
    const glm::mat4 alongX = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0, 0, 1));
    const auto rod = std::make_shared<Mesh>(Transformed(Capsule(0.3f, 3.0f, 16, 4, 12), alongX));
    auto frame = [&](glm::vec2 bend, bool instanced) {
        DrawList list = Frame();
        list.light.ambient = glm::vec3(1);
        list.light.intensity = 0;
        DrawCamera cam = OrthographicCamera({0, 0, -10}, {0, 0, 0}, 4, kAspect);
        cam.clearColor = {0, 0, 0, 1};
        for (float z : {0.0f, 2.0f}) {  // two copies, one behind the other: one instanced call
            DrawMesh m = At(rod, {0, 0, z}, {1, 1, 1, 1});
            m.bend = bend;
            cam.meshes.push_back(m);
        }
        list.cameras.push_back(cam);
        backend.renderer().world().SetInstancing(instanced);
        return Draw(list);
    };
    auto lit = [](const Pixels& p, int x, int y) { return p.Rgb(x, y).g > 200; };
    for (bool instanced : {true, false}) {
        SCOPED_TRACE(instanced ? "instanced" : "one call each");
        const Pixels straight = frame({0, 0}, instanced);
        EXPECT_TRUE(lit(straight, 160, 120));
        EXPECT_FALSE(lit(straight, 160, 150));
        // Raised by one unit in the middle, not at all at x = ±1.8: the ends stay in place.
        const Pixels bent = frame({1.0f, 1.0f / 1.8f}, instanced);
        EXPECT_FALSE(lit(bent, 160, 120));
        EXPECT_TRUE(lit(bent, 160, 150));
        EXPECT_TRUE(lit(bent, 160 - 50, 120 + 8));  // x = −1.67: raised by 0.14
        EXPECT_FALSE(lit(bent, 160 - 50, 120 - 12));
        // Bowed the other way, the middle sinks.
        const Pixels down = frame({-1.0f, 1.0f / 1.8f}, instanced);
        EXPECT_TRUE(lit(down, 160, 90));
        EXPECT_FALSE(lit(down, 160, 120));
    }
    backend.renderer().world().SetInstancing(true);
}

}  // namespace
}  // namespace mv::test
