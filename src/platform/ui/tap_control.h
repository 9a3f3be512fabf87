// An object that works as a button through its pointer hooks (a widget whose components
// answer OnPointerUpAsButton, or a 3D object with a collider), made reachable by the
// keyboard as well: Tab visits it (a 3D one among the loose controls, where its collider is
// on screen) and Return or Space gives it the press, release and release-over-the-object a
// tap gives it. The pointer keeps reaching it as before; it takes no tint.
#pragma once

#include "platform/ui/selectable.h"

#include <vector>

namespace mv {

class Camera;
struct Bounds;

class TapControl : public Selectable {
public:
    Ref<Camera> camera;  // for a 3D object: the camera that draws it; the main camera when empty

    void Awake() override {}  // no target graphic: the object's own components colour it

    // For a 3D object, pixels from the bottom-left: the screen box of its colliders (of what
    // it draws, without one); width 0 when it has neither, or one behind the camera. A
    // control standing for something drawn by its children measures that instead.
    virtual glm::vec4 ScreenRect() const;

    // The screen box of world boxes seen through `camera`; width 0 when one is behind it.
    static glm::vec4 ScreenBox(const Camera& camera, const std::vector<Bounds>& boxes);

protected:
    void OnSubmit(Canvas& canvas) override;
};

}  // namespace mv
