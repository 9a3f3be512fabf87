// An object that works as a button through its pointer hooks (a widget whose components
// answer OnPointerUpAsButton, or a 3D object with a collider), made reachable by the
// keyboard as well: Tab visits it (a 3D one among the loose controls, where its collider is
// on screen) and Return or Space gives it the press, release and release-over-the-object a
// tap gives it. The pointer keeps reaching it as before; it takes no tint.
#pragma once

#include "platform/ui/selectable.h"

namespace mv {

class Camera;

class TapControl : public Selectable {
public:
    Ref<Camera> camera;  // for a 3D object: the camera that draws it; the main camera when empty

    void Awake() override {}  // no target graphic: the object's own components colour it

    // For a 3D object, pixels from the bottom-left: the screen box of its colliders (of what
    // it draws, without one); width 0 when it has neither, or one behind the camera.
    glm::vec4 ScreenRect() const;

protected:
    void OnSubmit(Canvas& canvas) override;
};

}  // namespace mv
