// Gathers the 3D scene into the draw list: every enabled camera, in increasing depth, with
// the renderers and labels it sees, and the scene's light.
//
// What the renderer receives, per camera: `view` maps world space to an OpenGL eye space
// (right-handed, looking down −z; the engine's left-handed +z forward becomes −z), and
// `projection` maps that eye space to OpenGL clip space (z from −1 at the near plane to 1 at
// the far plane). `model` matrices stay in engine (world) space, so the renderer uses
// projection × view × model as given. `viewport` is the camera rect in 0..1 units from the
// bottom-left; the projection's aspect is that of the viewport in pixels. Because clip
// space is that of the left-handed engine, front faces (clockwise seen from the front, see
// mesh.h) stay clockwise on screen: cull with clockwise front faces.
//
// Renderers are culled by the camera's culling mask against their layer and by their
// world bounds against the view frustum; 3D labels by their anchor point. Without a
// Light in the scene, `light.intensity` is 0 (ambient only).
//
// The engine keeps one WorldDraw, so that a frame pays only for what it draws: the objects
// holding cameras, renderers, labels and lights are listed in hierarchy order between frames
// (a HierarchyIndex); each renderer's model matrix and world box are worked out once per
// frame for all cameras, from its mesh's bounds kept until the renderer's mesh or the mesh's
// version changes (meshes are edited only with a version bump, as their GPU copies require);
// and the draw list's buffers are refilled in place instead of allocated anew.
#pragma once

#include "platform/render/hierarchy_index.h"
#include "platform/render/mesh.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace mv {

class Camera;
class Component;
class Engine;
class MeshRenderer;
class TextMesh;
struct DrawCamera;
struct DrawList;

class WorldDraw {
public:
    explicit WorldDraw(Engine& engine);

    // Fills list.screen, list.cameras (reusing their buffers) and list.light.
    void Build(DrawList& list);

private:
    enum class Kind : uint8_t { Camera, Renderer, Text, Light, Settings };
    // One enabled-or-not component of interest; a renderer also keeps its mesh's bounds.
    struct Part {
        Component* component = nullptr;
        Kind kind = Kind::Camera;
        std::weak_ptr<const Mesh> mesh;  // whose bounds lo..hi are; compared by identity
        uint64_t version = 0;
        glm::vec3 lo{0.0f}, hi{0.0f};
    };
    // What every camera needs of a renderer or a label this frame.
    struct Placed {
        Component* component = nullptr;
        glm::mat4 model{1.0f};
        glm::vec3 min{0.0f}, max{0.0f};  // world box (a label: its anchor point)
    };

    void Refresh();
    void Place(Part& renderer);
    void Gather(Camera& cam, const glm::vec4& pixelRect, DrawCamera& out) const;

    Engine& engine_;
    HierarchyIndex index_;
    std::vector<Part> parts_;          // in node order, each node's in component order
    std::vector<uint32_t> firstPart_;  // per node, and one past the last
    // Reused every frame.
    std::vector<Camera*> cameras_;
    std::vector<Placed> renderers_;
    std::vector<Placed> texts_;
};

// Builds with the engine's WorldDraw, for code that gathers a draw list of its own (tests,
// benchmarks); the frame loop calls the WorldDraw itself.
void BuildWorldDrawList(Engine& engine, DrawList& list);

}  // namespace mv
