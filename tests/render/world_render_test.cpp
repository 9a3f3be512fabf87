// The renderer on hand-made frames: lighting, transparency order, viewports, projections,
// 3D labels, and the same drawing on an OpenGL ES 3.0 context.
#include "render/render_fixture.h"

#include "platform/backend/sdl/screenshot.h"

#include <filesystem>

namespace mv::test {
namespace {

constexpr float kAspect = float(RenderTest::kWidth) / RenderTest::kHeight;

class WorldRenderTest : public RenderTest {
protected:
    // A sphere straight ahead, lit from behind the camera, on a dark blue background.
    DrawList SphereFrame(glm::vec3 lightDirection) const {
        DrawList list = Frame();
        list.light.direction = lightDirection;
        list.light.color = {1, 1, 1};
        list.light.intensity = 0.8f;
        list.light.ambient = {0.2f, 0.2f, 0.2f};
        DrawCamera cam = PerspectiveCamera({0, 0, -5}, {0, 0, 0}, 60, kAspect);
        cam.clearColor = {0, 0, 0.5f, 1};
        cam.meshes.push_back(At(Sphere(1.5f, 64, 32), {0, 0, 0}, glm::vec4(kSphere, 1)));
        list.cameras.push_back(cam);
        return list;
    }
    static constexpr glm::vec3 kSphere{0.5f, 0.25f, 1.0f};
};

TEST_F(WorldRenderTest, LitSphereIsBrightestWhereItFacesTheLight) {
    Open();
    Pixels p = Draw(SphereFrame({0, 0, 1}));  // travels away from the camera: the facing side is lit
    EXPECT_TRUE(Near(p.Rgb(160, 120), Bytes(kSphere * (0.2f + 0.8f))));
    EXPECT_TRUE(Near(p.Rgb(2, 2), Bytes({0, 0, 0.5f})));
    // Per-pixel falloff towards the rim, never below the ambient share.
    const glm::ivec3 rim = p.Rgb(160 + 60, 120);
    EXPECT_LT(rim.b, p.Rgb(160, 120).b - 20);
    EXPECT_GE(rim.b, Bytes(kSphere * 0.2f).b - 2);
}

TEST_F(WorldRenderTest, LightFromTheLeftLightsTheLeftSideInTheLeftHandedWorld) {
    Open();
    // Travelling +x (to the engine's right): the side facing −x, on the left of the picture, is lit.
    Pixels p = Draw(SphereFrame({1, 0, 0}));
    const glm::ivec3 left = p.Rgb(160 - 60, 120), right = p.Rgb(160 + 60, 120);
    EXPECT_GT(left.b, 200);
    EXPECT_TRUE(Near(right, Bytes(kSphere * 0.2f)));
}

TEST_F(WorldRenderTest, UnlitAndMirroredMeshesStillShowTheirFront) {
    Open();
    DrawList list = SphereFrame({0, 0, 1});
    list.cameras[0].meshes[0].unlit = true;
    // A mirroring scale swaps the winding; the front must still be drawn.
    list.cameras[0].meshes[0].model = glm::scale(glm::mat4(1.0f), glm::vec3(-1, 1, 1));
    Pixels p = Draw(list);
    EXPECT_TRUE(Near(p.Rgb(160, 120), Bytes(kSphere)));
    EXPECT_TRUE(Near(p.Rgb(160 + 60, 120), Bytes(kSphere)));
}

TEST_F(WorldRenderTest, TransparentMeshesBlendOverOpaqueOnesBackToFront) {
    Open();
    DrawList list = Frame();
    list.light.ambient = glm::vec3(1.0f);
    list.light.intensity = 0.0f;  // colours as given
    DrawCamera cam = PerspectiveCamera({0, 0, -5}, {0, 0, 0}, 60, kAspect);
    cam.clearColor = {0, 0, 0, 1};
    // Listed nearest first: the renderer must still draw the opaque wall first and the
    // transparent panes farthest first.
    cam.meshes.push_back(At(Quad(1.0f), {0, 0, -1}, {0, 1, 0, 0.5f}));  // near green
    cam.meshes.push_back(At(Quad(1.5f), {0, 0, 0}, {0, 0, 1, 0.5f}));   // middle blue
    cam.meshes.push_back(At(Quad(3.0f), {0, 0, 2}, {1, 0, 0, 1}));      // far red wall
    list.cameras.push_back(cam);
    Pixels p = Draw(list);
    const glm::vec3 red(1, 0, 0), blue(0, 0, 1), green(0, 1, 0);
    const glm::vec3 behindGreen = glm::mix(glm::mix(red, blue, 0.5f), green, 0.5f);
    EXPECT_TRUE(Near(p.Rgb(160, 120), Bytes(behindGreen)));
    // Outside the green pane (52 px from the centre) but inside the blue one (62 px).
    EXPECT_TRUE(Near(p.Rgb(160 + 57, 120), Bytes(glm::mix(red, blue, 0.5f))));
    // A transparent pane does not hide what is behind it from the depth test.
    list.cameras[0].meshes.erase(list.cameras[0].meshes.begin() + 1);
    p = Draw(list);
    EXPECT_TRUE(Near(p.Rgb(160, 120), Bytes(glm::mix(red, green, 0.5f))));
}

TEST_F(WorldRenderTest, CamerasDrawTheirViewportsInDepthOrder) {
    Open();
    DrawList list = Frame();
    DrawCamera left = PerspectiveCamera({0, 0, -5}, {0, 0, 0}, 60, kAspect / 2);
    left.viewport = {0, 0, 0.5f, 1};
    left.clearColor = {1, 0, 0, 1};
    left.depth = 0;
    DrawCamera right = left;
    right.viewport = {0.5f, 0, 0.5f, 1};
    right.clearColor = {0, 1, 0, 1};
    // A panel-style camera over the right half's bottom quarter, drawn last though listed first.
    DrawCamera overlay = OrthographicCamera({0, 0, -5}, {0, 0, 0}, 1, 1);
    overlay.viewport = {0.5f, 0, 0.5f, 0.25f};
    overlay.clearColorBuffer = false;
    overlay.depth = 5;
    list.light.ambient = glm::vec3(1);
    list.light.intensity = 0;
    overlay.meshes.push_back(At(Quad(10), {0, 0, 0}, {1, 1, 0, 1}));
    list.cameras = {overlay, left, right};
    Pixels p = Draw(list);
    EXPECT_TRUE(Near(p.Rgb(10, 10), Bytes({1, 0, 0})));
    EXPECT_TRUE(Near(p.Rgb(310, 230), Bytes({0, 1, 0})));
    EXPECT_TRUE(Near(p.Rgb(310, 10), Bytes({1, 1, 0})));
    EXPECT_TRUE(Near(p.Rgb(150, 10), Bytes({1, 0, 0})));
}

TEST_F(WorldRenderTest, OrthographicSizeSetsHowMuchOfTheWorldShows) {
    Open();
    DrawList list = Frame();
    list.light.ambient = glm::vec3(1);
    list.light.intensity = 0;
    // Half height 4 over 240 pixels: 30 pixels per unit. A unit square centred at (2, 1)
    // covers x 160+45..160+75 and y 120+15..120+45.
    DrawCamera cam = OrthographicCamera({0, 0, -10}, {0, 0, 0}, 4, kAspect);
    cam.clearColor = {0, 0, 0, 1};
    cam.meshes.push_back(At(Quad(0.5f), {2, 1, 0}, {1, 1, 1, 1}));
    list.cameras.push_back(cam);
    Pixels p = Draw(list);
    EXPECT_TRUE(Near(p.Rgb(160 + 47, 120 + 17), {255, 255, 255}));
    EXPECT_TRUE(Near(p.Rgb(160 + 73, 120 + 43), {255, 255, 255}));
    EXPECT_TRUE(Near(p.Rgb(160 + 42, 120 + 30), {0, 0, 0}));
    EXPECT_TRUE(Near(p.Rgb(160 + 60, 120 + 48), {0, 0, 0}));
}

TEST_F(WorldRenderTest, TexturedMeshShowsThePictureTheRightWayUp) {
    // 2 × 2 picture: top row red, green; bottom row blue, white.
    const std::vector<std::uint8_t> picture = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    std::string error;
    ASSERT_TRUE(WritePng(contentDir_ + "/pictures/check.png", picture, {2, 2}, error)) << error;
    Open();
    DrawList list = Frame();
    list.light.ambient = glm::vec3(1);
    list.light.intensity = 0;
    DrawCamera cam = OrthographicCamera({0, 0, -10}, {0, 0, 0}, 4, kAspect);
    DrawMesh quad = At(Quad(2), {0, 0, 0}, {1, 1, 1, 1});
    quad.texture = "pictures/check";  // extension found by the renderer
    cam.meshes.push_back(quad);
    list.cameras.push_back(cam);
    Pixels p = Draw(list);
    EXPECT_TRUE(Near(p.Rgb(160 - 45, 120 + 45), {255, 0, 0}, 8));
    EXPECT_TRUE(Near(p.Rgb(160 + 45, 120 + 45), {0, 255, 0}, 8));
    EXPECT_TRUE(Near(p.Rgb(160 - 45, 120 - 45), {0, 0, 255}, 8));
    EXPECT_TRUE(Near(p.Rgb(160 + 45, 120 - 45), {255, 255, 255}, 8));
    EXPECT_TRUE(backend_->renderer().textures().failures().empty());
}

TEST_F(WorldRenderTest, MissingOrEscapingPicturesDrawWhiteAndAreReported) {
    std::filesystem::create_directories(contentDir_ + "/inside");
    Open();
    DrawList list = Frame();
    list.light.ambient = glm::vec3(1);
    list.light.intensity = 0;
    DrawCamera cam = OrthographicCamera({0, 0, -10}, {0, 0, 0}, 4, kAspect);
    DrawMesh quad = At(Quad(2), {0, 0, 0}, {1, 0.5f, 1, 1});
    quad.texture = "inside/../../outside.png";
    cam.meshes.push_back(quad);
    list.cameras.push_back(cam);
    Pixels p = Draw(list);
    EXPECT_TRUE(Near(p.Rgb(160, 120), Bytes({1, 0.5f, 1})));
    EXPECT_EQ(backend_->renderer().textures().failures().count("inside/../../outside.png"), 1u);
}

TEST_F(WorldRenderTest, TextLabelsAreDrawnInTheWorldFacingTheCamera) {
    Open();
    DrawList list = Frame();
    DrawCamera cam = PerspectiveCamera({0, 0, -5}, {0, 0, 0}, 60, kAspect);
    cam.clearColor = {0, 0, 0, 1};
    DrawText3D label;
    label.text = "<color=#00ff00>MMM</color>MMM";
    label.color = {1, 0, 0, 1};
    label.fontSize = 40;
    label.characterSize = 0.02f;  // 40 px tall glyphs become 0.8 units
    label.anchor = TextAnchor::MiddleCenter;
    label.model = glm::translate(glm::mat4(1.0f), glm::vec3(0, 1, 0));
    cam.texts.push_back(label);
    list.cameras.push_back(cam);
    Pixels p = Draw(list);
    // The label centre is one unit up: about 120 + 1 / tan(30°) / 5 × 120 = 161 px from the bottom.
    int greenLeft = 0, redRight = 0, above = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            glm::ivec3 c = p.Rgb(x, y);
            if (c.g > 200 && c.r < 60 && x < 160 && std::abs(y - 161) < 25) ++greenLeft;
            if (c.r > 200 && c.g < 60 && x > 160 && std::abs(y - 161) < 25) ++redRight;
            if ((c.r > 60 || c.g > 60) && std::abs(y - 161) >= 25) ++above;
        }
    EXPECT_GT(greenLeft, 100);  // the tagged word in its colour, on the left: not mirrored
    EXPECT_GT(redRight, 100);
    EXPECT_EQ(above, 0);
}

TEST_F(WorldRenderTest, SameFrameOnOpenGlEs3) {
    SdlOptions options;
    options.embeddedGl = true;
    SdlBackend& backend = Open(options);
    ASSERT_TRUE(backend.embeddedGl());
    EXPECT_NE(backend.glVersion().find("OpenGL ES"), std::string::npos) << backend.glVersion();
    DrawList list = SphereFrame({0, 0, 1});
    DrawUiItem label;
    label.kind = DrawUiItem::Kind::Text;
    label.rect = {0, 0, 320, 40};
    label.text = "<color=#ffff00>Núcleo α→β</color>";
    label.fontSize = 24;
    list.canvas.push_back(label);
    Pixels p = Draw(list);
    EXPECT_TRUE(Near(p.Rgb(160, 120), Bytes(kSphere)));
    int yellow = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 320; ++x) yellow += Near(p.Rgb(x, y), {255, 255, 0}, 10) ? 1 : 0;
    EXPECT_GT(yellow, 100);
}

TEST_F(WorldRenderTest, ScreenshotWritesTheLastFrameAsPng) {
    SdlBackend& backend = Open();
    const std::string path = contentDir_ + "/shots/sphere.png";
    EXPECT_FALSE(backend.SaveScreenshot(path));  // nothing drawn yet
    Pixels drawn = Draw(SphereFrame({0, 0, 1}));
    ASSERT_TRUE(backend.SaveScreenshot(path));
    glm::ivec2 size;
    std::vector<std::uint8_t> read = ReadPicture(path, size);
    EXPECT_EQ(size, glm::ivec2(kWidth, kHeight));
    EXPECT_EQ(read, drawn.rgba);
}

}  // namespace
}  // namespace mv::test

namespace mv::test {
namespace {

// A scripted restart starts a second backend while the first still exists: each must keep
// drawing with its own textures and programs, and closing one must not free the other's.
TEST(TwoBackendsTest, EachDrawsWithItsOwnObjects) {
    UseOffscreenVideoWithoutDisplay();
    const std::string dir = ::testing::TempDir() + "/two_backends";
    const std::vector<std::uint8_t> green = {0, 255, 0, 255};
    std::string error;
    ASSERT_TRUE(WritePng(dir + "/green.png", green, {1, 1}, error)) << error;
    SdlOptions options;
    options.width = 64;
    options.height = 64;
    options.vsync = false;
    options.contentDir = dir;
    auto first = std::make_unique<SdlBackend>(options);
    ASSERT_TRUE(first->Start(error)) << error;
    DrawList list;
    DrawUiItem image;
    image.kind = DrawUiItem::Kind::Image;
    image.sprite = "green.png";
    image.rect = {0, 0, 64, 64};
    list.canvas.push_back(image);
    auto centre = [](SdlBackend& b) {
        glm::ivec2 size;
        auto px = b.renderer().ReadPixels(size);
        const std::size_t i = (static_cast<std::size_t>(32) * size.x + 32) * 4;
        return glm::ivec3(px[i], px[i + 1], px[i + 2]);
    };
    first->Draw(list);
    EXPECT_TRUE(Near(centre(*first), {0, 255, 0}));

    auto second = std::make_unique<SdlBackend>(options);
    ASSERT_TRUE(second->Start(error)) << error;
    DrawList red;
    red.canvas.push_back(image);
    red.canvas[0].kind = DrawUiItem::Kind::Rect;
    red.canvas[0].color = {1, 0, 0, 1};
    second->Draw(red);
    EXPECT_TRUE(Near(centre(*second), {255, 0, 0}));
    first->Draw(list);
    EXPECT_TRUE(Near(centre(*first), {0, 255, 0}));
    first.reset();  // its objects go, not the second one's
    second->Draw(list);
    EXPECT_TRUE(Near(centre(*second), {0, 255, 0}));
}

}  // namespace
}  // namespace mv::test
