/*
 * A press stores the pointer position and the release measures from it to tell a tap from a drag.
 * A tap makes this the scene's focused organelle, shows its information and starts the camera
 * flight, whose tween calls back into UpdateDist to pass each new distance to the orbit script.
 * The remaining methods switch renderers and colliders, for the measures or to swap this model for
 * its pair.
 */
#include "explorer/legacy/focus_organele_old_version.h"

#include "explorer/legacy/manager_old_version.h"
#include "explorer/legacy/mouse_orbit_old_version.h"
#include "explorer/renderer_switch.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/io/device.h"
#include "platform/physics/collider.h"

namespace moravel {

bool FocusOrganeleOldVersion::Touchscreen() const { return engine().device().deviceClass != mv::DeviceClass::Desktop; }

void FocusOrganeleOldVersion::OnPointerDown() {
    auto& input = engine().input();
    MouseOrbitOldVersion* orbit = MouseOrbitScript.get();
    if (orbit && orbit->showCredits) return;
    if (Touchscreen() && input.touchCount() != 1) return;
    mouseDownPos = glm::vec3(input.mousePosition(), 0.0f);
}

void FocusOrganeleOldVersion::OnPointerUpAsButton() {
    auto& input = engine().input();
    MouseOrbitOldVersion* orbit = MouseOrbitScript.get();
    ManagerOldVersion* scene = manager.get();
    if (!orbit || !scene || orbit->showCredits) return;
    // The limit itself still counts as a tap: a release 10 pixels away passes, one 10.5 pixels
    // away is a drag.
    if (!Touchscreen() || input.touchCount() == 1)
        if (glm::distance(glm::vec3(input.mousePosition(), 0.0f), mouseDownPos) > kMaxTapPixels) return;
    if (Touchscreen() && input.touchCount() != 1) return;

    // The organelle already in focus needs no second flight, so a repeated tap at most shows the
    // information again.
    if (scene->objFocused.get() == this) {
        if (!orbit->showFullscreenBtn) orbit->ShowInfo(id);
        return;
    }
    scene->objFocused = ref<FocusOrganeleOldVersion>();
    orbit->ShowInfo(id);
    orbit->FocusFlight(transform().position(), initialDist, gameObject(), [this](float v) { UpdateDist(v); });
}

void FocusOrganeleOldVersion::UpdateDist(float v) {
    if (auto* orbit = MouseOrbitScript.get()) orbit->UpdateDist(v);
}

bool FocusOrganeleOldVersion::MeasuresShown() const {
    // The first mark that still exists answers for the whole list.
    for (const auto& mark : measureObjects)
        if (auto* object = mark.get()) return RenderersShown(*object);
    return false;
}

void FocusOrganeleOldVersion::ToggleMeasures() {
    // Each mark flips from its own state, so marks that start out different stay different.
    for (const auto& mark : measureObjects)
        if (auto* object = mark.get()) SetRenderersShown(*object, !RenderersShown(*object));
}

void FocusOrganeleOldVersion::SetShown(bool shown, bool switchCollider) {
    SetRenderersShown(gameObject(), shown);
    if (switchCollider)
        for (auto* collider : gameObject().GetComponents<mv::Collider>()) collider->enabled = shown;
}

void FocusOrganeleOldVersion::ShowOtherModel() {
    FocusOrganeleOldVersion* other = otherModel.get();
    if (!other) return;
    // Focus moves along with the visible model, so the next tap on the pair counts as a repeat and
    // starts no new flight.
    if (ManagerOldVersion* scene = manager.get()) scene->objFocused = otherModel;
    SetShown(false, !thisColliderIsAlwaysEnabled);
    other->SetShown(true, !otherModelColliderIsAlwaysEnabled);
}

}  // namespace moravel
