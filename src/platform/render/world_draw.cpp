// Sections: [Culling] · [The objects of interest] · [One frame]
#include "platform/render/world_draw.h"

#include "platform/backend/backend.h"
#include "platform/core/scene_manager.h"
#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/ui/text_mesh.h"

#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace mv {

namespace {

// [Culling] ------------------------------------------------------------------------------------

bool InMask(int layer, int mask) { return layer >= 0 && layer < 32 && (mask & (1 << layer)) != 0; }

// Frustum planes (inward normals) of a clip matrix with −w ≤ x, y, z ≤ w.
std::array<glm::vec4, 6> FrustumPlanes(const glm::mat4& clip) {
    // Clip x is the dot product of row 0 with the position and clip w that of row 3, so −w ≤ x
    // becomes dot(r3 + r0, position) ≥ 0; the other five follow alike. The planes are not
    // normalized: only the sign of a distance may be used.
    glm::vec4 r0 = glm::row(clip, 0), r1 = glm::row(clip, 1), r2 = glm::row(clip, 2), r3 = glm::row(clip, 3);
    return {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
}

// May keep a box that lies outside near an edge of the frustum, since each plane is tested alone,
// but drops none that reaches into it.
bool BoxVisible(const std::array<glm::vec4, 6>& planes, const glm::vec3& min, const glm::vec3& max) {
    for (const glm::vec4& p : planes) {
        // The box corner furthest along the plane normal.
        glm::vec3 corner(p.x >= 0 ? max.x : min.x, p.y >= 0 ? max.y : min.y, p.z >= 0 ? max.z : min.z);
        if (glm::dot(glm::vec3(p), corner) + p.w < 0.0f) return false;
    }
    return true;
}

// The world box MeshRenderer::bounds() gives, from the mesh's bounds and the model matrix
// (worked out the same way, so that culling does not change).
void WorldBox(const glm::mat4& m, const glm::vec3& lo, const glm::vec3& hi, glm::vec3& min, glm::vec3& max) {
    glm::vec3 c = glm::vec3(m * glm::vec4((lo + hi) * 0.5f, 1.0f));
    glm::vec3 half = (hi - lo) * 0.5f;
    glm::vec3 extent(0.0f);
    // Each model axis adds its absolute reach. A quarter turn about z takes half sizes (2, 1, 0)
    // to 2·(0, 1, 0) + 1·(1, 0, 0) = (1, 2, 0).
    for (int i = 0; i < 3; ++i) extent += glm::abs(glm::vec3(glm::column(m, i))) * half[i];
    min = c - extent;
    max = c + extent;
}

// Overwrites the element at `used` (or appends one) so that its strings keep their storage.
template <class T>
T& Next(std::vector<T>& items, size_t& used) {
    // A reused element still holds its old values, so the caller must write the fields it fills on
    // every path and cut the vector to `used` at the end.
    if (used == items.size()) items.emplace_back();
    return items[used++];
}

// [The objects of interest] ---------------------------------------------------------------------

void CollectDrawn(const SceneManager& scenes, const HierarchyIndex::Mark& mark) {
    // Keep these types in step with the casts in WorldDraw::Refresh: a type missing here is found
    // there only on objects marked for another component.
    scenes.ForEachComponent<Camera>([&](Camera& c) { mark(c.gameObject()); });
    scenes.ForEachComponent<MeshRenderer>([&](MeshRenderer& c) { mark(c.gameObject()); });
    scenes.ForEachComponent<TextMesh>([&](TextMesh& c) { mark(c.gameObject()); });
    scenes.ForEachComponent<Light>([&](Light& c) { mark(c.gameObject()); });
    scenes.ForEachComponent<RenderSettings>([&](RenderSettings& c) { mark(c.gameObject()); });
}

}  // namespace

WorldDraw::WorldDraw(Engine& engine) : engine_(engine), index_(CollectDrawn) {}

void WorldDraw::Refresh() {
    // While the index reports no change, the parts stay, and with them the mesh bounds cached by
    // Place. A rebuild drops those bounds, and Place works them out again.
    if (!index_.Refresh(engine_.scenes())) return;
    parts_.clear();
    firstPart_.clear();
    for (const HierarchyIndex::Node& n : index_.nodes()) {
        firstPart_.push_back(static_cast<uint32_t>(parts_.size()));
        for (const auto& c : n.object->components()) {
            Component* raw = c.get();
            // One kind per component, tried in this order.
            if (dynamic_cast<Camera*>(raw)) parts_.push_back({raw, Kind::Camera});
            else if (dynamic_cast<MeshRenderer*>(raw)) parts_.push_back({raw, Kind::Renderer});
            else if (dynamic_cast<TextMesh*>(raw)) parts_.push_back({raw, Kind::Text});
            else if (dynamic_cast<Light*>(raw)) parts_.push_back({raw, Kind::Light});
            else if (dynamic_cast<RenderSettings*>(raw)) parts_.push_back({raw, Kind::Settings});
        }
    }
    // The closing entry lets Build read firstPart_[node + 1] for the last node too. Nodes with 2,
    // 0 and 1 parts give 0, 2, 2, 3.
    firstPart_.push_back(static_cast<uint32_t>(parts_.size()));
}

// [One frame] ------------------------------------------------------------------------------------

void WorldDraw::Place(Part& part) {
    auto& r = static_cast<MeshRenderer&>(*part.component);
    if (!r.mesh) return;  // draws nothing, whatever the camera
    Placed& placed = renderers_.emplace_back();
    placed.component = &r;
    placed.model = r.transform().localToWorld();
    // Without positions there is nothing to cache, so the renderer is asked for its world box
    // every frame.
    if (r.mesh->positions.empty()) {
        Bounds b = r.bounds();
        placed.min = b.min;
        placed.max = b.max;
        return;
    }
    const Mesh& mesh = *r.mesh;
    // Neither owner before the other means the same control block. The weak_ptr keeps that block
    // from being freed, so a new mesh at an old address is not mistaken for the one measured. The
    // version catches edits to the same mesh.
    bool known = !part.mesh.owner_before(r.mesh) && !r.mesh.owner_before(part.mesh) && !part.mesh.expired() &&
                 part.version == mesh.version;
    if (!known) {
        part.mesh = r.mesh;
        part.version = mesh.version;
        part.lo = mesh.boundsMin();
        part.hi = mesh.boundsMax();
    }
    WorldBox(placed.model, part.lo, part.hi, placed.min, placed.max);
}

// Reads renderers_ and texts_, so Build must have placed the whole frame before the first camera
// gathers.
void WorldDraw::Gather(Camera& cam, const glm::vec4& px, DrawCamera& out) const {
    // OpenGL eye space looks down −z: flipping z turns the left-handed engine view into it,
    // and the right-handed projection undoes the flip, so clip space is unchanged.
    const glm::mat4 flipZ = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
    glm::mat4 view = cam.worldToCameraMatrix();
    glm::mat4 projection = cam.projectionMatrix();
    out.view = flipZ * view;
    out.projection = projection * flipZ;
    out.eye = cam.transform().position();
    glm::vec2 screen = glm::vec2(engine_.backend().ScreenSize());
    // Pixels to 0..1: (400, 0, 400, 600) on an 800×600 screen gives (0.5, 0, 0.5, 1). A screen
    // without area would divide by zero, so the camera's own rect stands in.
    out.viewport = screen.x > 0 && screen.y > 0
                       ? glm::vec4(px.x / screen.x, px.y / screen.y, px.z / screen.x, px.w / screen.y)
                       : cam.rect;
    out.clearColor = cam.backgroundColor;
    out.clearColorBuffer = cam.clearFlags == CameraClearFlags::Skybox || cam.clearFlags == CameraClearFlags::SolidColor;
    out.depth = cam.depth;

    // The unflipped pair gives the same clip space as out.projection * out.view, and planes in
    // world space, where the placed boxes are.
    auto planes = FrustumPlanes(projection * view);
    // View height at unit distance, for the on-screen share of a renderer's box.
    const float viewHeightPerDistance = cam.orthographic ? 0.0f : 2.0f * std::tan(glm::radians(cam.fieldOfView) * 0.5f);
    size_t meshes = 0;
    for (const Placed& p : renderers_) {
        const auto& r = static_cast<const MeshRenderer&>(*p.component);
        if (!InMask(r.layer, cam.cullingMask) || !BoxVisible(planes, p.min, p.max)) continue;
        DrawMesh& m = Next(out.meshes, meshes);
        m.mesh = r.mesh;
        // An orthographic camera has a view height of 0 here and keeps the full mesh at any
        // distance.
        if (!r.lods.empty() && viewHeightPerDistance > 0.0f) {
            const glm::vec3 centre = (p.min + p.max) * 0.5f;
            const float size = glm::length(p.max - p.min);
            // Measured to the near side of the sphere around the box; the near plane is the lower
            // limit, as the difference turns negative with the eye inside the sphere.
            const float distance = std::max(glm::distance(centre, out.eye) - size * 0.5f, cam.nearClipPlane);
            // With a 90° field of view the height per distance is 2: a box of size 2 whose centre
            // is 11 away has distance 10 and share 2 / 20 = 0.1.
            const float share = size / (distance * viewHeightPerDistance);
            // The last match wins, so the list must run from large to small shares: at share 0.1,
            // limits 0.5 then 0.2 pick the second mesh, but in reverse order the 0.5 one.
            for (const MeshLod& lod : r.lods)
                if (lod.mesh && share < lod.belowViewShare) m.mesh = lod.mesh;
        }
        m.model = p.model;
        m.bend = r.bend;
        if (r.material) {
            m.color = r.material->color;
            m.texture = r.material->texture;
            m.unlit = r.material->unlit;
            m.rim = r.material->rim;
            m.specular = r.material->specular;
            m.twoSided = r.material->twoSided;
        } else {
            // Written out in full because a reused element would otherwise show the material of an
            // earlier frame.
            m.color = glm::vec4(1.0f);
            m.texture.clear();
            m.unlit = false;
            m.rim = m.specular = 0.0f;
            m.twoSided = false;
        }
    }
    out.meshes.resize(meshes);
    size_t texts = 0;
    for (const Placed& p : texts_) {
        const auto& t = static_cast<const TextMesh&>(*p.component);
        if (!InMask(t.layer, cam.cullingMask) || !BoxVisible(planes, p.min, p.max)) continue;
        DrawText3D& d = Next(out.texts, texts);
        d.text = t.text;
        d.model = p.model;
        d.color = t.color;
        d.characterSize = t.characterSize;
        d.fontSize = t.fontSize;
        d.anchor = t.anchor;
    }
    out.texts.resize(texts);
}

// Refresh comes first, as the walk indexes firstPart_ and parts_ by the index's nodes. The walk
// then places everything once, and only after it do the cameras gather.
void WorldDraw::Build(DrawList& list) {
    list.screen = engine_.backend().ScreenSize();
    Refresh();
    cameras_.clear();
    renderers_.clear();
    texts_.clear();
    Light* light = nullptr;
    Light* fill = nullptr;
    RenderSettings* settings = nullptr;
    index_.ForEachActive([&](uint32_t node, const HierarchyIndex::Node&) {
        for (uint32_t i = firstPart_[node]; i < firstPart_[node + 1]; ++i) {
            Part& part = parts_[i];
            // Parts include disabled components, so switching one on or off takes effect here
            // without a rebuild.
            if (!part.component->enabled) continue;
            switch (part.kind) {
                case Kind::Camera: cameras_.push_back(static_cast<Camera*>(part.component)); break;
                case Kind::Renderer: Place(part); break;
                case Kind::Text: {
                    auto& t = static_cast<TextMesh&>(*part.component);
                    if (t.text.empty()) break;
                    glm::vec3 p = t.transform().position();
                    // Minimum and maximum are the same point, so BoxVisible tests just the anchor.
                    texts_.push_back({&t, t.transform().localToWorld(), p, p});
                    break;
                }
                case Kind::Light:
                    // The first enabled light in hierarchy order is the main one, the second the
                    // fill; further ones are ignored.
                    if (!light) light = static_cast<Light*>(part.component);
                    else if (!fill) fill = static_cast<Light*>(part.component);
                    break;
                case Kind::Settings:
                    settings = settings ? settings : static_cast<RenderSettings*>(part.component);
                    break;
            }
        }
    });
    // Stable, so cameras of equal depth keep their hierarchy order from frame to frame.
    std::stable_sort(cameras_.begin(), cameras_.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });

    size_t used = 0;
    for (Camera* cam : cameras_) {
        glm::vec4 px = cam->pixelRect();
        // Checked before Next, so a camera without area takes no element of the list.
        if (px.z > 0 && px.w > 0) Gather(*cam, px, Next(list.cameras, used));
    }
    list.cameras.resize(used);

    // Starts from the defaults each frame, so a fill or settings object that is gone leaves
    // nothing behind.
    DrawLight l;
    if (light) {
        l.direction = light->transform().forward();
        l.color = light->color;
        l.intensity = light->intensity;
    } else {
        l.intensity = 0.0f;  // no light in the scene: ambient only
    }
    if (fill) {
        l.fillDirection = fill->transform().forward();
        // Intensity is folded into the colour: (1, 0.5, 0.5) at 0.4 becomes (0.4, 0.2, 0.2).
        l.fillColor = fill->color * fill->intensity;
    }
    if (settings) {
        l.ambient = settings->ambientLight;
        l.groundAmbient = settings->groundLight;
    }
    list.light = l;
}

void BuildWorldDrawList(Engine& engine, DrawList& list) { engine.worldDraw().Build(list); }

}  // namespace mv
