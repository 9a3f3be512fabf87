// Where the 3D part of a frame is drawn before it reaches the window. With multisampling
// (wherever the GPU offers it, offscreen contexts included) it is a multisampled
// framebuffer resolved into the window's; without, or on a software rasteriser, a plain
// colour texture that an edge-smoothing pass copies into the window's. Either way the edges of the
// meshes come out smooth and the window's framebuffer holds the finished picture, so the
// canvas is drawn over it there and screenshots read it back from there.
#pragma once

#include "platform/backend/gl/shader_program.h"

#include <glm/glm.hpp>

#include <string>

namespace mv {

class ProgramCache;

enum class AntiAliasing {
    Auto,      // multisampling on a GPU, else the edge pass
    EdgePass,  // the edge pass even where multisampling exists
    Off,       // straight into the window's framebuffer
};

class FrameTarget {
public:
    FrameTarget() = default;
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    // The passes' programs are built at the first Bind (the first frame with meshes); where
    // one fails, that is reported once and the 3D view is drawn straight into the window.
    void Init(GlDialect dialect, AntiAliasing mode, ProgramCache* cache = nullptr);
    // Binds the target at `size` pixels, (re)allocating it when the size changed.
    void Bind(glm::ivec2 size);
    // Copies the picture into the window's framebuffer (left bound).
    void Resolve();

    int samples() const { return samples_; }  // 0 unless multisampling
    bool edgePass() const { return edgePass_; }
    // The context rasterises on the CPU, where multisampling costs far more than the edge pass.
    bool software() const { return software_; }

private:
    bool ProgramsReady();
    void Release();
    bool Allocate(glm::ivec2 size);
    bool AllocateTexture(glm::ivec2 size);
    void DrawTexture(const ShaderProgram& program);

    AntiAliasing mode_ = AntiAliasing::Auto;
    int maxSamples_ = 0;
    int samples_ = 0;
    bool edgePass_ = false;
    bool software_ = false;
    glm::ivec2 size_{0};
    // OpenGL ES resolves a multisampled picture only into a buffer of the very same format,
    // which the window's need not be: there it goes through a texture of its own.
    bool resolveThroughTexture_ = false;
    unsigned framebuffer_ = 0, color_ = 0, depth_ = 0, texture_ = 0, resolveFramebuffer_ = 0;
    unsigned emptyVertexArray_ = 0;
    ShaderProgram copyProgram_, edgeProgram_;
    int lastLoc_ = -1;
    GlDialect dialect_ = GlDialect::Desktop;
    ProgramCache* cache_ = nullptr;
    bool programsBuilt_ = false;
};

}  // namespace mv
