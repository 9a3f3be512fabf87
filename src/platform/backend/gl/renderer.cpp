#include "platform/backend/gl/renderer.h"

#include "platform/backend/gl/gl_api.h"

#include <algorithm>
#include <cstring>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace mv {

using namespace gl;

namespace {

// A software rasteriser allocates and frees buffers of several megabytes every frame; the
// allocator's default hands the freed top of the heap back to the system each time, and the
// next frame faults it all in again.
void KeepFreedMemory() {
#ifdef __GLIBC__
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
}

}  // namespace

Renderer::Renderer(const std::string& contentDir) : contentDir_(contentDir), textures_(contentDir) {}

Renderer::~Renderer() = default;

bool Renderer::Init(GlDialect dialect, void* (*resolve)(const char*), std::string& error, AntiAliasing antiAliasing,
                    const std::string& programCacheDir) {
    if (const char* missing = gl::Load(resolve)) {
        error = std::string("OpenGL entry point missing: ") + missing;
        return false;
    }
    if (!fonts_.Open(contentDir_, error)) return false;
    programs_ = ProgramCache(programCacheDir);
    programs_.Open();
    // Only the quad program is built now; the others are built when first needed.
    if (!batch_.Init(dialect, error, &programs_)) return false;
    world_.Init(dialect, &programs_);
    target_.Init(dialect, antiAliasing, &programs_);
    if (target_.software()) KeepFreedMemory();
    textures_.Init();
    return true;
}

void Renderer::Draw(const DrawList& frame, glm::ivec2 fb) {
    size_ = glm::max(fb, glm::ivec2(1));
    fb = size_;
    world_.ResetStats();
    batch_.ResetStats();
    // A frame without meshes (the intro, a plain background behind panels) has no edges to
    // smooth: it goes straight into the window, without the target's copy.
    const bool meshes =
        std::any_of(frame.cameras.begin(), frame.cameras.end(), [](const DrawCamera& c) { return !c.meshes.empty(); });
    if (meshes) target_.Bind(fb);
    else glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, fb.x, fb.y);
    glDisable(GL_SCISSOR_TEST);

    order_.clear();
    for (const DrawCamera& c : frame.cameras) order_.push_back(&c);
    std::stable_sort(order_.begin(), order_.end(), [](auto* a, auto* b) { return a->depth < b->depth; });
    // Parts no camera clears are black, not last frame's leftovers; a first camera that
    // clears the whole screen makes that clear unneeded.
    const bool covered = !order_.empty() && order_[0]->clearColorBuffer && order_[0]->viewport.x <= 0 &&
                         order_[0]->viewport.y <= 0 && order_[0]->viewport.z >= 1 && order_[0]->viewport.w >= 1;
    if (!covered) {
        glDepthMask(GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (const DrawCamera* c : order_) world_.Draw(*c, frame.light, fb);
    if (meshes) target_.Resolve();

    glViewport(0, 0, fb.x, fb.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    ui_.Paint(frame.canvas, UiOrigin::BottomLeft, fb);
    ui_.Paint(frame.gui, UiOrigin::TopLeft, fb);
    glDisable(GL_BLEND);

    stats_ = {world_.drawCalls(), batch_.drawCalls()};
    if (++frames_ % 600 == 0) meshes_.Sweep();
}

std::vector<std::uint8_t> Renderer::ReadPixels(glm::ivec2& size) const {
    size = size_;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size.x) * size.y * 4);
    if (size.x == 0) return pixels;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<std::uint8_t> bottomUp(pixels.size());
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    const std::size_t row = static_cast<std::size_t>(size.x) * 4;
    for (int y = 0; y < size.y; ++y) std::memcpy(&pixels[row * y], &bottomUp[row * (size.y - 1 - y)], row);
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return pixels;
}

}  // namespace mv
