// Draws one camera's part of the frame: clears its viewport, draws the opaque meshes, then
// the transparent ones sorted back to front, then its 3D text labels.
//
// Meshes that share a mesh and a material (colour aside) are drawn as one instanced call:
// opaque ones wherever they are in the list, transparent ones where they follow each other
// in the back-to-front order, so blending still sees them in that order. Two-sided shells
// seen from inside their bounds draw their inner faces too (transparent ones first, then
// their outer ones); from outside they are drawn like any other mesh.
//
// Matrices arrive ready for OpenGL (see platform/render/world_draw.h): projection × view ×
// model is used as given. Meshes are clockwise seen from the front in the engine's
// left-handed space; a correct camera keeps that winding on screen, so front faces are the
// clockwise ones there, and a mirroring model matrix swaps them.
#pragma once

#include "platform/backend/gl/mesh_cache.h"
#include "platform/backend/gl/quad_batch.h"
#include "platform/backend/gl/shader_program.h"
#include "platform/backend/gl/text_painter.h"
#include "platform/backend/gl/texture_cache.h"
#include "platform/render/draw_list.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace mv {

class ProgramCache;

class WorldRenderer {
public:
    WorldRenderer(MeshCache& meshes, TextureCache& textures, TextPainter& text, QuadBatch& batch)
        : meshes_(meshes), textures_(textures), text_(text), batch_(batch) {}
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    // Keeps what the mesh programs are built with: they are built for the first camera with
    // meshes, so that a start whose first frame has none (the intro) neither compiles nor
    // reads them. A program that fails then is reported once, and meshes are not drawn.
    void Init(GlDialect dialect, ProgramCache* cache = nullptr);
    void Draw(const DrawCamera& camera, const DrawLight& light, glm::ivec2 framebuffer);

    // Off: one call per mesh, as a renderer without instancing would (benchmarks compare).
    void SetInstancing(bool on) { instancing_ = on; }
    int drawCalls() const { return drawCalls_; }
    void ResetStats() { drawCalls_ = 0; }

private:
    struct Run {
        const DrawMesh* mesh = nullptr;  // the first; the others share its key
        const GpuMesh* gpu = nullptr;
        int first = 0, count = 0;  // in instances_
        bool mirrored = false;
        bool inside = false;  // two-sided and seen from inside: both faces drawn
        int next = -1;        // the next opaque run of the same mesh
    };
    bool ProgramsReady();
    void CollectOpaque(const DrawCamera& camera);
    void CollectTransparent(const DrawCamera& camera);
    void DrawRuns(bool transparent);
    void DrawRun(const Run& run);
    void DrawTexts(const DrawCamera& camera, const glm::mat4& viewProjection);

    MeshCache& meshes_;
    TextureCache& textures_;
    TextPainter& text_;
    QuadBatch& batch_;
    struct MeshProgram {
        ShaderProgram program;
        struct {
            int viewProjection, texture, unlit, lightDirection, lightColor, fillDirection, fillColor, ambient,
                groundAmbient, eye, rim, specular;
        } loc{};
    };
    MeshProgram programs_[2];  // untextured, textured
    GlDialect dialect_ = GlDialect::Desktop;
    ProgramCache* cache_ = nullptr;
    enum class Programs { Unbuilt, Built, Failed } programState_ = Programs::Unbuilt;
    unsigned instanceBuffer_ = 0;
    std::size_t instanceCapacity_ = 0;  // floats
    std::vector<float> instances_;      // kInstanceFloats per instance
    std::vector<Run> runs_;
    std::vector<std::pair<float, const DrawMesh*>> sorted_;
    std::vector<int> order_;                         // run of each listed mesh, or -1
    std::unordered_map<const Mesh*, int> firstRun_;  // opaque runs of each mesh, chained
    bool instancing_ = true;
    int drawCalls_ = 0;
};

}  // namespace mv
