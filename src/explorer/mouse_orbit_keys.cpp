// MouseOrbit, keyboard side: the explorer worked without a pointer. Keys a field being edited
// or a focused control takes are left to the UI.
#include "explorer/explorer_host.h"
#include "explorer/focus_organele.h"
#include "explorer/mouse_orbit.h"
#include "explorer/selection.h"
#include "platform/core/time.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"

namespace moravel {

void MouseOrbit::KeyboardStep() {
    const auto& input = engine().input();
    mv::Canvas& canvas = engine().canvas();
    if (canvas.TypingInField()) return;
    const bool shift = input.GetKey("shift");

    if (input.GetKeyDown("o")) FocusNextOrganelle(shift ? -1 : 1);
    if (input.GetKeyDown("return") && !canvas.KeyTaken("return") && Focused() && moduleButtons &&
        moduleButtons->activeInHierarchy())
        if (ExplorerHost* host = manager.get()) host->OpenContent();

    if (freeLook) return;  // there the arrows fly the camera
    const float dt = engine().time().deltaTime();
    const float yaw = (input.GetKey("right") ? 1.0f : 0.0f) - (input.GetKey("left") ? 1.0f : 0.0f);
    const float pitch = shift ? (input.GetKey("up") ? 1.0f : 0.0f) - (input.GetKey("down") ? 1.0f : 0.0f) : 0.0f;
    const float zoom = (input.GetKey("plus") ? 1.0f : 0.0f) - (input.GetKey("minus") ? 1.0f : 0.0f);
    if (yaw != 0.0f || pitch != 0.0f) {
        canRotate = true;  // a press on the menu side no longer holds the view
        x += yaw * kKeyYawSpeed * dt;
        y += pitch * kKeyPitchSpeed * dt;
    }
    distance -= zoom * moveCameraSpeed;  // the same step as the up and down arrows
}

// The same path a tap on the organelle takes, through the menu's organelle rows (which cut
// the nucleus open for the parts inside it).
void MouseOrbit::FocusNextOrganelle(int direction) {
    const int count = static_cast<int>(organelles.size());
    if (count <= 1) return;
    FocusOrganele* now = Focused();
    int at = now ? static_cast<int>(now->id) : (direction > 0 ? 0 : 1);
    for (int step = 0; step < count; ++step) {
        at = ((at - 1 + direction) % (count - 1) + (count - 1)) % (count - 1) + 1;  // 1 … count − 1
        if (organelles[at].get()) {
            engine().canvas().LeaveControls();  // Return now opens the organelle's content
            SelectedOrganelle(static_cast<ORGANELA>(at));
            return;
        }
    }
}

}  // namespace moravel
