/*
 * Finds a screen point where the pointer meets a given object first. The object's active colliders
 * are projected to a box on the screen, and points in it are tried from the centre outwards until
 * one reaches the object or a child. If none does, the first thing met instead is named in the
 * failure.
 */
#include "app/scenario_aim.h"

#include "app/scenario_probe.h"
#include "platform/engine.h"
#include "platform/input/pointer_events.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"

#include <algorithm>
#include <vector>

namespace moravel {

namespace {

// Points per side of the grid laid over the object's projected bounds.
constexpr int kGrid = 9;

// Parents are added before their children, so the front entry is the object's own collider if it
// has an enabled one. An inactive or destroyed object ends its whole branch.
void CollectColliders(const mv::GameObject& object, std::vector<const mv::Collider*>& out) {
    if (!object.activeInHierarchy() || object.destroyed()) return;
    for (auto* c : object.GetComponents<mv::Collider>())
        if (c->enabled) out.push_back(c);
    for (auto& child : object.transform.children()) CollectColliders(*child, out);
}

// Climbs from the hit towards the root, so a hit on a child counts; a null hit gives false.
bool WithinObject(const mv::GameObject* hit, const mv::GameObject& object) {
    for (; hit; hit = hit->transform.parent())
        if (hit == &object) return true;
    return false;
}

// What the pointer meets at a screen point: a widget, a collider's object, or nothing.
const mv::GameObject* FirstReached(mv::Engine& engine, const mv::Camera& camera, glm::vec2 p) {
    // Widgets are asked first, so one lying over a collider hides it from the ray.
    if (const mv::GameObject* widget = engine.canvas().WidgetAt(p)) return widget;
    mv::RaycastHit hit;
    if (engine.physics().Raycast(camera.ScreenPointToRay({p.x, p.y, 0.0f}), engine.pointer().maxDistance, hit,
                                 camera.cullingMask))
        return &hit.collider->gameObject();
    return nullptr;
}

}  // namespace

Aim AimAt(mv::Engine& engine, const mv::GameObject& object) {
    std::vector<const mv::Collider*> colliders;
    CollectColliders(object, colliders);
    // Objects of an overlay's layer are aimed at through the camera that draws them.
    auto* camera = colliders.empty() ? nullptr : CameraDrawing(engine, colliders.front()->layer);
    if (!camera) camera = mv::Camera::main(engine);
    if (colliders.empty() || !camera) {
        // This point is not tested for cover, unlike those below.
        if (auto point = ScreenPointOf(engine, object)) return {point, ""};
        return {std::nullopt, "not on screen: " + object.name};
    }

    // The projected bounds, clipped to the camera's part of the screen.
    glm::vec4 view = camera->pixelRect();
    // The box starts inside out, so the first corner in front of the camera sets both ends.
    glm::vec2 lo(view.x + view.z, view.y + view.w), hi(view.x, view.y);
    glm::vec3 centre(0.0f);
    for (const auto* c : colliders) {
        mv::Bounds b = c->bounds();
        centre += b.center() / float(colliders.size());
        for (int corner = 0; corner < 8; ++corner) {
            // The three bits pick max or min per axis: corner 5 is max x, min y, max z.
            glm::vec3 world(corner & 1 ? b.max.x : b.min.x, corner & 2 ? b.max.y : b.min.y,
                            corner & 4 ? b.max.z : b.min.z);
            glm::vec3 s = camera->WorldToScreenPoint(world);
            if (s.z <= 0) continue;
            lo = glm::min(lo, glm::vec2(s));
            hi = glm::max(hi, glm::vec2(s));
        }
    }
    lo = glm::max(lo, glm::vec2(view.x, view.y));
    hi = glm::min(hi, glm::vec2(view.x + view.z, view.y + view.w));
    // With every corner behind the camera the box is still inside out and ends here.
    if (lo.x > hi.x || lo.y > hi.y) return {std::nullopt, "not on screen: " + object.name};

    glm::vec3 c = camera->WorldToScreenPoint(centre);
    glm::vec2 middle = c.z > 0 ? glm::clamp(glm::vec2(c), lo, hi) : (lo + hi) * 0.5f;
    std::vector<glm::vec2> points{middle};
    // The half step samples cell centres, from 1/18 to 17/18 of each side.
    for (int i = 0; i < kGrid; ++i)
        for (int j = 0; j < kGrid; ++j)
            points.push_back(glm::mix(lo, hi, glm::vec2((i + 0.5f) / kGrid, (j + 0.5f) / kGrid)));
    // Sorting starts after the first entry, so the middle is tried first; ties keep their grid
    // order.
    std::stable_sort(points.begin() + 1, points.end(),
                     [&](glm::vec2 a, glm::vec2 b) { return glm::distance(a, middle) < glm::distance(b, middle); });

    const mv::GameObject* cover = nullptr;
    for (glm::vec2 p : points) {
        const mv::GameObject* reached = FirstReached(engine, *camera, p);
        if (WithinObject(reached, object)) return {p, ""};
        // Points that meet nothing leave this null, so it names the obstacle found nearest the
        // middle.
        if (!cover) cover = reached;
    }
    if (!cover) return {std::nullopt, object.name + " is not reached by any ray from the camera"};
    return {std::nullopt, object.name + " is covered by " + cover->name};
}

}  // namespace moravel
