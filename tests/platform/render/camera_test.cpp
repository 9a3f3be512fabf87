/*
 * Checks the camera's conversions between world, screen and viewport space, its rays, its pixel
 * rect and the lookup of the main camera. Most tests build a moved and turned camera through one
 * helper, project points and compare the results with hand-worked values or with the inverse call.
 * Expected pixel values rest on the fixture's 1280 by 720 screen.
 */
#include "platform/render/camera.h"

#include "platform/ui/scene_fixture.h"

#include <gtest/gtest.h>

namespace mv {
namespace {

class CameraTest : public testing::SceneTest {
protected:
    // The offset, turned pose and partial rect keep a dropped translation, rotation or viewport
    // offset from passing unnoticed. On a 1280 by 720 screen the rect spans 768 by 576 pixels, an
    // aspect of 4/3.
    Camera& MakeCamera(bool ortho) {
        GameObject& o = Make("cam");
        o.tag = "MainCamera";
        o.transform.localPosition = {1.0f, 2.0f, -10.0f};
        o.transform.localRotation = Euler(10.0f, 30.0f, 0.0f);
        Camera* c = o.AddComponent<Camera>();
        c->orthographic = ortho;
        c->orthographicSize = 4.0f;
        c->rect = {0.2f, 0.1f, 0.6f, 0.8f};
        return *c;
    }
};

TEST_F(CameraTest, WorldScreenRoundTripsWithPartialViewport) {
    for (bool ortho : {false, true}) {
        Camera& cam = MakeCamera(ortho);
        // All four lie ahead of the camera, at depths from roughly 8 to 43, so the perspective
        // divide stays valid.
        const glm::vec3 points[] = {{0, 0, 0}, {3, -1, 5}, {-2, 4, 12}, {1, 2, 40}};
        for (const glm::vec3& p : points) {
            glm::vec3 s = cam.WorldToScreenPoint(p);
            glm::vec3 back = cam.ScreenToWorldPoint(s);
            EXPECT_NEAR(glm::distance(back, p), 0.0f, 1e-3f) << "ortho " << ortho << " point " << p.x << "," << p.y;
            glm::vec3 v = cam.WorldToViewportPoint(p);
            EXPECT_NEAR(glm::distance(cam.ViewportToWorldPoint(v), p), 0.0f, 1e-3f);
            EXPECT_NEAR(glm::distance(cam.ViewportToScreenPoint(v), s), 0.0f, 1e-2f);
            EXPECT_NEAR(glm::distance(cam.ScreenToViewportPoint(s), v), 0.0f, 1e-4f);
            // The ray through the point's screen position passes through the point.
            Ray r = cam.ScreenPointToRay(s);
            glm::vec3 toP = p - r.origin;
            // The cross product grows with distance, so the tolerance is scaled by it and bounds
            // the angle instead. It would also accept a point behind the origin, which the dot
            // product rules out.
            EXPECT_NEAR(glm::length(glm::cross(toP, r.direction)), 0.0f, 2e-3f * glm::length(toP));
            EXPECT_GT(glm::dot(toP, r.direction), 0.0f);
        }
        cam.gameObject().SetActive(false);
    }
}

TEST_F(CameraTest, ViewportUnitsSpanTheCameraRect) {
    Camera& cam = MakeCamera(false);
    const Transform& t = cam.transform();
    glm::vec3 ahead = t.position() + t.forward() * 7.0f;
    glm::vec3 v = cam.WorldToViewportPoint(ahead);
    EXPECT_NEAR(v.x, 0.5f, 1e-5f);
    EXPECT_NEAR(v.y, 0.5f, 1e-5f);
    // Viewport z is the distance along the camera's forward axis in world units, not a normalized
    // depth.
    EXPECT_NEAR(v.z, 7.0f, 1e-4f);
    glm::vec3 s = cam.WorldToScreenPoint(ahead);  // centre of the pixel rect (256, 72, 768, 576)
    EXPECT_NEAR(s.x, 256 + 384, 1e-2f);
    EXPECT_NEAR(s.y, 72 + 288, 1e-2f);
    // The top edge of the view at distance d is d · tan(fov / 2) above the axis.
    glm::vec3 top = ahead + t.up() * (7.0f * std::tan(glm::radians(cam.fieldOfView / 2)));
    EXPECT_NEAR(cam.WorldToViewportPoint(top).y, 1.0f, 1e-4f);
    // Right is +x on screen in the left-handed engine.
    EXPECT_GT(cam.WorldToViewportPoint(ahead + t.right()).x, 0.5f);
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheViewHeight) {
    Camera& cam = MakeCamera(true);
    const Transform& t = cam.transform();
    // The view's top left corner: 4 up is the orthographic size, and 4 · 4/3 ≈ 5.33 left is half
    // the width.
    glm::vec3 p = t.position() + t.forward() * 3.0f + t.up() * 4.0f - t.right() * (4.0f * cam.aspect());
    glm::vec3 v = cam.WorldToViewportPoint(p);
    EXPECT_NEAR(v.x, 0.0f, 1e-4f);
    EXPECT_NEAR(v.y, 1.0f, 1e-4f);
    // This pixel is off the centre (640, 360), where only parallel rays still point straight
    // forward.
    EXPECT_NEAR(glm::dot(cam.ScreenPointToRay({700, 300, 0}).direction, t.forward()), 1.0f, 1e-5f);
}

TEST_F(CameraTest, RectIsClippedToTheScreen) {
    Camera& cam = MakeCamera(false);
    cam.rect = {0.2f, 0.0f, 1.0f, 1.0f};  // the side menu pushes the view right
    // 0.2 + 1.0 passes the right edge, so the width is cut to 0.8 of 1280, which is 1024.
    EXPECT_EQ(cam.pixelRect(), glm::vec4(256, 0, 1024, 720));
    SetScreen(1024, 768);
    EXPECT_NEAR(cam.aspect(), 1024 * 0.8f / 768, 1e-5f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    GameObject& other = Make("other");
    other.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(engine()), nullptr);
    Camera& cam = MakeCamera(false);
    EXPECT_EQ(Camera::main(engine()), &cam);
    cam.enabled = false;
    EXPECT_EQ(Camera::main(engine()), nullptr);
    // Enabled again, so that the inactive object alone accounts for the next null.
    cam.enabled = true;
    cam.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(engine()), nullptr);
}

}  // namespace
}  // namespace mv
