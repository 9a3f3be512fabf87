/*
 * Turns a press and release on an organelle into a focus request, and switches its measures and
 * paired model. OnPointerDown arms the tap, OnPointerUp checks it, and both public focus calls end
 * in Focus. That method records the organelle in the host's selection, shows its information and
 * starts the orbit's flight, whose progress returns through UpdateDist. The host and orbit
 * references are tested before use, since either may be unset.
 */
#include "explorer/focus_organele.h"

#include "explorer/explorer_host.h"
#include "explorer/mouse_orbit.h"
#include "explorer/renderer_switch.h"
#include "explorer/selection.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/io/device.h"
#include "platform/physics/collider.h"

namespace moravel {

namespace {

bool Touchscreen(mv::Engine& engine) { return engine.device().deviceClass != mv::DeviceClass::Desktop; }

}  // namespace

// [Tap detection] -------------------------------------------------------------------------------

void FocusOrganele::OnPointerDown() {
    auto& input = engine().input();
    MouseOrbit* orbit = MouseOrbitScript.get();
    if (orbit && orbit->showCredits) return;
    if (input.IsPointerOverUI()) return;
    // With a second finger down the gesture is not taken as a tap.
    if (Touchscreen(engine()) && input.touchCount() != 1) return;
    mouseDownPos = glm::vec3(input.mousePosition(), 0.0f);
    pressed = true;
}

// A tap is a press on this organelle and a release within the tap tolerance, whatever lies
// under the pointer at the release: the camera may have moved in between.
void FocusOrganele::OnPointerUp() {
    auto& input = engine().input();
    if (!pressed) return;
    // Disarmed before the remaining checks, so a rejected release cannot leave an old press
    // waiting for the next one.
    pressed = false;
    if (input.IsPointerOverUI()) return;
    if (glm::distance(glm::vec3(input.mousePosition(), 0.0f), mouseDownPos) > kMaxTapPixels) return;
    FocusThisOrganele();
}

// [Focusing] ------------------------------------------------------------------------------------

void FocusOrganele::FocusThisOrganele() { Focus(idModule); }

void FocusOrganele::FocusThisOrganeleWithIndex(int index) { Focus(index); }

void FocusOrganele::Focus(int module) {
    ExplorerHost* host = manager.get();
    MouseOrbit* orbit = MouseOrbitScript.get();
    // Comes before the early returns, so the menu closes even when no focus follows.
    if (host) host->CloseMenu();
    if (orbit && orbit->showCredits) return;
    if (Touchscreen(engine()) && engine().input().touchCount() != 1) return;
    if (!orbit) return;
    // Already focused: only the information is refreshed, which lets another module index be shown
    // without repeating the flight.
    if (host && host->selection().focused.get() == this) {
        orbit->ShowInfo(id, module);
        return;
    }
    if (host) host->selection().Focus(ref<FocusOrganele>(), initialDist);
    orbit->ShowInfo(id, module);
    orbit->FocusFlight(*this, gameObject(), [this](float v) { UpdateDist(v); });
}

void FocusOrganele::UpdateDist(float v) {
    if (auto* orbit = MouseOrbitScript.get()) orbit->UpdateDist(v);
}

// [Measures and paired model] -------------------------------------------------------------------

bool FocusOrganele::MeasuresShown() const {
    // The first mark that still resolves answers for the whole group.
    for (const auto& mark : measureObjects)
        if (auto* object = mark.get()) return RenderersShown(*object);
    return false;
}

void FocusOrganele::ToggleMeasures() {
    for (const auto& mark : measureObjects)
        if (auto* object = mark.get()) SetRenderersShown(*object, !RenderersShown(*object));
}

void FocusOrganele::SetShown(bool shown, bool switchCollider) {
    SetRenderersShown(gameObject(), shown);
    if (switchCollider)
        for (auto* collider : gameObject().GetComponents<mv::Collider>()) collider->enabled = shown;
}

void FocusOrganele::ShowOtherModel() {
    if (FocusOrganele* other = otherModel.get()) {
        // The selection moves to the paired model before the renderers swap. Each model's
        // colliders follow its visibility unless its own flag keeps them as they are.
        if (ExplorerHost* host = manager.get()) host->selection().Replace(otherModel);
        SetShown(false, !thisColliderIsAlwaysEnabled);
        other->SetShown(true, !otherModelColliderIsAlwaysEnabled);
    }
    // Runs with or without a paired model; each call flips the chromosomes' active state.
    if (id == ORGANELA::NUCLEO)
        if (auto* chromosomes = chromossomesFromNucleous.get()) chromosomes->SetActive(!chromosomes->activeSelf());
}

}  // namespace moravel
