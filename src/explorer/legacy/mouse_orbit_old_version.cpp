// MouseOrbitOldVersion, camera side: the screen classification at start, the per-frame
// step of free-look and orbit modes, and the focus flight.
#include "explorer/legacy/mouse_orbit_old_version.h"

#include "explorer/legacy/manager_old_version.h"
#include "explorer/mouse_orbit.h"
#include "explorer/pointer_sampling.h"
#include "platform/core/time.h"
#include "platform/core/tween.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/io/device.h"
#include "platform/render/camera.h"
#include "platform/ui/gui.h"

#include <algorithm>

namespace moravel {

namespace {

constexpr float kDragScale = 0.02f;   // orbit degrees per axis unit and speed unit
constexpr float kPinchScale = -0.1f;  // spreading fingers brings the camera in

}  // namespace

// Width in inches separates phone from tablet, then width in pixels picks the sizes. For example,
// 1080 pixels at 420 dpi is about 2.6 inches, so "Smartphone", and the last table gives 4 and 80.
// A dpi of zero or less counts as "Desktop", which also keeps it out of the division.
MouseOrbitOldVersion::ScreenClass MouseOrbitOldVersion::ClassifyScreen(int width, int height, float dpi) {
    std::string screen = dpi <= 0.0f ? "Desktop" : (static_cast<float>(width) / dpi <= 6.0f ? "Smartphone" : "Tablet");
    if (screen == "Tablet") {
        if (width <= 900) return {screen, 2, 40};
        if (width <= 1024) return height < 768 ? ScreenClass{screen, 3, 60} : ScreenClass{screen, 2, 40};
        return {screen, 4, 80};
    }
    if (width <= 800) return {screen, 1, 40};
    if (width <= 1024) return {screen, 2, 60};
    if (width <= 1800) return {screen, 4, 80};
    return {screen, 6, 100};
}

void MouseOrbitOldVersion::Start() {
    auto& gui = engine().gui();
    const int w = gui.screenWidth(), h = gui.screenHeight();
    ScreenClass c = ClassifyScreen(w, h, engine().device().dpi);
    gameScreen = c.gameScreen;
    factor = c.factor;
    btnW = c.btnW;
    // The ratio is height over width: 1920 by 1080 gives 0.56 and "iPhone", 1024 by 768 gives 0.75
    // and "iPad". A zero width skips the division and yields "iPad".
    device = w > 0 && static_cast<float>(h) / static_cast<float>(w) < 0.74f ? "iPhone" : "iPad";
    glm::vec3 angles = transform().eulerAngles();
    // The names cross over: y holds the pitch about the x axis and x the yaw about the y axis, the
    // order in which OrbitStep hands them to Euler.
    y = angles.x;
    x = angles.y;
    PCBuild = engine().device().deviceClass == mv::DeviceClass::Desktop;
    PlaceInfoPanel();
}

void MouseOrbitOldVersion::Update() {
    KeepInfoLaidOut();
    DismissOverlays();
    CameraStep();
}

void MouseOrbitOldVersion::CameraStep() {
    auto& input = engine().input();
    // Every press decides whether the rig may turn: presses over the information side (or
    // above the view, where the information lies over it) hold it.
    if (input.GetMouseButtonDown(0)) {
        const glm::vec3 at = Viewport(input.mousePosition());
        canRotate = at.x <= xLimit && at.y <= 1.0f;
    }

    // The old samples are saved before new ones are read. A sample not refreshed this frame then
    // equals its predecessor, so two fingers give no turn and one finger gives no pan.
    lastPos = currentPos;
    lastPos2 = currentPos2;
    if (PCBuild) {
        currentPos = Viewport(input.mousePosition());
    } else if (input.touchCount() == 1) {
        currentPos = Viewport(input.GetTouch(0).position);
    } else if (input.touchCount() == 2) {
        currentPos2 = Viewport(input.GetTouch(0).position);
    }
    float dR = (currentPos - lastPos).x;
    glm::vec2 dP = glm::vec2(currentPos2 - lastPos2);
    // On a new press or a change of finger the two samples belong to unrelated places, and their
    // difference would make the view jump.
    if (input.GetMouseButtonDown(0) || FingerChanged(input, Camera(), currentPos)) {
        dR = 0.0f;
        dP = glm::vec2(0.0f);
    }

    if (!freeLook) OrbitStep();
    else if (PCBuild) FreeLookDesktop(dR);
    else FreeLookTouch(dP, dR);
}

void MouseOrbitOldVersion::FreeLookDesktop(float dR) {
    auto& input = engine().input();
    auto& rig = transform();
    if (input.GetMouseButton(0)) {
        rig.Rotate({0.0f, -dR * xSpeed, 0.0f});
        glm::vec3 e = rig.localEulerAngles();
        // Clearing the roll after each turn keeps the horizon level.
        rig.setLocalEulerAngles({e.x, e.y, 0.0f});
    }
    mv::Camera* camera = Camera();
    if (!camera) return;
    const float dt = engine().time().deltaTime();
    rig.Translate(camera->transform().forward() * (input.GetAxis("Vertical") * dt * ySpeed));
    rig.Translate(camera->transform().right() * (input.GetAxis("Horizontal") * dt * xSpeed));
}

void MouseOrbitOldVersion::FreeLookTouch(glm::vec2 dP, float dR) {
    auto& input = engine().input();
    auto& rig = transform();
    if (input.touchCount() == 1) {
        rig.Rotate({0.0f, -dR * xSpeed, 0.0f});
        isZooming = false;
        return;
    }
    if (input.touchCount() != 2) {
        isZooming = false;
        return;
    }
    const mv::Touch& t0 = input.GetTouch(0);
    const mv::Touch& t1 = input.GetTouch(1);
    mv::Camera* camera = Camera();
    if (camera) {
        // The minus signs move the rig against the fingers, so the scene seems to follow them.
        rig.Translate(-camera->transform().right() * dP.x * speed);
        rig.Translate(-camera->transform().up() * dP.y * speed);
    }
    lastDistance = currentDistance;
    currentDistance = glm::distance(t0.position, t1.position);
    // On this frame lastDistance still comes from an earlier pinch, so moving by the difference
    // would throw the rig forward or back. Any other finger count clears isZooming, which makes
    // the next pinch start here again.
    if (!isZooming) {
        isZooming = true;  // the first frame of a pinch only takes the finger distance
        return;
    }
    if (camera)
        rig.Translate(camera->transform().forward() * (currentDistance - lastDistance) * engine().time().deltaTime());
}

void MouseOrbitOldVersion::OrbitStep() {
    auto& input = engine().input();
    if (input.touchCount() == 2) {
        const mv::Touch& t0 = input.GetTouch(0);
        const mv::Touch& t1 = input.GetTouch(1);
        const float now = glm::distance(t0.position, t1.position);
        // The previous finger gap is rebuilt from the touches' own deltas, so orbit mode keeps no
        // pinch state between frames.
        const float before = glm::distance(t0.position - t0.deltaPosition, t1.position - t1.deltaPosition);
        // Fingers 100 pixels further apart at a moveCameraSpeed of 0.5 change the distance by 100
        // × -0.1 × 0.5 = -5.
        distance += (now - before) * kPinchScale * moveCameraSpeed;
    }
    mv::GameObject* pivot = target.get();
    if (input.touchCount() == 1 && pivot)
        for (const auto& touch : input.touches()) {
            if (touch.phase != mv::TouchPhase::Moved) continue;
            x += input.GetAxis("Mouse X") * xSpeed * kDragScale;
            y -= input.GetAxis("Mouse Y") * ySpeed * kDragScale;
        }
    if (PCBuild) {
        distance -= input.GetAxis("Vertical") * moveCameraSpeed;
        if (input.GetMouseButton(0) && pivot) {
            x += input.GetAxis("Mouse X") * xSpeed * kDragScale;
            y -= input.GetAxis("Mouse Y") * ySpeed * kDragScale;
        }
    }
    distance = std::clamp(distance, kMinDistance, kMaxDistance);
    // Zoom steps shrink as the camera nears the pivot: a distance of 24 gives a speed of 1, a
    // distance of 12 gives 0.5. The new speed applies from the next frame, after the clamp has
    // bounded it.
    moveCameraSpeed = distance / 24.0f;
    // Stopping the pitch at straight up and straight down keeps the camera from tipping over the
    // pole.
    y = ClampAngle(y, -90.0f, 90.0f);
    if (canRotate && pivot) {
        glm::quat r = mv::Euler(y, x, 0.0f);
        transform().setRotation(r);
        // The rig is set back from the pivot along its own view axis, so it faces the pivot at any
        // angle; with both angles zero and a distance of 10 it sits at the pivot plus (0, 0, -10).
        transform().setPosition(pivot->transform.position() + r * glm::vec3(0.0f, 0.0f, -distance));
    }
}

// Leaves free-look and lets OrbitStep carry the camera: the tweens move the pivot and the
// distance, and the orbit pose follows them each frame while canRotate holds.
void MouseOrbitOldVersion::FocusFlight(const glm::vec3& where, float initialDist, mv::GameObject& receiver,
                                       std::function<void(float)> updateDist) {
    freeLook = false;
    distance = 0.0f;
    mv::Camera* camera = Camera();
    mv::GameObject* pivot = target.get();
    auto& tweens = engine().tweens();
    // With the pivot brought to the camera and the distance zeroed, the orbit begins about where
    // the camera already is, instead of jumping to the old pivot.
    if (pivot && camera) pivot->transform.setPosition(camera->transform().position());
    // Easing the camera's local rotation to zero takes out any tilt it had relative to its parent.
    if (camera)
        tweens.RotateLocal(camera->gameObject(), glm::vec3(0.0f), tweens.Motion(kFlightSeconds))
            .SetEase(mv::Ease::InOutQuad);
    if (pivot) tweens.Move(*pivot, where, tweens.Motion(kFlightSeconds)).SetEase(mv::Ease::InOutQuad);
    // The range starts from the distance zeroed above, so that assignment has to come first; each
    // step reaches the orbit through updateDist.
    tweens.Value(receiver, distance, initialDist, tweens.Motion(kFlightSeconds), std::move(updateDist))
        .SetEase(mv::Ease::InOutQuad);
}

float MouseOrbitOldVersion::ClampAngle(float angle, float min, float max) {
    return MouseOrbit::ClampAngle(angle, min, max);
}

std::string MouseOrbitOldVersion::GetName(ORGANELA id) { return MouseOrbit::GetName(id); }

// Without a manager this falls back to 0, the value the manager's own field starts with.
int MouseOrbitOldVersion::Language() const {
    const ManagerOldVersion* scene = manager.get();
    return scene ? scene->language : 0;
}

// An assigned camera takes precedence over the engine's main one; the result may be null, which
// callers here check before using its transform.
mv::Camera* MouseOrbitOldVersion::Camera() const {
    if (auto* camera = mainCamera.get()) return camera;
    return mv::Camera::main(engine());
}

glm::vec3 MouseOrbitOldVersion::Viewport(glm::vec2 pixels) const { return ViewportOf(Camera(), pixels); }

}  // namespace moravel
