#include "missions/area2d_pointer.h"

#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/input/pointer_events.h"
#include "platform/physics/physics.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"

#include <algorithm>

namespace moravel {

namespace {

void Send(mv::Collider* c, void (mv::Component::*hook)()) {
    if (c) mv::SendPointerEvent(&c->gameObject(), hook);
}

// Half the pick area a finger needs, in canvas units (48 dp on the smallest screens).
constexpr float kPickReach = 48.0f;

// The piece a press just beside small pieces means: the solid collider of the 2D layer
// whose drawn rectangle, or the circle of `reach` pixels round its centre, holds `p`,
// nearest first. Trigger zones are not pieces to pick.
mv::Collider* NearestPiece(mv::Engine& engine, const mv::Camera& camera, glm::vec2 p, float reach) {
    mv::Collider* best = nullptr;
    float bestDistance = 0.0f;
    engine.scenes().ForEachActiveComponent<mv::Collider>([&](mv::Collider& c) {
        if (!c.enabled || c.isTrigger || c.layer != kArea2DLayer) return;
        mv::Bounds b = c.bounds();
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (int corner = 0; corner < 8; ++corner) {
            glm::vec3 s = camera.WorldToScreenPoint(
                {corner & 1 ? b.max.x : b.min.x, corner & 2 ? b.max.y : b.min.y, corner & 4 ? b.max.z : b.min.z});
            lo = glm::min(lo, glm::vec2(s));
            hi = glm::max(hi, glm::vec2(s));
        }
        glm::vec2 centre = (lo + hi) * 0.5f;
        float toRect = glm::length(glm::max(glm::max(lo - p, p - hi), glm::vec2(0.0f)));
        float toCentre = glm::distance(p, centre);
        if (toRect > 0.0f && toCentre > reach) return;
        if (!best || toCentre < bestDistance) {
            best = &c;
            bestDistance = toCentre;
        }
    });
    return best;
}

}  // namespace

glm::vec3 Area2DPointer::PointerIn(mv::Engine& engine, const mv::Camera& camera, const mv::GameObject& space, float z) {
    glm::vec2 p = engine.input().mousePosition();
    // Depth along the camera: the plane of local z in `space` (which faces the camera).
    glm::vec3 planePoint = space.transform.TransformPoint({0, 0, z});
    float depth = glm::dot(planePoint - camera.transform().position(), camera.transform().forward());
    glm::vec3 world = camera.ScreenToWorldPoint({p.x, p.y, depth});
    glm::vec3 local = space.transform.InverseTransformPoint(world);
    local.z = z;
    return local;
}

// After the tweens, so that a zoom in progress is fitted in the frame it is drawn.
void Area2DPointer::LateUpdate() {
    auto* camera = cam.get();
    if (!camera || fitAspect <= 0.0f) return;
    if (camera->orthographicSize != shownSize_) setSize_ = camera->orthographicSize;  // the mission set a new one
    shownSize_ = setSize_ * std::max(minGrowth, fitAspect / std::max(camera->aspect(), 0.1f));
    camera->orthographicSize = shownSize_;
}

void Area2DPointer::Update() {
    auto* camera = cam.get();
    auto* area = area2D.get();
    auto& input = engine().input();
    if (camera && fitWidth > 0.0f)
        camera->orthographicSize = std::max(minHalfHeight, fitWidth * 0.5f / std::max(camera->aspect(), 0.1f));
    mv::Collider* hit = nullptr;
    if (camera && camera->isActiveAndEnabled() && area && area->activeInHierarchy() && !input.IsPointerOverUI()) {
        glm::vec2 p = input.mousePosition();
        mv::RaycastHit h;
        if (engine().physics().Raycast(camera->ScreenPointToRay({p.x, p.y, 0.0f}), 1000.0f, h, 1 << kArea2DLayer))
            hit = h.collider;
        else
            hit = NearestPiece(engine(), *camera, p, kPickReach * engine().canvas().scaleFactor());
    }
    mv::Collider* before = hovered_.get();
    if (hit != before) {
        hovered_ = mv::Ref<mv::Collider>(hit);
        Send(before, &mv::Component::OnPointerExit);
        Send(hit, &mv::Component::OnPointerEnter);
    }
    if (input.GetMouseButtonDown(0)) {
        pressed_ = mv::Ref<mv::Collider>(hit);
        Send(hit, &mv::Component::OnPointerDown);
    }
    if (input.GetMouseButtonUp(0)) {
        mv::Collider* pressed = pressed_.get();
        pressed_ = mv::Ref<mv::Collider>();
        Send(pressed, &mv::Component::OnPointerUp);
        if (pressed && pressed == hit) Send(pressed, &mv::Component::OnPointerUpAsButton);
    }
}

}  // namespace moravel
