// MouseOrbit, camera side: the rig's start and hand-over restore, the per-frame step of
// free-look and orbit modes, the focus flight and the mode button.
#include "explorer/mouse_orbit.h"

#include "explorer/explorer_host.h"
#include "explorer/focus_organele.h"
#include "explorer/free_view.h"
#include "explorer/pointer_sampling.h"
#include "explorer/selection.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/core/tween.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/io/device.h"
#include "platform/io/prefs.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "shell/google_analytics.h"
#include "shell/hand_over.h"
#include "shell/pref_keys.h"

#include <algorithm>

namespace moravel {

namespace {

// With a speed of 250, one axis unit turns the orbit by 5 degrees.
constexpr float kDragScale = 0.02f;   // orbit degrees per axis unit and speed unit
constexpr float kPinchScale = -0.1f;  // orbit pinch: spreading fingers brings the camera in

}  // namespace

// [Start] ---------------------------------------------------------------------------------------

void MouseOrbit::Start() {
    glm::vec3 angles = transform().eulerAngles();
    // The names cross over: y holds the pitch, a turn about the X axis, and x the heading, a turn
    // about the Y axis. OrbitStep passes them to Euler in that order.
    y = angles.x;
    x = angles.y;
    PCBuild = engine().device().deviceClass == mv::DeviceClass::Desktop;
    if (HandOverPending(engine().prefs())) RestoreHandOver();
}

void MouseOrbit::RestoreHandOver() {
    auto handOver = TakeHandOver(engine().prefs());
    if (!handOver) return;
    ExplorerHost* host = manager.get();
    if (host) host->ReloadProgress();
    const CameraPose& pose = *handOver->camera;
    FocusOrganele* focused = nullptr;
    // The search includes inactive objects, since the organelle may be hidden at this moment. A
    // name that is not found leaves nothing focused.
    if (auto* object = engine().scenes().FindIncludingInactive(pose.objFocused))
        focused = object->GetComponent<FocusOrganele>();
    if (host) {
        // Put back as it was, without the effects of a new choice.
        host->selection().module = handOver->selectedIndex;
        host->selection().focused = mv::Ref<FocusOrganele>(focused);
    }
    transform().setPosition(pose.position);
    transform().setEulerAngles(pose.angles);
    // Replaces the angles Start took from the scene, so the first orbit step continues from the
    // restored pose instead of swinging back.
    x = pose.x;
    y = pose.y;
    moveCameraSpeed = pose.moveCameraSpeed;
    distance = pose.distance;
    if (auto* pivot = target.get()) pivot->transform.setPosition(*pose.target);
    if (auto* buttons = moduleButtons.get()) buttons->SetActive(true);
    // Comes last because it reads the module that was put back above.
    if (host) host->forceUpdateModuleProgress(host->selection().module);
}

// [Per-frame step] ------------------------------------------------------------------------------

void MouseOrbit::Update() {
    DismissOverlays();
    CameraStep();
}

void MouseOrbit::CameraStep() {
    auto& input = engine().input();
    const bool overUi = input.IsPointerOverUI();
    const bool pressed = input.GetMouseButtonDown(0);
    // Decided only at the press and kept for the whole drag, so a drag that begins right of the
    // limit may cross it without stopping.
    if (!overUi && pressed) canRotate = Viewport(input.mousePosition()).x >= xLimit;

    KeyboardStep();
    // Space belongs to the control that has the keyboard focus, if any.
    if (input.GetKeyDown("space") && !engine().canvas().KeyTaken("space")) {
        if (auto* host = manager.get()) {
            host->selection().Unfocus();
        }
        // Set even without a host, so the space key frees the camera in either case.
        freeLook = true;
    }

    float dR = 0.0f;
    glm::vec2 dP{0.0f};
    // Sampled in orbit mode too, so that a switch to free look does not start from an old
    // position.
    SamplePointer(overUi, dR, dP);

    if (!freeLook) {
        OrbitStep(overUi);
    } else if (PCBuild) {
        FreeLookDesktop(overUi, dR);
    } else {
        FreeLookTouch(overUi, dP, dR);
    }
}

void MouseOrbit::SamplePointer(bool overUi, float& dR, glm::vec2& dP) {
    auto& input = engine().input();
    if (overUi) {
        // Marks the gap, so the first sample back over the view is not taken as movement.
        sampledLastFrame_ = false;
        return;
    }
    // Both pairs shift on each sample. With two fingers down currentPos stays as it is, so dR
    // comes out as 0 and only dP, taken from the first finger, moves the camera.
    lastPos = currentPos;
    lastPos2 = currentPos2;
    if (PCBuild) {
        currentPos = Viewport(input.mousePosition());
    } else if (input.touchCount() == 1) {
        currentPos = Viewport(input.GetTouch(0).position);
    } else if (input.touchCount() == 2) {
        currentPos2 = Viewport(input.GetTouch(0).position);
    }
    dR = (currentPos - lastPos).x;
    dP = glm::vec2(currentPos2 - lastPos2);
    // The frame a drag starts carries the jump from wherever the pointer was before.
    if (input.GetMouseButtonDown(0)) {
        dR = 0.0f;
        dP = glm::vec2(0.0f);
    }
    // A different finger puts the position somewhere else without any drag, and the difference
    // would turn the view with a jerk.
    if (FingerChanged(input, MainCamera(), currentPos)) {
        dR = 0.0f;
        dP = glm::vec2(0.0f);
    }
    // Back from a widget (a finger lifted where a panel it closed was), the positions are
    // those of the pointer's last frame over the view, however long ago: no delta yet.
    if (!sampledLastFrame_) {
        dR = 0.0f;
        dP = glm::vec2(0.0f);
        sampledLastFrame_ = true;
    }
}

void MouseOrbit::FreeLookDesktop(bool overUi, float dR) {
    auto& input = engine().input();
    auto& rig = transform();
    if (input.GetMouseButton(0) && !overUi) {
        // The view turns against the drag, as if the scene were pulled along: 0.1 of the view's
        // width at a speed of 250 turns the rig by -25 degrees.
        rig.Rotate({0.0f, -dR * xSpeed, 0.0f});
        glm::vec3 e = rig.localEulerAngles();
        // Roll is set to zero after each turn, so that small tilts cannot add up and leave the
        // horizon slanted.
        rig.setLocalEulerAngles({e.x, e.y, 0.0f});
    }
    // The same keys edit text in a field, so they must not move the camera meanwhile.
    if (overUi || engine().canvas().TypingInField()) return;
    mv::Camera* camera = MainCamera();
    if (!camera) return;
    const float dt = engine().time().deltaTime();
    // Follows the camera's own forward direction, not the rig's, so looking down and moving ahead
    // also descends. The frame time keeps the speed the same at any frame rate.
    rig.Translate(camera->transform().forward() * (input.GetAxis("Vertical") * dt * ySpeed));
    rig.Translate(camera->transform().right() * (input.GetAxis("Horizontal") * dt * xSpeed));
}

void MouseOrbit::FreeLookTouch(bool overUi, glm::vec2 dP, float dR) {
    auto& input = engine().input();
    auto& rig = transform();
    if (input.touchCount() == 1) {
        if (!overUi) rig.Rotate({0.0f, -dR * xSpeed, 0.0f});
        // Ends any pinch, so the next one begins by measuring its finger distance afresh.
        isZooming = false;
        return;
    }
    if (input.touchCount() != 2) {
        isZooming = false;
        return;
    }
    const mv::Touch& t0 = input.GetTouch(0);
    const mv::Touch& t1 = input.GetTouch(1);
    auto gone = [](const mv::Touch& t) {
        return t.phase == mv::TouchPhase::Ended || t.phase == mv::TouchPhase::Canceled;
    };
    // When one finger lifts, the position moves to the one that stays, so the one-finger turn that
    // follows starts there without a jump.
    if (gone(t1)) currentPos = Viewport(t0.position);
    if (gone(t0)) currentPos = Viewport(t1.position);
    mv::Camera* camera = MainCamera();
    if (!overUi && camera) {
        // The minus signs move the camera against the fingers, so the scene seems to go along with
        // them.
        rig.Translate(-camera->transform().right() * dP.x * speed);
        rig.Translate(-camera->transform().up() * dP.y * speed);
    }
    lastDistance = currentDistance;
    currentDistance = glm::distance(t0.position, t1.position);
    // currentDistance still held the previous pinch's value until just now, so a step on this
    // frame would be a leap.
    if (!isZooming) {
        isZooming = true;  // the first frame of a pinch only takes the finger distance
        return;
    }
    // Spreading the fingers from 200 to 230 pixels in a frame of 0.02 seconds moves the rig 0.6
    // units forward.
    if (!overUi && camera)
        rig.Translate(camera->transform().forward() * (currentDistance - lastDistance) * engine().time().deltaTime());
}

void MouseOrbit::OrbitStep(bool overUi) {
    auto& input = engine().input();
    if (!overUi && input.touchCount() == 2) {
        const mv::Touch& t0 = input.GetTouch(0);
        const mv::Touch& t1 = input.GetTouch(1);
        const float now = glm::distance(t0.position, t1.position);
        // The earlier finger distance is rebuilt from the touches' own deltas, so this pinch needs
        // no stored state and no skipped first frame.
        const float before = glm::distance(t0.position - t0.deltaPosition, t1.position - t1.deltaPosition);
        // Scaled by moveCameraSpeed, so zooming is finer close up: at speed 1, spreading from 200
        // to 230 pixels shortens the distance by 3.
        distance += (now - before) * kPinchScale * moveCameraSpeed;
    }
    // With rotation off the rig is not placed at all, and the limits below wait as well; only the
    // pinch above has changed the distance.
    if (!enableRotation) return;

    mv::GameObject* pivot = target.get();
    if (!overUi) {
        if (input.touchCount() == 1 && pivot) {
            for (const auto& touch : input.touches()) {
                if (touch.phase != mv::TouchPhase::Moved) continue;
                x += input.GetAxis("Mouse X") * xSpeed * kDragScale;
                y -= input.GetAxis("Mouse Y") * ySpeed * kDragScale;
            }
        }
        if (PCBuild) {
            // Shift+Up and Shift+Down tilt the orbit instead (the keyboard step), and arrows
            // move the caret of a field being edited or scroll the page the keyboard is on.
            if (!input.GetKey("shift") && !engine().canvas().TypingInField() && !engine().canvas().keyboardScroll())
                distance -= input.GetAxis("Vertical") * moveCameraSpeed;
            // The press frame carries the jump from wherever the pointer was before, not a drag.
            if (input.GetMouseButton(0) && !input.GetMouseButtonDown(0) && pivot) {
                x += input.GetAxis("Mouse X") * xSpeed * kDragScale;
                const float my = input.GetAxis("Mouse Y");
                // Each flag blocks one direction only, so at a limit the orbit can still be
                // dragged back the other way.
                if ((my > 0 && yCanDecrease) || (my < 0 && yCanIncrease)) y -= my * ySpeed * kDragScale;
            }
        }
    }

    // Limited before the speed is derived from it, so the speed stays above zero and zooming
    // cannot get stuck.
    distance = std::clamp(distance, kMinDistance, kMaxDistance);
    // Makes zoom steps proportional to the distance: 2 at a distance of 48, 0.5 at 12.
    moveCameraSpeed = distance / 24.0f;
    y = ClampAngle(y, -90.0f, 90.0f);

    // A press left of xLimit holds the rig where it is until a press right of it.
    if (canRotate && pivot) {
        glm::quat r = mv::Euler(y, x, 0.0f);
        transform().setRotation(r);
        // Shifted sideways so the pivot shows in the middle of the view the panels leave free.
        const glm::vec2 shift = FramingOffset() * distance;
        // The offset is per unit of distance, so 0.1 at distance 20 shifts the rig by 2. The
        // -distance puts it behind the pivot along its own view direction.
        transform().setPosition(pivot->transform.position() + r * glm::vec3(shift.x, shift.y, -distance));
    }
}

// [Operations] ----------------------------------------------------------------------------------

float MouseOrbit::ClampAngle(float angle, float min, float max) {
    // Takes off a single turn at most, then clamps: with limits of -90 and 90, 370 becomes 10,
    // while 200 becomes 90.
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return std::clamp(angle, min, max);
}

void MouseOrbit::FocusFlight(FocusOrganele& organelle, mv::GameObject& receiver,
                             std::function<void(float)> updateDist) {
    freeLook = false;
    // Together with moving the pivot to the camera below, this makes the orbit begin where the
    // camera already is. The flight then carries the pivot to the organelle while the distance
    // grows, so there is no cut.
    distance = 0.0f;
    mv::Camera* camera = MainCamera();
    mv::GameObject* pivot = target.get();
    auto& tweens = engine().tweens();
    if (pivot && camera) pivot->transform.setPosition(camera->transform().position());
    // Takes back the camera's own free-look pitch, as in orbit mode the rig alone gives the
    // direction.
    if (camera)
        tweens.RotateLocal(camera->gameObject(), glm::vec3(0.0f), tweens.Motion(kFlightSeconds))
            .SetEase(mv::Ease::InOutQuad);
    if (pivot)
        tweens.Move(*pivot, organelle.transform().position(), tweens.Motion(kFlightSeconds))
            .SetEase(mv::Ease::InOutQuad);
    // The target distance is computed once, after freeLook was cleared, so the information panel
    // and the buttons already count as covers.
    tweens.Value(receiver, distance, FramedDistance(organelle), tweens.Motion(kFlightSeconds), std::move(updateDist))
        .SetEase(mv::Ease::InOutQuad);
}

glm::vec4 MouseOrbit::FreeViewRect() const {
    mv::Camera* camera = MainCamera();
    if (!camera) return glm::vec4(0.0f);
    const glm::vec4 view = camera->pixelRect();
    std::vector<glm::vec4> covers;
    auto add = [&](const mv::RectTransform* rect) {
        // Hidden covers do not count, unlike the two panels added further down.
        if (rect && rect->gameObject().activeInHierarchy()) covers.push_back(engine().canvas().ScreenRect(*rect));
    };
    for (const auto& cover : viewCovers) add(cover.get());
    // Shown with the focus (the buttons after a short delay): counted before they show, so
    // the framing does not move when they come in.
    if (!freeLook)
        for (const auto& panel : {infoPanel, moduleButtons})
            if (auto* rect = panel ? panel->GetComponent<mv::RectTransform>() : nullptr)
                covers.push_back(engine().canvas().ScreenRect(*rect));
    // The search for the largest free rectangle is repeated only when the view or a cover has
    // changed; OrbitStep asks for this rectangle on each placement.
    if (view == viewRect_ && covers == coverRects_) return freeRect_;
    viewRect_ = view;
    coverRects_ = covers;
    freeRect_ = LargestFreeRect(view, covers);
    return freeRect_;
}

float MouseOrbit::FramedDistance(FocusOrganele& organelle) const {
    mv::Camera* camera = MainCamera();
    if (!camera) return organelle.initialDist;
    // The organelle's extent around its pivot, from the volume that picks it (and its cut-open
    // model's): its own meshes, not the parts of the living cell that travel through it.
    const glm::vec3 centre = organelle.transform().position();
    float radius = 0.0f;
    // Both models count, so switching between the whole and the cut-open one needs no new framing.
    for (FocusOrganele* model : {&organelle, organelle.otherModel.get()}) {
        if (!model) continue;
        for (const auto* collider : model->gameObject().GetComponents<mv::Collider>()) {
            const mv::Bounds box = collider->bounds();
            for (int corner = 0; corner < 8; ++corner) {
                // The three bits of corner choose max or min on each axis: corner 5 is max x, min
                // y, max z.
                const glm::vec3 p{corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
                                  corner & 4 ? box.max.z : box.min.z};
                radius = std::max(radius, glm::distance(p, centre));
            }
        }
    }
    // Without a collider there is no size to fit, so the organelle's own set distance is used.
    if (radius <= 0.0f) return organelle.initialDist;
    return FrameInRect(FreeViewRect(), camera->pixelRect(), camera->fieldOfView, radius, organelle.initialDist)
        .distance;
}

glm::vec2 MouseOrbit::FramingOffset() const {
    mv::Camera* camera = MainCamera();
    if (!camera || freeLook) return glm::vec2(0.0f);
    // Only the offset is wanted here, so radius and distance are passed as 0.
    return FrameInRect(FreeViewRect(), camera->pixelRect(), camera->fieldOfView, 0.0f, 0.0f).offset;
}

void MouseOrbit::ChangeMovementMode() {
    // The credits cover the view, so the mode must not change beneath them.
    if (showCredits) return;
    ExplorerHost* host = manager.get();
    if (!freeLook) {
        if (auto* icon = movementModeIcon.get()) icon->sprite = eyeSprite;
        freeLook = true;
        if (host) {
            host->selection().Unfocus();
            host->CloseMenu();
        }
        HideInfo();
        LogScreen("FreeCameraMode");
        return;
    }
    FocusOrganele* last = host ? host->selection().lastFocused.get() : nullptr;
    // Nothing was focused before, so free look goes on and the icon stays as it is.
    if (!last) return;
    if (auto* icon = movementModeIcon.get()) icon->sprite = aimSprite;
    LogScreen("CameraLocked_" + GetName(last->id));
    // The selection is restored before the flight starts, so the rest of the explorer already has
    // its focus when the camera moves.
    host->selection().Refocus();
    FocusFlight(*last, gameObject(), [this](float v) { UpdateDist(v); });
}

void MouseOrbit::HideInfo() {
    HideOrganeleButtons();
    // With the panel gone the whole width of the view takes presses for rotating again.
    xLimit = 0.0f;
    infoOpened = false;
    if (auto* panel = infoPanel.get()) panel->SetActive(false);
}

void MouseOrbit::HideOrganeleButtons() {
    if (auto* buttons = moduleButtons.get()) buttons->SetActive(false);
    if (auto* icon = rulerBtnIcon.get()) icon->gameObject().SetActive(false);
    if (auto* icon = halfBtnIcon.get()) icon->gameObject().SetActive(false);
}

std::string MouseOrbit::GetName(ORGANELA id) {
    // These names become parts of the logged screen names, so changing one splits its records. Any
    // other id gives an empty string.
    switch (id) {
        case ORGANELA::MITOCONDRIA: return "Mitocondria";
        case ORGANELA::COMPLEXO_GOLGI: return "ComplexoGolgi";
        case ORGANELA::RETICULO_LISO: return "ReticuloLiso";
        case ORGANELA::RETICULO_RUGOSO: return "ReticuloRugoso";
        case ORGANELA::CENTRIOLO: return "Centriolo";
        case ORGANELA::RIBOSSOMO: return "Ribossomo";
        case ORGANELA::LISSOSOMO: return "Lisossomo";
        case ORGANELA::PEROXISSOMO: return "Peroxissomo";
        case ORGANELA::CITOESQUELETO: return "Citoesqueleto";
        case ORGANELA::MEMBRANA_PLASMATICA: return "MembranaPlasmatica";
        case ORGANELA::NUCLEO: return "Nucleo";
        case ORGANELA::NUCLEOLO: return "Nucleolo";
        case ORGANELA::CROMOSSOMO: return "Cromossomo";
        default: return {};
    }
}

// [Helpers] -------------------------------------------------------------------------------------

mv::Camera* MouseOrbit::MainCamera() const { return mv::Camera::main(engine()); }

glm::vec3 MouseOrbit::Viewport(glm::vec2 pixels) const { return ViewportOf(MainCamera(), pixels); }

FocusOrganele* MouseOrbit::Focused() const {
    ExplorerHost* host = manager.get();
    // Null both without a host and with nothing focused; callers cannot tell the two apart.
    return host ? host->selection().focused.get() : nullptr;
}

}  // namespace moravel
