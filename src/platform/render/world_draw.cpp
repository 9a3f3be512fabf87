#include "platform/render/world_draw.h"

#include "platform/backend/backend.h"
#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/scene_walk.h"
#include "platform/ui/text_mesh.h"

#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>

namespace mv {

namespace {

bool InMask(int layer, int mask) { return layer >= 0 && layer < 32 && (mask & (1 << layer)) != 0; }

// Frustum planes (inward normals) of a clip matrix with −w ≤ x, y, z ≤ w.
std::array<glm::vec4, 6> FrustumPlanes(const glm::mat4& clip) {
    glm::vec4 r0 = glm::row(clip, 0), r1 = glm::row(clip, 1), r2 = glm::row(clip, 2), r3 = glm::row(clip, 3);
    return {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
}

bool BoxVisible(const std::array<glm::vec4, 6>& planes, const Bounds& b) {
    for (const glm::vec4& p : planes) {
        // The box corner furthest along the plane normal.
        glm::vec3 corner(p.x >= 0 ? b.max.x : b.min.x, p.y >= 0 ? b.max.y : b.min.y, p.z >= 0 ? b.max.z : b.min.z);
        if (glm::dot(glm::vec3(p), corner) + p.w < 0.0f) return false;
    }
    return true;
}

DrawCamera Gather(Camera& cam, const std::vector<MeshRenderer*>& renderers, const std::vector<TextMesh*>& texts) {
    DrawCamera out;
    // OpenGL eye space looks down −z: flipping z turns the left-handed engine view into it,
    // and the right-handed projection undoes the flip, so clip space is unchanged.
    const glm::mat4 flipZ = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
    glm::mat4 view = cam.worldToCameraMatrix();
    glm::mat4 projection = cam.projectionMatrix();
    out.view = flipZ * view;
    out.projection = projection * flipZ;
    out.eye = cam.transform().position();
    glm::vec2 screen = glm::vec2(cam.engine().backend().ScreenSize());
    glm::vec4 px = cam.pixelRect();
    out.viewport = screen.x > 0 && screen.y > 0 ? glm::vec4(px.x / screen.x, px.y / screen.y, px.z / screen.x, px.w / screen.y)
                                                : cam.rect;
    out.clearColor = cam.backgroundColor;
    out.clearColorBuffer = cam.clearFlags == CameraClearFlags::Skybox || cam.clearFlags == CameraClearFlags::SolidColor;
    out.depth = cam.depth;

    auto planes = FrustumPlanes(projection * view);
    for (MeshRenderer* r : renderers) {
        if (!r->mesh || !InMask(r->layer, cam.cullingMask) || !BoxVisible(planes, r->bounds())) continue;
        DrawMesh m;
        m.mesh = r->mesh;
        m.model = r->transform().localToWorld();
        if (r->material) {
            m.color = r->material->color;
            m.texture = r->material->texture;
            m.unlit = r->material->unlit;
        }
        out.meshes.push_back(std::move(m));
    }
    for (TextMesh* t : texts) {
        if (t->text.empty() || !InMask(t->layer, cam.cullingMask)) continue;
        glm::vec3 p = t->transform().position();
        if (!BoxVisible(planes, {p, p})) continue;
        out.texts.push_back({t->text, t->transform().localToWorld(), t->color, t->characterSize, t->fontSize, t->anchor});
    }
    return out;
}

}  // namespace

void BuildWorldDrawList(Engine& engine, DrawList& list) {
    list.screen = engine.backend().ScreenSize();
    std::vector<Camera*> cameras;
    std::vector<MeshRenderer*> renderers;
    std::vector<TextMesh*> texts;
    Light* light = nullptr;
    RenderSettings* settings = nullptr;
    WalkActiveObjects(engine, [&](GameObject& o) {
        for (auto& c : o.components()) {
            if (!c->enabled) continue;
            Component* raw = c.get();
            if (auto* cam = dynamic_cast<Camera*>(raw)) cameras.push_back(cam);
            else if (auto* r = dynamic_cast<MeshRenderer*>(raw)) renderers.push_back(r);
            else if (auto* t = dynamic_cast<TextMesh*>(raw)) texts.push_back(t);
            else if (auto* l = dynamic_cast<Light*>(raw)) light = light ? light : l;
            else if (auto* s = dynamic_cast<RenderSettings*>(raw)) settings = settings ? settings : s;
        }
        return true;
    });
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });

    list.cameras.clear();
    for (Camera* cam : cameras)
        if (cam->pixelRect().z > 0 && cam->pixelRect().w > 0) list.cameras.push_back(Gather(*cam, renderers, texts));

    DrawLight l;
    if (light) {
        l.direction = light->transform().forward();
        l.color = light->color;
        l.intensity = light->intensity;
    } else {
        l.intensity = 0.0f;  // no light in the scene: ambient only
    }
    if (settings) l.ambient = settings->ambientLight;
    list.light = l;
}

}  // namespace mv
