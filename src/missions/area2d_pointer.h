// Pointer notifications for the objects of a mission's 2D area. The scene's pointer events
// cast from the main camera only; the 2D area is seen through its own orthographic camera,
// so this component casts through that camera and calls the same hooks (enter, leave,
// press, release, release over the same object) on the 2D objects' components.
#pragma once

#include "platform/core/object.h"

#include <glm/glm.hpp>

namespace mv {
class Camera;
class Collider;
}  // namespace mv

namespace moravel {

// The layer of everything drawn and picked in a 2D area: the main camera leaves it out.
inline constexpr int kArea2DLayer = 8;

class Area2DPointer : public mv::Component {
public:
    mv::Ref<mv::Camera> cam;
    mv::Ref<mv::GameObject> area2D;
    // When above 0, the camera's orthographic size grows on narrow screens so that at least
    // this many units stay visible across (and never below minHalfHeight units of half height:
    // a layout made for an upright screen stays whole on a squarer one).
    float fitWidth = 0.0f;
    float minHalfHeight = 5.0f;
    // When above 0, on screens narrower than this aspect the orthographic size that the
    // mission sets (its zooms included) grows so that this many times it stays visible across.
    float fitAspect = 0.0f;
    // With fitAspect: the least that size grows by (a layout made for an upright screen stays
    // whole on a squarer one).
    float minGrowth = 1.0f;

    void Update() override;
    void LateUpdate() override;

    // The pointer's point in `space`'s local coordinates at local depth z, through `camera`.
    static glm::vec3 PointerIn(mv::Engine& engine, const mv::Camera& camera, const mv::GameObject& space, float z);

private:
    mv::Ref<mv::Collider> hovered_, pressed_;
    float setSize_ = 0.0f, shownSize_ = -1.0f;  // the mission's size and the one applied to it
};

}  // namespace moravel
