/*
 * Gives the 3D view an offscreen framebuffer and brings its picture, smoothed, into the window's.
 * Init comes first, with a current context and the GL functions loaded; then each frame calls
 * Bind, draws, and calls Resolve. Bind picks the method whenever the size changes and falls back
 * from multisampling to the edge pass to the bare window. framebuffer_ carries that choice to
 * Resolve: 0 means the drawing is already in the window.
 */
#include "platform/backend/gl/frame_target.h"

#include "platform/backend/gl/gl_api.h"
#include "platform/backend/gl/shaders.h"

#include <algorithm>
#include <cstdio>

namespace mv {

using namespace gl;

namespace {

constexpr int kWantedSamples = 4;

// Needs a current context. A renderer string that is null counts as hardware.
bool SoftwareRasteriser() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string_view name = renderer ? renderer : "";
    for (std::string_view s : {"llvmpipe", "softpipe", "SwiftShader", "swrast"})
        if (name.find(s) != std::string_view::npos) return true;
    return false;
}

}  // namespace

// The function pointers are tested because a target may be destroyed without GL ever having been
// loaded.
FrameTarget::~FrameTarget() {
    Release();
    if (emptyVertexArray_ && glDeleteVertexArrays) glDeleteVertexArrays(1, &emptyVertexArray_);
}

void FrameTarget::Init(GlDialect dialect, AntiAliasing mode, ProgramCache* cache) {
    software_ = SoftwareRasteriser();
    // Only Auto gives way to the software rasteriser; an explicit EdgePass or Off stands.
    mode_ = mode == AntiAliasing::Auto && software_ ? AntiAliasing::EdgePass : mode;
    resolveThroughTexture_ = dialect == GlDialect::Embedded;
    dialect_ = dialect;
    cache_ = cache;
    if (mode_ != AntiAliasing::Off) glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
}

// Both programs must build, whichever one is needed. After a failure Bind turns the mode to Off,
// so it is neither tried nor reported again.
bool FrameTarget::ProgramsReady() {
    if (programsBuilt_) return true;
    if (!copyProgram_.Build(dialect_, shaders::kFullScreenVertex, shaders::kCopyFragment, {}, cache_) ||
        !edgeProgram_.Build(dialect_, shaders::kFullScreenVertex, shaders::kEdgeFragment, {}, cache_)) {
        std::fprintf(stderr, "no anti-aliasing: %s%s\n", copyProgram_.error().c_str(), edgeProgram_.error().c_str());
        return false;
    }
    // uLast takes the index of the last texel: 799, 599 for a target of 800 x 600.
    lastLoc_ = edgeProgram_.Location("uLast");
    // A core profile draws nothing without a vertex array bound, even when no attributes are read.
    glGenVertexArrays(1, &emptyVertexArray_);
    programsBuilt_ = true;
    return true;
}

// Frees what depends on the size; programs and vertex array stay. The names go back to 0, so it
// can be called again at any time, and framebuffer 0 is the window's.
void FrameTarget::Release() {
    if (!glDeleteFramebuffers) return;
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    if (texture_) glDeleteTextures(1, &texture_);
    if (resolveFramebuffer_) glDeleteFramebuffers(1, &resolveFramebuffer_);
    framebuffer_ = color_ = depth_ = texture_ = resolveFramebuffer_ = 0;
    size_ = {0, 0};
}

// Attaches the texture to whichever framebuffer is bound, so the caller binds one first.
bool FrameTarget::AllocateTexture(glm::ivec2 size) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps, and without them the texture could not be
    // sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// Builds for the current samples_, so Bind sets that first. On failure some objects may remain,
// which the next Release frees.
bool FrameTarget::Allocate(glm::ivec2 size) {
    Release();
    size_ = size;
    if (samples_ > 0 && resolveThroughTexture_) {
        glGenFramebuffers(1, &resolveFramebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
        if (!AllocateTexture(size)) return false;
    }
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    if (samples_ > 0) {
        glGenRenderbuffers(1, &color_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    } else {
        // The result can be ignored: the check at the end covers this attachment too.
        AllocateTexture(size);
    }
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    // Depth must have the same sample count as the colour or the framebuffer is incomplete; 0
    // samples gives ordinary storage.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void FrameTarget::Bind(glm::ivec2 size) {
    if (mode_ != AntiAliasing::Off && !ProgramsReady()) mode_ = AntiAliasing::Off;
    if (mode_ == AntiAliasing::Off) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    // Under Auto, a maximum of 8 samples gives 4 and one of 2 gives 2, while 1 gives 0 and so the
    // edge pass.
    if (size != size_) {
        // Multisampling first; a driver that refuses it gets the edge pass, and one that
        // refuses both draws straight into the window.
        samples_ = mode_ == AntiAliasing::Auto && maxSamples_ >= 2 ? std::min(kWantedSamples, maxSamples_) : 0;
        bool complete = Allocate(size);
        if (!complete && samples_ > 0) {
            samples_ = 0;
            complete = Allocate(size);
        }
        edgePass_ = complete && samples_ == 0;
        if (!complete) {
            Release();
            // Release has cleared the size. Setting it again keeps the failed allocation from
            // being repeated each frame; framebuffer_ is now 0, so the window is bound below.
            size_ = size;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void FrameTarget::Resolve() {
    if (!framebuffer_) return;  // drawn straight into the window
    if (samples_ > 0) {
        // The blit averages the samples. resolveFramebuffer_ is 0 on desktop GL, so it goes
        // straight to the window; on ES it fills texture_, which the copy pass then draws.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
        glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (resolveFramebuffer_) DrawTexture(copyProgram_);
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    DrawTexture(edgeProgram_);
}

// Covers the bound framebuffer with texture_. Depth test, blending and culling are left off, so
// later drawing must turn on what it needs.
void FrameTarget::DrawTexture(const ShaderProgram& program) {
    glViewport(0, 0, size_.x, size_.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    program.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // uColor stays at its default texture unit 0.
    if (&program == &edgeProgram_) glUniform2i(lastLoc_, size_.x - 1, size_.y - 1);
    glBindVertexArray(emptyVertexArray_);
    // No vertex buffer is bound: the vertex shader has to make the one triangle's corners itself.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace mv
